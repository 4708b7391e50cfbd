#pragma once
// Stepped routines on C++20 coroutines. A routine is a member function returning Routine,
// taking its parameters by value (coroutine lambdas with captures dangle: don't), started with
// Component::StartRoutine. It runs at once up to its first co_await, then resumes at the
// frame point its wait names:
//   co_await NextFrame{};          next frame, after Update
//   co_await EndOfFrame{};         this frame, after rendering
//   co_await WaitSeconds{s};       scaled seconds (frozen at time scale 0; 0 s still yields a frame)
//   co_await WaitRealtime{s};      real seconds
//   co_await WaitUntil{cond};      until cond() is true (tested at once, then once per frame
//   co_await WaitWhile{cond};      after Update); a condition already met does not wait
//   co_await handle;               until another routine has ended
//   co_await OtherRoutine(...);    starts it (same owner) and waits for it
//   co_await operation;            until an AsyncOperation is done (checked after Update)
// A routine ends when it returns, when stopped by handle or by its owner's StopAllRoutines,
// and when its owner's object is deactivated or destroyed. A stopped routine never resumes.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace eng {

class Component;
class World;

enum class RoutineStatus {
  Running,
  WaitingNextFrame,
  WaitingEndOfFrame,
  WaitingSeconds,
  WaitingRealtime,
  WaitingCondition,
  WaitingRoutine,
  WaitingOperation,
  Finished,
  Stopped,
};
const char* ToString(RoutineStatus status);

// Something a routine can wait for, done on the platform's side (a download, an advert).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
};

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitRealtime {
  float seconds = 0;
};
// The condition of WaitUntil / WaitWhile: a callable that is trivially copyable and trivially
// destructible (a lambda capturing `this`, references, pointers or plain numbers), held by
// value in a small buffer. The restriction is deliberate: g++ 12 destroys the temporaries of
// a co_await expression twice, so a condition owning anything (a Ref, a string, a
// std::function) would be released twice. Test a Ref inside the condition through `this`.
class Condition {
 public:
  Condition() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Condition>>>
  Condition(F f) {  // NOLINT: implicit on purpose, so WaitUntil{[this] { ... }} reads naturally
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "a routine condition may capture only this, references, pointers and plain values");
    static_assert(sizeof(F) <= kSize && alignof(F) <= alignof(std::max_align_t), "the condition captures too much");
    std::memcpy(storage_, static_cast<const void*>(&f), sizeof(F));
    call_ = [](const void* p) { return static_cast<bool>((*static_cast<const F*>(p))()); };
  }
  explicit operator bool() const { return call_ != nullptr; }
  bool operator()() const { return call_(storage_); }
  void Reset() { call_ = nullptr; }

 private:
  static constexpr size_t kSize = 48;
  alignas(std::max_align_t) unsigned char storage_[kSize] = {};
  bool (*call_)(const void*) = nullptr;
};

struct WaitUntil {
  Condition condition;
};
struct WaitWhile {
  Condition condition;
};

struct RoutineState {
  // What the scheduler reads for every routine in every pass comes first, in one cache line.
  RoutineStatus status = RoutineStatus::Running;
  bool executing = false;
  bool awaited = false;  // a routine has waited on this one: its end looks for waiters
  bool conditionWhile = false;
  std::coroutine_handle<> handle;
  int64_t waitFrame = 0;  // frame in which the current wait began
  double waitUntil = 0;
  const Time* time = nullptr;  // the world's clock
  World* world = nullptr;
  // Each set only by its own wait (WaitingRoutine, WaitingOperation, WaitingCondition).
  std::weak_ptr<RoutineState> waitOn;
  std::shared_ptr<AsyncOperation> operation;
  Condition condition;
  Ref<Component> owner;
  uint64_t id = 0;
  bool Ended() const { return status == RoutineStatus::Finished || status == RoutineStatus::Stopped; }
};

// A handle to a started routine; empty handles report Finished.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  RoutineStatus Status() const;
  bool IsRunning() const;
  // Stops the routine (no-op when it already ended).
  void Stop();
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // The waits a routine makes every frame are inline, so they compile into its body.
    Awaiter await_transform(NextFrame) {
      if (state->status != RoutineStatus::Stopped) {
        state->status = RoutineStatus::WaitingNextFrame;
        state->waitFrame = state->time->frameCount;
      }
      return {false};
    }
    Awaiter await_transform(EndOfFrame);
    Awaiter await_transform(WaitSeconds w) {
      if (state->status != RoutineStatus::Stopped) {
        state->status = RoutineStatus::WaitingSeconds;
        state->waitFrame = state->time->frameCount;
        state->waitUntil = state->time->time + w.seconds;
      }
      return {false};
    }
    Awaiter await_transform(WaitRealtime w) {
      if (state->status != RoutineStatus::Stopped) {
        state->status = RoutineStatus::WaitingRealtime;
        state->waitFrame = state->time->frameCount;
        state->waitUntil = state->time->unscaledTime + w.seconds;
      }
      return {false};
    }
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(const RoutineHandle& h);
    Awaiter await_transform(Routine&& r);
    Awaiter await_transform(std::shared_ptr<AsyncOperation> op);
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

// Owned by the World: resumes routines at their frame points, in the order they started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();
  RoutineHandle Start(Component& owner, Routine routine);
  void StopAll(Component& owner);
  void Stop(const std::shared_ptr<RoutineState>& state);
  // Step 5: next-frame, seconds, condition, routine and operation waits.
  void ResumeAfterUpdate();
  // Step 8: end-of-frame waits.
  void ResumeEndOfFrame();
  int Count() const;

 private:
  friend struct Routine::promise_type;
  // s is held by all_ until a Compact, which runs only at the end of a pass: a resumed
  // routine may start others (all_ grows) but never frees s.
  void Resume(RoutineState& s);
  void Ended(RoutineState& s);
  void Finish(RoutineState& s);
  void Compact();
  World& world_;
  std::vector<std::shared_ptr<RoutineState>> all_;  // in the order they started
  uint64_t nextId_ = 0;
  bool endOfFrameWaits_ = false;  // a routine began waiting for the end of the frame
  bool ended_ = false;            // a routine ended since the last Compact
};

}  // namespace eng
