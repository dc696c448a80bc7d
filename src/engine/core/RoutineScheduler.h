#pragma once
// Runs the started routines: starts them (first step at once), resumes those whose wait is over once
// per frame, and stops them when their owner goes. Owned by the World; nodes start routines through it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace velvoria::engine {

class Time;

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts `routine` for `owner` and runs its first step now. An empty routine starts nothing.
  RoutineHandle Start(const void* owner, Routine routine);
  // Stops one routine, or all routines of an owner. Safe from inside a running routine.
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;
  std::size_t CountFor(const void* owner) const;

  // Resumes every routine whose wait is over; called once per frame by the frame loop.
  void ResumeReady();

  const Time& GetTime() const { return time_; }

 private:
  RoutineTask* Find(std::uint64_t id) const;
  bool Ready(const RoutineTask& task) const;
  void Run(RoutineTask& task);
  void Collect();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of Run calls; finished tasks are collected at depth 0
};

}  // namespace velvoria::engine
