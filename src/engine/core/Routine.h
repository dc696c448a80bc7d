#pragma once
// Resumable routines on C++20 coroutines: timed game behaviour written as straight-line code.
//   Routine Flash(Node& n) { n.SetActive(true); co_await Wait(0.5); n.SetActive(false); }
// A routine is started on a node (Node::StartRoutine); its first step runs at once, later steps run in
// the frame loop after the frame's updates, once the awaited condition holds. It stops when its node
// is destroyed or deactivated. Awaiting another Routine runs that one to its end first.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace velvoria::engine {

class RoutineScheduler;
struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;           // the started routine this frame belongs to
    std::coroutine_handle<> continuation;  // the awaiting routine, when this one is nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return bool(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine inside another runs it, nested, to its end.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  friend class RoutineScheduler;
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind { None, GameTime, RealTime, NextFrame, Predicate };

struct RoutineTask {
  std::uint64_t id = 0;
  const void* owner = nullptr;   // the node the routine belongs to
  Routine root;                  // owns the whole chain of nested frames
  std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
  WaitKind wait = WaitKind::None;
  std::int64_t until = 0;           // ticks for the timed waits
  std::int64_t notBeforeFrame = 0;  // a wait never ends in the frame it began
  std::function<bool()> predicate;
  bool finished = false;
  bool cancelled = false;
  int running = 0;  // > 0 while one of its frames executes
  RoutineScheduler* scheduler = nullptr;
};

// Waits, usable only inside a Routine.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Resumes on the first frame (after this one) on which the predicate is true.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

template <class P>
std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<P> parent) noexcept {
  RoutineTask* task = parent.promise().task;
  child.promise().task = task;
  child.promise().continuation = parent;
  task->leaf = child;
  return child;  // the nested routine's first step runs at once
}

}  // namespace velvoria::engine
