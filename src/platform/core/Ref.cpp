/*
 * Tracks the copy under way on each thread, so that refs made during it can be pointed at the
 * copies. Contexts nest: the newest is active and its destructor reactivates the one before, so
 * they must end in reverse order.
 */
#include "platform/core/Ref.h"

#include <algorithm>
#include <functional>

namespace eng {
namespace {
thread_local CopyContext* g_active = nullptr;
}

// The lists of ended contexts, emptied, kept for their room: a layout's load makes thousands
// of copies one after another.
struct CopyContext::Spare {
  std::vector<std::pair<const EngineObject*, EngineObject*>> map;
  std::vector<RefBase*> refs;
};

namespace {
thread_local std::vector<CopyContext::Spare> g_spare;
}

CopyContext::CopyContext() : previous_(g_active) {
  g_active = this;
  if (!g_spare.empty()) {
    map_ = std::move(g_spare.back().map);
    refs_ = std::move(g_spare.back().refs);
    g_spare.pop_back();
  }
}

CopyContext::~CopyContext() {
  g_active = previous_;
  map_.clear();
  refs_.clear();
  many_.clear();
  g_spare.push_back({std::move(map_), std::move(refs_)});
}

CopyContext* CopyContext::Active() { return g_active; }

void CopyContext::RecordMany(RefBase* ref) {
  // Reached once refs_ holds 256 entries; emptying it keeps each ref in one container, since
  // Forget searches only one.
  many_.insert(refs_.begin(), refs_.end());
  refs_.clear();
  many_.insert(ref);
}

void CopyContext::Repoint() {
  auto bySource = [](const auto& a, const auto& b) { return std::less<const EngineObject*>{}(a.first, b.first); };
  // Sorted for the binary search below; std::less orders even unrelated pointers.
  std::sort(map_.begin(), map_.end(), bySource);
  auto repoint = [&](RefBase* ref) {
    const std::pair<const EngineObject*, EngineObject*> key{ref->ptr_, nullptr};
    auto it = std::lower_bound(map_.begin(), map_.end(), key, bySource);
    if (it != map_.end() && it->first == ref->ptr_) {
      ref->ptr_ = it->second;
      // The token must change with the pointer, or the ref would go null when the source dies
      // rather than the copy.
      ref->token_ = it->second->Token();
    }
  };
  for (RefBase* ref : refs_) repoint(ref);
  for (RefBase* ref : many_) repoint(ref);
  refs_.clear();
  many_.clear();
}

}  // namespace eng
