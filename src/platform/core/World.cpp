/*
 * Runs the life of a scene graph: creating, copying, finding and destroying objects, and the frame
 * that drives their components. Step fixes the order of a frame, walking lists of runnable
 * components that Relist keeps sorted by creation sequence. Removal during a frame leaves null
 * holes in those lists and in the object and component arrays, so walks by index stay valid, and
 * Compact closes them between passes. Destroy only queues, with the queues carried out at the end
 * of Step, while DestroyImmediate acts at once. Batch holds back component refreshes until a copy
 * is complete.
 */
#include "platform/core/World.h"

#include <span>

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

// ---- the current world -------------------------------------------------------------------

namespace {
// Both lists are per thread, so Current doesn't see a world created on another thread, and a world
// has to be destroyed on the thread that made it to leave its list.
thread_local std::vector<World*> liveWorlds;     // creation order
thread_local std::vector<World*> enteredWorlds;  // innermost last
}  // namespace

// The world entered last on this thread wins; outside any Scope it is the newest one still alive,
// or nullptr.
World* World::Current() {
  if (!enteredWorlds.empty()) return enteredWorlds.back();
  return liveWorlds.empty() ? nullptr : liveWorlds.back();
}

World::Scope::Scope(World& w) { enteredWorlds.push_back(&w); }
// Pops whatever is on top, so scopes must close in the reverse order of opening.
World::Scope::~Scope() { enteredWorlds.pop_back(); }

namespace detail {
WorldState* CurrentWorldState() {
  World* w = World::Current();
  return w ? &w->State() : nullptr;
}
WorldState& WorldStateOf(const Component& component) { return component.GetWorld().State(); }
}  // namespace detail

// ---- life --------------------------------------------------------------------------------

World::World(uint32_t seed) : random_(seed) { liveWorlds.push_back(this); }

World::~World() {
  // Entered first so that callbacks run by the teardown find this world as Current. Services go
  // after the objects, which lets OnDisable and OnDestroy still reach them.
  Scope scope(*this);
  tearingDown_ = true;
  scenes_.UnloadAll();
  Scene& survivors = scenes_.SurvivorScene();
  while (!survivors.roots_.empty()) DestroyImmediate(survivors.roots_.back().get());
  serviceOrder_.clear();
  services_.clear();
  std::erase(liveWorlds, this);
}

// ---- frame -------------------------------------------------------------------------------

void World::ForEachService(void (WorldService::*hook)()) {
  std::vector<WorldService*> list = serviceOrder_;  // a hook may create a service
  for (WorldService* s : list) (s->*hook)();
}

// started_ is set before Relist, which then takes the component off the starting list, and both
// come before Start, so a nested call can't start it twice.
void World::EnsureStarted(Component* c) {
  if (!c->started_) {
    c->started_ = true;
    Relist(*c);
    c->Start();
  }
}

bool World::Runs(const Component& c) { return c.enabled_ && !c.destroyed_ && c.owner_->ActiveInHierarchy(); }

// ---- the frame loop's lists ----------------------------------------------------------------

void World::Relist(Component& c) {
  // listed_ and starting_ remember what the lists hold, so Place is called only on a real change;
  // its assertion on leaving relies on that. A new enabled component enters its phase lists and
  // the starting list together, and leaves the latter once started.
  const bool runs = Runs(c);
  if (runs != c.listed_) {
    c.listed_ = runs;
    if (c.phases_ & kPhaseFixedUpdate) Place(fixedUpdate_, c, runs);
    if (c.phases_ & kPhaseUpdate) Place(update_, c, runs);
    if (c.phases_ & kPhaseLateUpdate) Place(lateUpdate_, c, runs);
  }
  const bool starting = runs && !c.started_;
  if (starting != c.starting_) {
    c.starting_ = starting;
    Place(starting_, c, starting);
  }
}

// Finds the slot by binary search on the creation sequence. Leaving nulls the entry but keeps its
// sequence, so the order still holds for the search and a component that returns before compaction
// finds its old slot.
void World::Place(PhaseList& list, Component& c, bool listed) {
  auto& entries = list.entries;
  auto it = std::lower_bound(entries.begin(), entries.end(), c.sequence_,
                             [](const PhaseEntry& e, uint64_t s) { return e.sequence < s; });
  const bool found = it != entries.end() && it->sequence == c.sequence_;
  if (!listed) {
    ENG_ASSERT(found && it->component == &c, "World: a component left a frame list it was not in");
    it->component = nullptr;
    list.holes = true;
    return;
  }
  if (found) {
    it->component = &c;  // back in its old place
    return;
  }
  const size_t at = static_cast<size_t>(it - entries.begin());
  entries.insert(it, PhaseEntry{c.sequence_, &c});
  // Keeps a running pass on course. With next at 3, entry 2 is running; an insert at 1 shifts it
  // to 3, so next becomes 4 and the entry isn't run twice. An insert at 3 or later leaves next
  // alone and is reached in this pass.
  if (at < list.next) ++list.next;
}

void World::CompactList(PhaseList& list) {
  if (!list.holes) return;
  list.holes = false;
  std::erase_if(list.entries, [](const PhaseEntry& e) { return e.component == nullptr; });
}

Component* World::NextOf(PhaseList& list) {
  while (list.next < list.entries.size()) {
    // The cursor moves on before the component is returned, because Place compares against it
    // while the callback runs.
    Component* c = list.entries[list.next++].component;
    if (c != nullptr) return c;
  }
  return nullptr;
}

void World::FixedUpdatePass() {
  // Components are started as the pass reaches them, so the not-started list is walked
  // together with the FixedUpdate list, both in creation order.
  starting_.next = fixedUpdate_.next = 0;
  for (;;) {
    auto peek = [](PhaseList& list) -> PhaseEntry* {
      while (list.next < list.entries.size() && list.entries[list.next].component == nullptr) ++list.next;
      return list.next < list.entries.size() ? &list.entries[list.next] : nullptr;
    };
    // These pointers hold only until EnsureStarted below, since a Start may insert entries and
    // move the storage. The component is taken out of them first.
    PhaseEntry* a = peek(starting_);
    PhaseEntry* b = peek(fixedUpdate_);
    if (a == nullptr && b == nullptr) break;
    Component* c = nullptr;
    // Merges by sequence: with 4 and 7 waiting to start and 4 and 5 in the FixedUpdate list, the
    // order is 4, 5, 7. The shared 4 advances both cursors, so it gets one FixedUpdate rather than
    // two.
    if (a != nullptr && (b == nullptr || a->sequence <= b->sequence)) {
      c = a->component;
      ++starting_.next;
      if (b != nullptr && b->sequence == a->sequence) ++fixedUpdate_.next;
    } else {
      c = b->component;
      ++fixedUpdate_.next;
    }
    EnsureStarted(c);
    // Checked again because Start may have disabled or destroyed the component.
    if ((c->phases_ & kPhaseFixedUpdate) && Runs(*c)) c->FixedUpdate();
  }
}

void World::StartPass() {
  // Components created by a Start of this pass wait for the next frame's.
  const uint64_t end = nextSequence_;
  starting_.next = 0;
  while (starting_.next < starting_.entries.size() && starting_.entries[starting_.next].sequence < end)
    if (Component* c = NextOf(starting_)) EnsureStarted(c);
}

void World::UpdatePass(PhaseList& list, void (Component::*call)()) {
  // Components listed during the pass after the current one are reached too, once started.
  // The components lie apart on the heap: asking for one a few entries ahead hides most of
  // the wait for its memory.
  constexpr size_t kAhead = 8;
  list.next = 0;
  while (Component* c = NextOf(list)) {
    // next already points past the current entry. The address may be null for a hole, which is
    // harmless, as a prefetch doesn't fault.
    if (list.next + kAhead < list.entries.size()) __builtin_prefetch(list.entries[list.next + kAhead].component);
    // Components created by a Start in this frame are already listed but not started, so their
    // Update waits.
    if (c->started_) (c->*call)();
  }
}

void World::Step(float realDeltaSeconds) {
  Scope scope(*this);
  float real = std::max(0.0f, realDeltaSeconds);
  time_.frameCount++;
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  // The clamp comes before the scale: a real frame of 0.5 s counts as 1/3 s at time scale 1 and as
  // 2/3 s at time scale 2. Unscaled time above takes the full 0.5.
  float scaled = std::min(real, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;

  // 1. scene loads
  scenes_.ApplyQueued();
  Compact();

  // 2. input snapshot
  ForEachService(&WorldService::OnBeginFrame);

  // 3. fixed steps
  accumulator_ += scaled;
  // The remainder carries over to the next frame. With steps of 0.02, a frame of 0.05 runs two and
  // leaves 0.01; the next 0.05 makes 0.06 and runs three. The small tolerance stops rounding from
  // putting off a step that is due.
  if (accumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    float frameDelta = time_.deltaTime;
    // Code in a fixed step reads deltaTime as the step length; the frame's own value is put back
    // after the loop for Update.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedTimeStep = true;
    while (accumulator_ + 1e-7 >= time_.fixedDeltaTime) {
      accumulator_ -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      FixedUpdatePass();
      ForEachService(&WorldService::OnFixedStep);
    }
    time_.inFixedTimeStep = false;
    time_.deltaTime = frameDelta;
  }

  // 4. Start, then Update
  StartPass();
  UpdatePass(update_, &Component::Update);
  ForEachService(&WorldService::OnUpdate);

  // 5. routines
  routines_.ResumeAfterUpdate();

  // 6. LateUpdate
  UpdatePass(lateUpdate_, &Component::LateUpdate);
  ForEachService(&WorldService::OnLateUpdate);

  // 7. render
  ForEachService(&WorldService::OnRender);

  // 8. end of frame
  routines_.ResumeEndOfFrame();
  ForEachService(&WorldService::OnEndOfFrame);

  // 9. destroys
  CarryOutDestroys();
  Compact();
}

int World::ComponentCount() const {
  return static_cast<int>(
      std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

// ---- batches -----------------------------------------------------------------------------

World::Batch::Batch(World& w) : world_(w) {
  // A batch's list is one given back by an earlier batch: most hold a few components, and
  // copies open one each.
  if (world_.spareBatches_.empty()) {
    world_.pending_.emplace_back();
  } else {
    world_.pending_.push_back(std::move(world_.spareBatches_.back()));
    world_.spareBatches_.pop_back();
  }
}

// The list is moved out and popped before it runs, so this batch no longer counts as open and
// callbacks may open batches of their own. Afterwards it goes back emptied, keeping its capacity
// for the next batch.
World::Batch::~Batch() {
  std::vector<Ref<Component>> list = std::move(world_.pending_.back());
  world_.pending_.pop_back();
  world_.RunPending(list);
  list.clear();
  world_.spareBatches_.push_back(std::move(list));
}

// With an outer batch open the components move on to that one, so refreshes happen only when the
// outermost batch closes. Components gone by then are skipped.
void World::RunPending(std::vector<Ref<Component>>& list) {
  for (auto& r : list)
    if (Component* c = r.Get()) {
      if (Batching()) DeferRefresh(c);  // an outer batch is still open
      else c->RefreshNow();
    }
}

// ---- creation ----------------------------------------------------------------------------

Scene& World::TargetScene() {
  if (building_) return *building_;
  if (Scene* s = scenes_.ActiveScene()) return *s;
  auto scene = std::make_unique<Scene>("Untitled", -1, scenes_.nextHandle_++);
  Scene* raw = scene.get();
  scenes_.loaded_.push_back(std::move(scene));
  scenes_.active_ = raw;
  return *raw;
}

void World::AttachRoot(std::unique_ptr<SceneObject> o, Scene& scene) {
  o->scene_ = &scene;
  o->transform_.parent_ = nullptr;
  scene.roots_.push_back(std::move(o));
}

// Hands ownership to the caller, who must attach the object again or let it be deleted. The result
// is null if the object was in neither a parent's list nor a scene's roots.
std::unique_ptr<SceneObject> World::Detach(SceneObject* o) {
  std::unique_ptr<SceneObject> out;
  auto take = [&](OwnedList<SceneObject>& list) {
    if (size_t i = list.IndexOf(o); i < list.size()) out = list.Take(i);
  };
  if (SceneObject* p = o->Parent()) take(p->children_);
  else if (o->scene_) take(o->scene_->roots_);
  o->scene_ = nullptr;
  o->transform_.parent_ = nullptr;
  return out;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto o = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = o.get();
  Register(raw);
  if (parent) {
    raw->transform_.parent_ = &parent->transform_;
    parent->children_.push_back(std::move(o));
  } else {
    AttachRoot(std::move(o), TargetScene());
  }
  // Done after linking, since the active state depends on the parent.
  raw->UpdateHierarchyActive();
  return *raw;
}

SceneObject& World::CopyTree(const SceneObject& src, SceneObject* parent, CopyContext& ctx) {
  SceneObject& o = CreateObject(src.name_, parent);
  o.tag_ = src.tag_;
  // Tags other than "Untagged" are looked up through index_, so the copy has to be entered there;
  // "Untagged" is found by scanning the objects.
  if (o.tag_ != "Untagged") index_.Retag(o);
  o.layer_ = src.layer_;
  o.transform_.localPosition_ = src.transform_.localPosition_;
  o.transform_.localRotation_ = src.transform_.localRotation_;
  o.transform_.localScale_ = src.transform_.localScale_;
  o.activeSelf_ = src.activeSelf_;
  // Settles the active state before components are attached, so they join an object that already
  // matches the source.
  o.UpdateHierarchyActive();
  ctx.Map(&src, &o);
  ctx.Map(&src.transform_, &o.transform_);
  o.components_.reserve(src.components_.size());
  for (const auto& c : src.components_) {
    if (c->destroyed_) continue;
    if (c->cloner_ == nullptr) {
      Log::Error(std::string("Instantiate: a component of type ") + c->typeName_ + " on '" + src.name_ +
                 "' can't be copied and was left out");
      continue;
    }
    std::unique_ptr<Component> copy = c->cloner_(*c);
    ctx.Map(c.get(), copy.get());
    o.Attach(std::move(copy), c->cloner_, c->typeName_, c->phases_);
  }
  for (const auto& child : src.children_) CopyTree(*child, &o, ctx);
  return o;
}

SceneObject& World::CopyOf(const SceneObject& original, SceneObject* parent) {
  CopyContext ctx;
  SceneObject& copy = CopyTree(original, parent, ctx);
  // Waits until the whole tree is mapped, because a component may refer to an object copied after
  // it.
  ctx.Repoint();
  copy.name_ = original.name_ + "(Clone)";
  return copy;
}

// Compares addresses, so two components of the same type on one object are told apart.
size_t World::ComponentIndex(const Component& component) {
  const auto& list = component.Owner().Components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &component) return i;
  ENG_ASSERT(false, "Instantiate(component): the component is not among its object's components");
  return 0;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
  Batch batch(*this);  // the copy's callbacks run when it closes, after the pose is set
  SceneObject& copy = CopyOf(original, parent);
  if (!parent) {
    // A copy without a parent takes over the original's world position and rotation: an original
    // at local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) gives a root at (6, 0,
    // 0). With a parent, the local values are kept.
    copy.transform_.localPosition_ = original.transform_.Position();
    copy.transform_.localRotation_ = original.transform_.Rotation();
  }
  return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  Batch batch(*this);
  SceneObject& copy = CopyOf(original, parent);
  // The pose is in world space, even when a parent is given.
  copy.transform_.SetPositionAndRotation(position, rotation);
  return copy;
}

// ---- destruction -------------------------------------------------------------------------

void World::Destroy(SceneObject* object) {
  if (object == nullptr || !object->Alive() || object->destroyQueued_) return;
  // The flag keeps a second Destroy from queueing the object again. The queue holds a Ref because
  // the object may be destroyed directly before its turn comes.
  object->destroyQueued_ = true;
  destroyObjects_.push_back(Ref<SceneObject>(object));
}

void World::Destroy(Component* component) {
  if (component == nullptr || !component->Alive() || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  destroyComponents_.push_back(Ref<Component>(component));
}

void World::Unregister(SceneObject* o) {
  if (o->worldIndex_ < objects_.size() && objects_[o->worldIndex_] == o) {
    // Nulled rather than erased: erasing would shift the entries behind it and make their
    // worldIndex_ wrong.
    objects_[o->worldIndex_] = nullptr;
    holes_ = true;
  }
  index_.Remove(*o);
}

void World::Unregister(Component* c) {
  if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
    components_[c->worldIndex_] = nullptr;
    holes_ = true;
  }
  index_.Remove(*c);
  // Relies on the caller having set destroyed_, which makes Runs false.
  Relist(*c);  // destroyed: out of the frame loop's lists
}

// Works in three passes over the tree: every OnDisable comes before the first OnDestroy, and
// nothing is marked dead until both are done, so callbacks can still reach the rest of the tree.
void World::DestroyTree(SceneObject* root) {
  // The objects in depth-first order; an object without children (most) needs no list built.
  std::vector<SceneObject*> many;
  SceneObject* const* first = &root;
  size_t count = 1;
  if (!root->children_.empty()) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      many.push_back(o);
      // Pushed in reverse so that children come off the stack in order: A with children B and C,
      // where B has a child D, gives A, B, D, C.
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    first = many.data();
    count = many.size();
  }
  const std::span<SceneObject* const> list(first, count);
  for (SceneObject* o : list) {
    // A Destroy from a callback on an object of this tree now does nothing.
    o->destroyQueued_ = true;
    for (const auto& c : o->components_)
      if (c->enableCalled_ && !c->destroyed_) {
        // Cleared before the call so that a nested destroy doesn't send OnDisable again.
        c->enableCalled_ = false;
        c->OnDisable();
      }
  }
  for (SceneObject* o : list) {
    for (const auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (c->awoken_) c->OnDestroy();
      c->StopAllRoutines();
      c->destroyed_ = true;
      Unregister(c.get());
    }
  }
  for (SceneObject* o : list) {
    Unregister(o);
    o->MarkDead();
    o->transform_.MarkDead();
    for (const auto& c : o->components_) c->MarkDead();
  }
}

void World::DestroyImmediate(SceneObject* object) {
  if (object == nullptr || !object->Alive()) return;
  Scope scope(*this);
  DestroyTree(object);
  // Detached only after the callbacks, which therefore still find the object in its place.
  // Releasing the pointer deletes it along with the children it owns.
  std::unique_ptr<SceneObject> owned = Detach(object);
  owned.reset();
}

void World::CarryOutDestroys() {
  // Callbacks of destroyed objects may queue more destroys: run until the queues are empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapped into a local list, since callbacks may add to the queue while it is walked;
    // additions are handled in the next round. Components go before objects, so one queued
    // together with its owner is already gone when the owner's tree is destroyed.
    comps.swap(destroyComponents_);
    for (auto& r : comps) {
      Component* c = r.Get();
      if (c == nullptr || c->destroyed_) continue;
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      c->StopAllRoutines();
      c->destroyed_ = true;
      Unregister(c);
      auto& list = c->owner_->components_;
      // Deletes the component; c must not be used after this.
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyObjects_);
    for (auto& r : objs)
      if (SceneObject* o = r.Get()) DestroyImmediate(o);
  }
}

void World::Compact() {
  index_.Compact();
  // Done before the holes_ test because disabling a component leaves holes in these lists without
  // setting holes_.
  for (PhaseList* list : {&starting_, &fixedUpdate_, &update_, &lateUpdate_}) CompactList(*list);
  // Nothing was removed since the last pass: the lists have no holes to close.
  if (!holes_) return;
  holes_ = false;
  // Closes gaps in place and renumbers: A, null, C becomes A, C with C's worldIndex_ now 1. The
  // relative order stays, and CollectOfType depends on it when comparing indices.
  size_t n = 0;
  for (SceneObject* o : objects_)
    if (o) {
      o->worldIndex_ = n;
      objects_[n++] = o;
    }
  objects_.resize(n);
  n = 0;
  for (Component* c : components_)
    if (c) {
      c->worldIndex_ = n;
      components_[n++] = c;
    }
  components_.resize(n);
}

// ---- finding -----------------------------------------------------------------------------

SceneObject* World::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (SceneObject* o : objects_)
      if (o && o->activeInHierarchy_ && o->name_ == path) return o;
    return nullptr;
  }
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = path.substr(slash + 1);
  for (SceneObject* o : objects_) {
    if (!o || o->Parent() || o->name_ != rootName) continue;
    Transform* t = o->transform_.Find(rest);
    if (t && t->Owner().activeInHierarchy_) return &t->Owner();
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  if (tag == "Untagged") {
    for (SceneObject* o : objects_)
      if (o && o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
  }
  if (const WorldIndex::TagList* list = index_.Tagged(tag))
    for (SceneObject* o : list->items)
      if (o && o->activeInHierarchy_) return o;
  return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  if (tag == "Untagged") {
    for (SceneObject* o : objects_)
      if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    return out;
  }
  if (const WorldIndex::TagList* list = index_.Tagged(tag))
    for (SceneObject* o : list->items)
      if (o && o->activeInHierarchy_) out.push_back(o);
  return out;
}

// Gathers components from each exact type that fits the query. With firstOnly, out should come in
// empty, as its front is taken for the best match so far.
void World::CollectOfType(const std::type_info& queried, WorldIndex::Caster caster, bool includeInactive,
                          bool firstOnly, std::vector<Component*>& out) const {
  auto wanted = [includeInactive](const Component* c) {
    return c != nullptr && !c->destroyed_ && (includeInactive || c->Owner().ActiveInHierarchy());
  };
  const std::vector<WorldIndex::TypeList*>& lists = index_.TypesOf(queried, caster);
  for (const WorldIndex::TypeList* list : lists) {
    for (Component* c : list->items) {
      if (!wanted(c)) continue;
      // With several exact types, only a match earlier than the best so far matters.
      if (firstOnly && !out.empty() && out.front()->worldIndex_ < c->worldIndex_) break;
      // Replaces the best so far: if the first list gave index 9 and this one starts with 4, the 4
      // wins; had it started with 12, the test above would have ended the list.
      if (firstOnly) out.assign(1, c);
      else out.push_back(c);
      if (firstOnly) break;
    }
  }
  // Each list is in creation order; several lists are merged into it.
  if (!firstOnly && lists.size() > 1)
    std::sort(out.begin(), out.end(),
              [](const Component* a, const Component* b) { return a->worldIndex_ < b->worldIndex_; });
}

// Leaves out the holes that destroyed objects keep until the next Compact.
std::vector<SceneObject*> World::AllObjects() const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objects_)
    if (o) out.push_back(o);
  return out;
}

}  // namespace eng
