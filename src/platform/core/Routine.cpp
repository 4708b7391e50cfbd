#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace eng {

const char* ToString(RoutineStatus status) {
  switch (status) {
    case RoutineStatus::Running: return "running";
    case RoutineStatus::WaitingNextFrame: return "waiting for the next frame";
    case RoutineStatus::WaitingEndOfFrame: return "waiting for the end of the frame";
    case RoutineStatus::WaitingSeconds: return "waiting for seconds";
    case RoutineStatus::WaitingRealtime: return "waiting for real-time seconds";
    case RoutineStatus::WaitingCondition: return "waiting for a condition";
    case RoutineStatus::WaitingRoutine: return "waiting for a routine";
    case RoutineStatus::WaitingOperation: return "waiting for an operation";
    case RoutineStatus::Finished: return "finished";
    case RoutineStatus::Stopped: return "stopped";
  }
  return "?";
}

RoutineStatus RoutineHandle::Status() const {
  auto s = state_.lock();
  return s ? s->status : RoutineStatus::Finished;
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->Ended();
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) {
    if (s->world != nullptr) s->world->Routines().Stop(s);
  }
}

// ---- promise -----------------------------------------------------------------------------

namespace {
// A wait set up while the routine was being stopped must not override the stop.
bool Stopping(const RoutineState& s) { return s.status == RoutineStatus::Stopped; }
const Time& TimeOf(const RoutineState& s) { return *s.time; }
}  // namespace

void Routine::FinalAwaiter::await_suspend(Handle h) const noexcept {
  RoutineState& s = *h.promise().state;
  if (!Stopping(s)) s.status = RoutineStatus::Finished;
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {}
  Log::Error("<color=red>Routine ended by an exception: " + what + "</color>");
  state->status = RoutineStatus::Stopped;
}

Routine::Awaiter Routine::promise_type::await_transform(EndOfFrame) {
  if (!Stopping(*state)) {
    state->status = RoutineStatus::WaitingEndOfFrame;
    state->world->Routines().endOfFrameWaits_ = true;
  }
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  if (Stopping(*state)) return {false};
  if (!w.condition || w.condition()) return {true};
  state->status = RoutineStatus::WaitingCondition;
  state->waitFrame = TimeOf(*state).frameCount;
  state->condition = w.condition;
  state->conditionWhile = false;
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  if (Stopping(*state)) return {false};
  if (!w.condition || !w.condition()) return {true};
  state->status = RoutineStatus::WaitingCondition;
  state->waitFrame = TimeOf(*state).frameCount;
  state->condition = w.condition;
  state->conditionWhile = true;
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
  if (Stopping(*state)) return {false};
  auto target = h.State().lock();
  if (!target || target->Ended() || target == state) return {true};
  state->status = RoutineStatus::WaitingRoutine;
  state->waitOn = target;
  target->awaited = true;
  return {false};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& r) {
  if (Stopping(*state)) return {false};
  Component* owner = state->owner.Get();
  if (owner == nullptr) return {true};
  RoutineHandle child = state->world->Routines().Start(*owner, std::move(r));
  return await_transform(child);
}

Routine::Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  if (Stopping(*state)) return {false};
  if (!op || op->IsDone()) return {true};
  state->status = RoutineStatus::WaitingOperation;
  state->operation = std::move(op);
  return {false};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// ---- scheduler ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : all_) {
    if (s->handle && !s->executing) {
      s->handle.destroy();
      s->handle = {};
    }
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.Owner().ActiveInHierarchy() || owner.destroyed_) {
    Log::Error("<color=red>Routine couldn't be started because the object '" + owner.Owner().Name() +
               "' is inactive</color>");
    h.destroy();
    return {};
  }
  std::shared_ptr<RoutineState> s = h.promise().state;
  s->handle = h;
  s->owner = Ref<Component>(&owner);
  s->world = &world_;
  s->time = &world_.GetTime();
  s->id = ++nextId_;
  all_.push_back(s);
  // Ended routines are dropped from the owner's list when it doubles (from 32 on), so a
  // component that starts many routines pays for the pruning once per doubling, not per start.
  const size_t listed = owner.routines_.size();
  if (listed >= 32 && (listed & (listed - 1)) == 0) {
    std::erase_if(owner.routines_, [](const std::weak_ptr<RoutineState>& w) {
      auto r = w.lock();
      return !r || r->Ended();
    });
  }
  owner.routines_.push_back(s);
  Resume(*s);
  return RoutineHandle(s);
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (!s.handle || s.Ended()) return;
  // Only the wait the routine was in left something to let go of.
  switch (s.status) {
    case RoutineStatus::WaitingCondition: s.condition.Reset(); break;
    case RoutineStatus::WaitingOperation: s.operation.reset(); break;
    case RoutineStatus::WaitingRoutine: s.waitOn.reset(); break;
    default: break;
  }
  s.status = RoutineStatus::Running;
  s.executing = true;
  s.handle.resume();
  s.executing = false;
  if (s.Ended()) Ended(s);
}

void RoutineScheduler::Ended(RoutineState& s) {
  Finish(s);
  // Routines waiting for this one go on in the same frame, as if it had returned to them.
  // (The scan of every routine only for one that was ever waited on.)
  if (s.status == RoutineStatus::Finished && s.awaited) {
    std::vector<std::shared_ptr<RoutineState>> waiters;
    for (const auto& other : all_)
      if (other->status == RoutineStatus::WaitingRoutine && other->waitOn.lock().get() == &s) waiters.push_back(other);
    for (const auto& w : waiters) Resume(*w);
  }
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.handle && !s.executing) {
    // The frame holds the promise that holds a reference to s; all_ holds another (see Resume).
    std::coroutine_handle<> h = s.handle;
    s.handle = {};
    ended_ = true;
    h.destroy();
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (s->Ended()) return;
  s->status = RoutineStatus::Stopped;
  s->condition.Reset();
  s->operation.reset();
  Finish(*s);  // deferred to the end of its current step when it is executing
}

void RoutineScheduler::StopAll(Component& owner) {
  std::vector<std::weak_ptr<RoutineState>> list;
  list.swap(owner.routines_);
  for (auto& w : list)
    if (auto s = w.lock()) Stop(s);
}

void RoutineScheduler::ResumeAfterUpdate() {
  const Time& t = world_.GetTime();
  const int64_t frame = t.frameCount;
  constexpr double kSlack = 1e-6;  // accumulated float frame times
  // Routines started during the pass wait for the next one. all_ only grows here (Compact
  // runs after the loop), so the first `count` entries are the routines of the pass start.
  const size_t count = all_.size();
  // States and coroutine frames lie apart on the heap: the state two strides ahead and the
  // frame of the one a stride ahead (its state already fetched) are asked for early.
  constexpr size_t kStride = 8;
  for (size_t i = 0; i < count; ++i) {
    if (i + 2 * kStride < count) __builtin_prefetch(all_[i + 2 * kStride].get());
    if (i + kStride < count) __builtin_prefetch(all_[i + kStride]->handle.address());
    RoutineState* s = all_[i].get();
    bool ready = false;
    switch (s->status) {
      case RoutineStatus::WaitingNextFrame: ready = s->waitFrame < frame; break;
      case RoutineStatus::WaitingSeconds: ready = s->waitFrame < frame && t.time + kSlack >= s->waitUntil; break;
      case RoutineStatus::WaitingRealtime:
        ready = s->waitFrame < frame && t.unscaledTime + kSlack >= s->waitUntil;
        break;
      case RoutineStatus::WaitingCondition:
        if (s->waitFrame < frame && s->condition) {
          bool c = s->condition();
          ready = s->conditionWhile ? !c : c;
        }
        break;
      case RoutineStatus::WaitingRoutine: {
        auto target = s->waitOn.lock();
        ready = !target || target->Ended();
        break;
      }
      case RoutineStatus::WaitingOperation: ready = !s->operation || s->operation->IsDone(); break;
      default: break;
    }
    if (ready) Resume(*s);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Every routine waiting now began its wait after the last pass cleared the flag.
  if (endOfFrameWaits_) {
    endOfFrameWaits_ = false;
    std::vector<RoutineState*> waiting;
    for (const auto& s : all_)
      if (s->status == RoutineStatus::WaitingEndOfFrame) waiting.push_back(s.get());
    for (RoutineState* s : waiting)
      if (s->status == RoutineStatus::WaitingEndOfFrame) Resume(*s);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!ended_) return;
  ended_ = false;
  std::erase_if(all_, [](const std::shared_ptr<RoutineState>& s) { return s->Ended() && !s->handle; });
}

int RoutineScheduler::Count() const { return static_cast<int>(all_.size()); }

}  // namespace eng
