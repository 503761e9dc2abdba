/*
 * Declares the bookkeeping for coroutines: one vector of entries, each tying an id and a routine
 * handle to the component that owns it. The engine drives it with separate resume calls for the
 * fixed-step, frame and end-of-frame phases.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs the routines of one engine. Owned by the Engine; components reach it through StartCoroutine.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  // Deleting this also suppresses the implicit move constructor, so a live scheduler cannot be
  // transferred into another.
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  size_t Count() const;

  // Frame phases (see Engine::Step).
  void ResumeFixed();
  void ResumeFrame();
  void ResumeEndOfFrame();

  RoutineId Current() const { return current_; }
  Component* CurrentOwner() const;

 private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
  };
  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  bool Due(const Entry& e, bool endOfFrame, bool fixed) const;
  void Resume(Entry& e);
  void ResumeWhere(bool endOfFrame, bool fixed);
  void Compact();

  std::vector<Entry> entries_;
  // Starts at 1, while current_ and a fresh Entry's id start at 0.
  RoutineId nextId_ = 1;
  RoutineId current_ = 0;
};

}  // namespace engine
