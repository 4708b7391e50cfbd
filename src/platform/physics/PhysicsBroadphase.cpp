// The broadphase: Bullet's two-tree broadphase with two changes, one to what it finds and one
// to how fast it gets there.
//
// Pairs in the order of their ids. A query of a tree (a new proxy, or one whose box grew out
// of its leaf) reports the overlapping leaves in the order it walks the tree, and Bullet adds
// the pairs in that order. The pair list's order is the order of the contact manifolds and so
// of the solver's constraints, which decides the last bits of the result. The walk follows the
// tree's shape, and the shape follows the order objects came, moved and went (and node
// addresses: Bullet's rebalancing compares them). Here the pairs of one query are added sorted
// by the two proxies' ids, so the same overlaps give the same pair list whatever the trees look
// like; the trees are then only a means to find overlaps, and may be built any way that is fast.
//
// New proxies in batches. Bullet inserts a new proxy at once, descending the tree to its
// nearest leaf, and queries the trees for it. Objects that arrive in spatial order (a layout, a
// grid, rows of copies) make every new leaf the sibling of the last one: the tree turns into a
// list (10,000 boxes in rows: 537 deep) and both the insertion and the query walk it. Here a new
// proxy waits outside the trees; the next call that needs them puts every waiting proxy in as
// one balanced subtree and finds their pairs in one pass of tree against tree, then adds them in
// the order one query per proxy in creation order gives: by the newer proxy's id, then the
// older one's. Bodies at rest leave the dynamic tree for the fixed one in one subtree too.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/physics/PhysicsInternal.h"

namespace eng {

namespace {

// The newer proxy's id, then the older one's: ids grow with creation.
uint64_t PairKey(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  auto x = static_cast<uint32_t>(a->m_uniqueId), y = static_cast<uint32_t>(b->m_uniqueId);
  return x > y ? (uint64_t{x} << 32) | y : (uint64_t{y} << 32) | x;
}

struct FoundPair {
  uint64_t key;
  btBroadphaseProxy* found;  // the leaf the query met
  btBroadphaseProxy* query;  // the proxy the query was for
};

// Bullet's pair cache, which can hold back the pairs a tree walk reports and add them sorted.
class OrderedPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* found, btBroadphaseProxy* query) override {
    if (!holding_) return btHashedOverlappingPairCache::addOverlappingPair(found, query);
    held_.push_back({PairKey(found, query), found, query});
    return nullptr;  // Bullet's tree walks do not read the pair
  }

  void Hold() { holding_ = true; }
  void Release() {
    holding_ = false;
    std::sort(held_.begin(), held_.end(), [](const FoundPair& a, const FoundPair& b) { return a.key < b.key; });
    AddInOrder(held_);
    held_.clear();
  }
  // Adds the pairs as listed (the filter decides on each, as for every pair).
  void AddInOrder(const std::vector<FoundPair>& pairs) {
    for (const FoundPair& p : pairs) btHashedOverlappingPairCache::addOverlappingPair(p.found, p.query);
  }

 private:
  bool holding_ = false;
  std::vector<FoundPair> held_;
};

// The stage lists, as Bullet keeps them: new entries go to the front.
void ListPush(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0]) item->links[0]->links[1] = item->links[1];
  else list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Tree nodes are allocated as Bullet allocates them, so that its trees free them.
btDbvtNode* NewNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

btDbvtNode* NewLeaf(const btDbvtVolume& volume, btDbvtProxy* proxy) {
  btDbvtNode* n = NewNode();
  n->volume = volume;
  n->parent = nullptr;
  n->childs[1] = nullptr;
  n->data = proxy;
  return n;
}

btDbvtNode* Join(btDbvtNode* a, btDbvtNode* b) {
  btDbvtNode* n = NewNode();
  Merge(a->volume, b->volume, n->volume);
  n->childs[0] = a;
  n->childs[1] = b;
  a->parent = n;
  b->parent = n;
  return n;
}

// A leaf to be built into a tree, with the centre of its box.
struct Placed {
  btDbvtNode* leaf;
  btVector3 center;
};

// A balanced tree over the leaves: split at the median centre along the widest spread of
// centres, recursively. The same leaves in the same order give the same tree.
btDbvtNode* Build(Placed* first, size_t n) {
  if (n == 1) return first[0].leaf;
  btVector3 lo = first[0].center, hi = lo;
  for (size_t i = 1; i < n; ++i) {
    lo.setMin(first[i].center);
    hi.setMax(first[i].center);
  }
  const int axis = (hi - lo).maxAxis();
  const size_t half = n / 2;
  std::nth_element(first, first + half, first + n,
                   [axis](const Placed& a, const Placed& b) { return a.center[axis] < b.center[axis]; });
  btDbvtNode* a = Build(first, half);
  btDbvtNode* b = Build(first + half, n - half);
  return Join(a, b);
}

// Half the surface-like size of a box: how much of space it spans.
btScalar Span(const btDbvtVolume& v) {
  btVector3 e = v.Lengths();
  return e.x() + e.y() + e.z();
}

// Puts a subtree of `count` leaves into the tree: down from the root toward the child nearer
// to it (as Bullet inserts a leaf) while a child spans more than the subtree, then in place of
// the node reached, as that node's sibling. A subtree spanning the whole tree goes next to the
// root; a single leaf goes next to its nearest leaf.
void Insert(btDbvt& tree, btDbvtNode* sub, int count) {
  tree.m_leaves += count;
  if (tree.m_root == nullptr) {
    tree.m_root = sub;
    sub->parent = nullptr;
    return;
  }
  const btScalar span = Span(sub->volume);
  btDbvtNode* at = tree.m_root;
  while (at->isinternal()) {
    btDbvtNode* next = at->childs[Select(sub->volume, at->childs[0]->volume, at->childs[1]->volume)];
    if (Span(next->volume) < span) break;
    at = next;
  }
  btDbvtNode* parent = at->parent;
  btDbvtNode* joint = Join(at, sub);
  joint->parent = parent;
  if (parent == nullptr) {
    tree.m_root = joint;
    return;
  }
  parent->childs[parent->childs[0] == at ? 0 : 1] = joint;
  for (btDbvtNode* n = parent; n != nullptr; n = n->parent) {
    if (n->volume.Contain(joint->volume)) break;
    Merge(n->childs[0]->volume, n->childs[1]->volume, n->volume);
    joint = n;
  }
}

// Collects the leaf pairs of two trees (or of one tree with itself) whose boxes overlap.
struct Overlaps : btDbvt::ICollide {
  std::vector<FoundPair>* out = nullptr;
  void Process(const btDbvtNode* a, const btDbvtNode* b) override { Add(out, a, b); }

  static void Add(std::vector<FoundPair>* out, const btDbvtNode* a, const btDbvtNode* b) {
    auto* pa = static_cast<btDbvtProxy*>(a->data);
    auto* pb = static_cast<btDbvtProxy*>(b->data);
    // The newer proxy is the one the query would have been for.
    if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
    out->push_back({PairKey(pa, pb), pa, pb});
  }

  // The leaves of one tree overlapping one proxy's box; with onlyStatic, the static ones only.
  struct Single : btDbvt::ICollide {
    std::vector<FoundPair>* out;
    btDbvtProxy* query;
    bool onlyStatic;
    Single(std::vector<FoundPair>* o, btDbvtProxy* q, bool s) : out(o), query(q), onlyStatic(s) {}
    void Process(const btDbvtNode* n) override;
  };
};

bool IsStaticProxy(const btDbvtProxy* p) {
  auto* object = static_cast<const btCollisionObject*>(p->m_clientObject);
  return IsStatic(static_cast<const BodyRecord*>(object->getUserPointer()));
}

void Overlaps::Single::Process(const btDbvtNode* n) {
  auto* found = static_cast<btDbvtProxy*>(n->data);
  if (onlyStatic && !IsStaticProxy(found)) return;
  Add(out, n, query->leaf);
}

// Counts the overlapping leaf pairs of two trees whose proxies are both static.
struct StaticOverlaps : btDbvt::ICollide {
  int n = 0;
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    n += IsStaticProxy(static_cast<btDbvtProxy*>(a->data)) && IsStaticProxy(static_cast<btDbvtProxy*>(b->data));
  }
};

struct CacheHolder {
  OrderedPairCache cache;
};

class OrderedBroadphase final : private CacheHolder, public btDbvtBroadphase {
 public:
  OrderedBroadphase() : btDbvtBroadphase(&cache) {}
  ~OrderedBroadphase() override {
    for (btDbvtProxy* p : pending_) btAlignedFree(p);
  }

  // Bullet's proxy, in its stage list, waiting outside the trees.
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr, int group,
                                 int mask, btDispatcher*) override {
    auto* p = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    p->stage = m_stageCurrent;
    p->m_uniqueId = ++m_gid;
    p->leaf = nullptr;
    ListPush(p, m_stageRoots[m_stageCurrent]);
    pending_.push_back(p);
    if (!IsStaticProxy(p)) others_.insert(p);
    return p;
  }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    Flush();
    others_.erase(static_cast<btDbvtProxy*>(proxy));
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
  }

  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override {
    Flush();
    cache.Hold();
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    cache.Release();
  }

  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback, const btVector3& aabbMin,
               const btVector3& aabbMax) override {
    Flush();
    btDbvtBroadphase::rayTest(from, to, callback, aabbMin, aabbMax);
  }

  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override {
    Flush();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  }

  void calculateOverlappingPairs(btDispatcher* dispatcher) override {
    Flush();
    SettleResting();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  }

  // The getters that read the trees or the pairs see the waiting proxies in. Bullet's const
  // getters are called on a broadphase that is never const itself.
  btOverlappingPairCache* getOverlappingPairCache() override {
    Flush();
    return &cache;
  }
  const btOverlappingPairCache* getOverlappingPairCache() const override {
    const_cast<OrderedBroadphase*>(this)->Flush();
    return &cache;
  }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override {
    const_cast<OrderedBroadphase*>(this)->Flush();
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  }
  void resetPool(btDispatcher* dispatcher) override {
    Flush();
    btDbvtBroadphase::resetPool(dispatcher);
  }

 private:
  // The waiting proxies go into the dynamic tree, and their pairs into the cache as if each
  // had been queried on creation, oldest first: against everything in the trees then, which
  // is everything in them now but the waiting proxies created after it.
  //
  // Bullet counts every overlap a query meets (pairs kept or not) and its collision pass then
  // re-checks that many pairs for a clean-up, all of them once the count reaches the number
  // of pairs. New statics overlapping old statics make no pair, so when the world has fewer
  // bodies and triggers than the batch has new proxies, those overlaps are not looked for;
  // they are counted only if the count could then fall short of the pairs.
  void Flush() {
    if (pending_.empty()) return;
    const auto first = static_cast<uint64_t>(pending_.front()->m_uniqueId);
    const size_t n = pending_.size();
    leaves_.clear();
    for (btDbvtProxy* p : pending_) {
      p->leaf = NewLeaf(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
      leaves_.push_back({p->leaf, p->leaf->volume.Center()});
    }
    btDbvtNode* sub = Build(leaves_.data(), leaves_.size());
    btDbvtNode* const oldDynamic = m_sets[0].m_root;
    found_.clear();
    Overlaps overlaps;
    overlaps.out = &found_;
    m_sets[0].collideTT(sub, sub, overlaps);
    const bool skipStatics = others_.size() < n;
    if (skipStatics) {
      // Waiting proxies that are not static, against everything in the trees; the bodies and
      // triggers in the trees, against the waiting statics.
      Overlaps::Single single{&found_, nullptr, false};
      for (btDbvtProxy* p : pending_) {
        if (IsStaticProxy(p)) continue;
        single.query = p;
        m_sets[0].collideTV(oldDynamic, p->leaf->volume, single);
        m_sets[1].collideTV(m_sets[1].m_root, p->leaf->volume, single);
      }
      Overlaps::Single statics{&found_, nullptr, true};
      for (btDbvtProxy* o : others_) {
        if (static_cast<uint64_t>(o->m_uniqueId) >= first) continue;  // waiting: done above
        statics.query = o;
        m_sets[0].collideTV(sub, o->leaf->volume, statics);
      }
    } else {
      m_sets[0].collideTT(sub, oldDynamic, overlaps);
      m_sets[1].collideTT(sub, m_sets[1].m_root, overlaps);
    }
    // By the newer proxy (a waiting one, numbered consecutively; the key's upper half), then
    // the older one: a bucket per waiting proxy, each sorted.
    auto bucket = [first](const FoundPair& f) { return static_cast<size_t>((f.key >> 32) - first); };
    starts_.assign(n + 1, 0);
    for (const FoundPair& f : found_) {
      ENG_ASSERT(bucket(f) < n, "a pair of waiting proxies outside their id range");
      ++starts_[bucket(f) + 1];
    }
    for (size_t i = 0; i < n; ++i) starts_[i + 1] += starts_[i];
    sorted_.resize(found_.size());
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (const FoundPair& f : found_) sorted_[fill_[bucket(f)]++] = f;
    for (size_t i = 0; i < n; ++i)
      std::sort(sorted_.begin() + static_cast<std::ptrdiff_t>(starts_[i]),
                sorted_.begin() + static_cast<std::ptrdiff_t>(starts_[i + 1]),
                [](const FoundPair& a, const FoundPair& b) { return a.key < b.key; });
    m_newpairs += static_cast<int>(found_.size());
    pending_.clear();
    cache.AddInOrder(sorted_);
    // Short of the pairs, the count must be exact: the overlaps of new and old statics too.
    // (From here to the collision pass every pair added comes with a count of its own, so a
    // count that reaches the pairs now still does then.)
    if (skipStatics && m_newpairs < cache.getNumOverlappingPairs()) {
      StaticOverlaps count;
      m_sets[0].collideTT(sub, oldDynamic, count);
      m_sets[1].collideTT(sub, m_sets[1].m_root, count);
      m_newpairs += count.n;
    }
    Insert(m_sets[0], sub, static_cast<int>(n));
  }

  // What Bullet's collision pass does first for the proxies of the stage it turns to: they
  // have not moved for a full turn of the stages and go to the fixed tree, each with its own
  // box as its leaf. Done before that pass, as one subtree; the pass then finds the stage
  // empty, so the clean-up it would have asked for is asked for here.
  void SettleResting() {
    const int next = (m_stageCurrent + 1) % STAGECOUNT;
    if (m_stageRoots[next] == nullptr) return;
    leaves_.clear();
    for (btDbvtProxy* p = m_stageRoots[next]; p != nullptr;) {
      btDbvtProxy* following = p->links[1];
      ListRemove(p, m_stageRoots[next]);
      ListPush(p, m_stageRoots[STAGECOUNT]);
      m_sets[0].remove(p->leaf);
      p->leaf = NewLeaf(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
      p->stage = STAGECOUNT;
      leaves_.push_back({p->leaf, p->leaf->volume.Center()});
      p = following;
    }
    Insert(m_sets[1], Build(leaves_.data(), leaves_.size()), static_cast<int>(leaves_.size()));
    m_fixedleft = m_sets[1].m_leaves;
    m_needcleanup = true;
  }

  std::vector<btDbvtProxy*> pending_;        // created, not in a tree yet, oldest first
  std::unordered_set<btDbvtProxy*> others_;  // the proxies that are not static colliders
  // Kept across calls so that a batch allocates nothing once they have grown.
  std::vector<Placed> leaves_;
  std::vector<FoundPair> found_, sorted_;
  std::vector<size_t> starts_, fill_;
};

}  // namespace

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() { return std::make_unique<OrderedBroadphase>(); }

}  // namespace eng
