#include "platform/core/Ref.h"

#include <algorithm>
#include <functional>

namespace eng {
namespace {
thread_local CopyContext* g_active = nullptr;
}

CopyContext::CopyContext() : previous_(g_active) { g_active = this; }
CopyContext::~CopyContext() { g_active = previous_; }
CopyContext* CopyContext::Active() { return g_active; }

void CopyContext::Repoint() {
  auto bySource = [](const auto& a, const auto& b) { return std::less<const EngineObject*>{}(a.first, b.first); };
  std::sort(map_.begin(), map_.end(), bySource);
  for (RefBase* ref : refs_) {
    const std::pair<const EngineObject*, EngineObject*> key{ref->ptr_, nullptr};
    auto it = std::lower_bound(map_.begin(), map_.end(), key, bySource);
    if (it != map_.end() && it->first == ref->ptr_) {
      ref->ptr_ = it->second;
      ref->token_ = it->second->Token();
    }
  }
  refs_.clear();
}

}  // namespace eng
