#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace velvoria::engine {

RoutineScheduler::~RoutineScheduler() {
  // Destroy frames newest first: a nested routine's frame may reference its starter's locals.
  while (!tasks_.empty()) tasks_.pop_back();
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  if (!routine.Valid() || routine.Done()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->scheduler = this;
  task->leaf = routine.handle_;
  routine.handle_.promise().task = task.get();
  task->root = std::move(routine);
  RoutineTask& ref = *task;
  const RoutineHandle handle{ref.id};
  tasks_.push_back(std::move(task));
  Run(ref);  // the first step runs at once; a routine that ends in it is freed here
  return handle;
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return t.get();
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineTask* t = Find(handle.id)) t->cancelled = true;
  Collect();
}

void RoutineScheduler::StopAll(const void* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner) t->cancelled = true;
  Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineTask* t = Find(handle.id);
  return t && !t->finished && !t->cancelled;
}

std::size_t RoutineScheduler::Count() const {
  return std::count_if(tasks_.begin(), tasks_.end(),
                       [](const auto& t) { return !t->finished && !t->cancelled; });
}

std::size_t RoutineScheduler::CountFor(const void* owner) const {
  return std::count_if(tasks_.begin(), tasks_.end(),
                       [owner](const auto& t) { return t->owner == owner && !t->finished && !t->cancelled; });
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
  if (task.finished || task.cancelled || task.running > 0) return false;
  if (time_.FrameCount() < task.notBeforeFrame) return false;
  switch (task.wait) {
    case WaitKind::GameTime:
      return time_.GameTicks() >= task.until;
    case WaitKind::RealTime:
      return time_.RealTicks() >= task.until;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Predicate:
      return !task.predicate || task.predicate();
    case WaitKind::None:
      return true;
  }
  return false;
}

void RoutineScheduler::Run(RoutineTask& task) {
  task.wait = WaitKind::None;
  task.predicate = nullptr;
  ++task.running;
  ++depth_;
  task.leaf.resume();
  --depth_;
  --task.running;
  Collect();
}

void RoutineScheduler::ResumeReady() {
  // Routines started during this pass are not in the snapshot: they wait for the next frame.
  // Tasks are only freed by Collect at depth 0, so the snapshot's pointers stay valid throughout.
  std::vector<RoutineTask*> snapshot;
  snapshot.reserve(tasks_.size());
  for (auto& t : tasks_) snapshot.push_back(t.get());
  ++depth_;
  for (RoutineTask* t : snapshot)
    if (Ready(*t)) Run(*t);
  --depth_;
  Collect();
}

void RoutineScheduler::Collect() {
  if (depth_ > 0) return;
  // Frames are destroyed outside the scan: their destructors may start or stop other routines.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  for (auto& t : tasks_)
    if ((t->finished || t->cancelled) && t->running == 0) dead.push_back(std::move(t));
  if (dead.empty()) return;
  std::erase_if(tasks_, [](const auto& t) { return t == nullptr; });
  ++depth_;
  dead.clear();
  --depth_;
}

}  // namespace velvoria::engine
