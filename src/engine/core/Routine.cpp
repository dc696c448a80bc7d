/*
 * Suspends routines by recording in their shared RoutineTask what they wait for, which the
 * scheduler checks before it resumes the leaf frame. The waits go through BeginWait, which needs
 * the promise's task to be set before the frame first runs. When a frame ends, control passes to
 * the routine awaiting it, or the task is marked finished.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace velvoria::engine {

namespace {

RoutineTask& TaskOf(Routine::Handle h) {
  return *h.promise().task;
}

void BeginWait(Routine::Handle h, WaitKind kind, std::int64_t until) {
  RoutineTask& task = TaskOf(h);
  const Time& time = task.scheduler->GetTime();
  task.leaf = h;
  task.wait = kind;
  task.until = until;
  // A wait begun in frame 10 resumes in frame 11 at the earliest, even Wait(0).
  task.notBeforeFrame = time.FrameCount() + 1;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    p.task->leaf = p.continuation;
    return p.continuation;
  }
  // Only a flag, since the scheduler frees the frame after resume has returned.
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  std::fputs("velvoria: a routine threw an exception\n", stderr);
  std::terminate();
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  const Time& time = TaskOf(h).scheduler->GetTime();
  BeginWait(h, WaitKind::GameTime, time.GameTicks() + Time::ToTicks(seconds));
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
  const Time& time = TaskOf(h).scheduler->GetTime();
  BeginWait(h, WaitKind::RealTime, time.RealTicks() + Time::ToTicks(seconds));
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  BeginWait(h, WaitKind::NextFrame, 0);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  BeginWait(h, WaitKind::Predicate, 0);
  TaskOf(h).predicate = std::move(predicate);
}

}  // namespace velvoria::engine
