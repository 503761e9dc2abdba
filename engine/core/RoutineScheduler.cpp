/*
 * Runs coroutines as entries in one list. Start adds a routine and runs it at once to its first
 * wait; the awaiters store what it waits for in its promise, where Due reads it. Separate passes
 * for fixed steps, ordinary frames and the end of a frame first gather the ids that are due, then
 * resume them one by one. Stopped entries stay in the list, marked, until Compact removes them
 * while no routine is running.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
  wait.setInFrame = Time::frameCount();
  h.promise().wait = std::move(wait);
}
}  // namespace detail

namespace {
detail::WaitAwaiter Make(RoutineWait::Kind kind) {
  return detail::WaitAwaiter{RoutineWait{.kind = kind, .until = 0, .predicate = {}, .child = 0, .setInFrame = 0}};
}
}  // namespace

detail::WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::Frame); }
detail::WaitAwaiter EndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }
detail::WaitAwaiter WaitForFixedUpdate() { return Make(RoutineWait::Kind::FixedStep); }

detail::WaitAwaiter WaitSeconds(double gameSeconds) {
  auto a = Make(RoutineWait::Kind::GameSeconds);
  // The deadline is fixed when WaitSeconds is called: at time 10, a wait of 0.5 ends at 10.5.
  a.wait.until = Time::time() + gameSeconds;
  return a;
}

detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
  auto a = Make(RoutineWait::Kind::RealSeconds);
  a.wait.until = Time::realtimeSinceStartup() + seconds;
  return a;
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  auto a = Make(RoutineWait::Kind::Until);
  a.wait.predicate = std::move(predicate);
  return a;
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

bool Routine::await_suspend(Routine::Handle parent) {
  RoutineScheduler& scheduler = Engine::Get().Routines();
  // The child gets its own entry under the current owner, so StopAll on that owner ends parent and
  // child together, while Stop on the parent alone leaves the child running.
  RoutineId child = scheduler.Start(scheduler.CurrentOwner(), std::move(*this));
  if (!scheduler.IsRunning(child)) return false;  // the child ended at once; the parent goes on
  parent.promise().wait = RoutineWait{
      .kind = RoutineWait::Kind::Child, .until = 0, .predicate = {}, .child = child, .setInFrame = Time::frameCount()};
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  // Id 0 stands for no routine.
  if (!routine.Valid()) return 0;
  Entry e;
  e.id = nextId_++;
  e.owner = owner;
  e.handle = routine.Release();
  RoutineId id = e.id;
  entries_.push_back(std::move(e));
  if (Entry* started = Find(id)) Resume(*started);
  return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id && !e.stopped) return &e;
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  for (auto& e : entries_)
    if (e.id == id && !e.stopped) return &e;
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return Find(id) != nullptr; }

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.stopped; }));
}

Component* RoutineScheduler::CurrentOwner() const {
  const Entry* e = Find(current_);
  return e ? e->owner : nullptr;
}

void RoutineScheduler::Stop(RoutineId id) {
  if (Entry* e = Find(id)) {
    e->stopped = true;
    // A running coroutine's frame must not be destroyed under it. It is only marked here, and
    // Resume destroys it once it suspends or ends.
    if (!e->running && e->handle) e->handle.destroy(), e->handle = {};
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner && !e.stopped) {
      e.stopped = true;
      if (!e.running && e.handle) e.handle.destroy(), e.handle = {};
    }
}

// Entries may be appended while a routine runs, so the entry is re-found by id after the resume.
void RoutineScheduler::Resume(Entry& entry) {
  RoutineId id = entry.id;
  // Resumes nest when one routine starts another, so the outer id is put back afterwards and
  // CurrentOwner answers for the right routine.
  RoutineId previous = std::exchange(current_, id);
  entry.running = true;
  // Copied out because the entry reference may no longer be valid after the resume.
  Routine::Handle h = entry.handle;
  h.resume();
  current_ = previous;
  Entry* e = nullptr;
  // Find would skip a routine that stopped itself while running, so this loop matches on the id
  // alone.
  for (auto& candidate : entries_)
    if (candidate.id == id) e = &candidate;
  e->running = false;
  if (h.done() || e->stopped) {
    // The error lives in the coroutine frame, so it is taken out before the frame is destroyed and
    // rethrown only once the entry is marked stopped.
    std::exception_ptr error = h.done() ? h.promise().error : nullptr;
    h.destroy();
    e->handle = {};
    e->stopped = true;
    if (error) std::rethrow_exception(error);
  }
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame, bool fixed) const {
  const RoutineWait& w = e.handle.promise().wait;
  using K = RoutineWait::Kind;
  if (endOfFrame) return w.kind == K::EndOfFrame;
  if (fixed) return w.kind == K::FixedStep;
  if (w.kind == K::EndOfFrame || w.kind == K::FixedStep) return false;
  // There is no frame check here: the parent is due in the first ordinary pass that finds the
  // child gone. A child that ends during a pass frees its parent in the next one, since the due
  // ids were already gathered.
  if (w.kind == K::Child) return !IsRunning(w.child);
  // Even WaitSeconds(0) or a predicate that is already true waits for the next frame.
  if (Time::frameCount() <= w.setInFrame) return false;
  switch (w.kind) {
    case K::GameSeconds:
      return Time::time() + Time::kDueSlack >= w.until;
    case K::RealSeconds:
      return Time::realtimeSinceStartup() + Time::kDueSlack >= w.until;
    case K::Until:
      return w.predicate();
    default:
      return true;
  }
}

void RoutineScheduler::ResumeWhere(bool endOfFrame, bool fixed) {
  // Gathering ids before resuming keeps a routine that waits again for the same kind of pass from
  // running twice in this one.
  std::vector<RoutineId> due;
  // By index: a predicate may start routines, which appends entries.
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // The id is read by index rather than through e, which a predicate may have left dangling by
    // adding entries.
    if (!e.stopped && !e.running && e.handle && Due(e, endOfFrame, fixed)) due.push_back(entries_[i].id);
  }
  // Each id is looked up again, as a routine resumed earlier in this loop may have stopped it.
  for (RoutineId id : due)
    if (Entry* e = Find(id)) Resume(*e);
  Compact();
}

void RoutineScheduler::ResumeFixed() { ResumeWhere(false, true); }
void RoutineScheduler::ResumeFrame() { ResumeWhere(false, false); }
void RoutineScheduler::ResumeEndOfFrame() { ResumeWhere(true, false); }

void RoutineScheduler::Compact() {
  if (current_ != 0) return;  // a routine is running further up the stack; its entry must stay put
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped && !e.running; }),
      entries_.end());
}

}  // namespace engine
