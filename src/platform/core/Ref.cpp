#include "platform/core/Ref.h"

namespace eng {
namespace {
thread_local CopyContext* g_active = nullptr;
}

CopyContext::CopyContext() : previous_(g_active) { g_active = this; }
CopyContext::~CopyContext() { g_active = previous_; }
CopyContext* CopyContext::Active() { return g_active; }

void CopyContext::Repoint() {
  for (RefBase* ref : refs_) {
    auto it = map_.find(ref->ptr_);
    if (it != map_.end()) {
      ref->ptr_ = it->second;
      ref->token_ = it->second->Token();
    }
  }
  refs_.clear();
}

}  // namespace eng
