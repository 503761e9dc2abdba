#pragma once
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

// A widget event (a button's onClick, a slider's onValueChanged). Listeners wired when a scene is built are
// persistent; listeners added by game code at run time are kept apart, so RemoveAllListeners removes
// exactly the run-time ones and the scene wiring survives. Persistent listeners run first, then run-time
// ones, each in the order they were added.
template <class... Args>
class UIEvent {
 public:
  using Token = typename Event<Args...>::Token;

  Token AddListener(std::function<void(Args...)> call) { return runtime_.Add(std::move(call)); }
  template <class T>
  void AddListener(T* object, void (T::*method)(Args...)) {
    runtime_.Add(object, method);
  }
  void RemoveListener(Token token) { runtime_.Remove(token); }
  template <class T>
  void RemoveListener(T* object, void (T::*method)(Args...)) {
    runtime_.Remove(object, method);
  }
  void RemoveAllListeners() { runtime_.Clear(); }

  Token AddPersistentListener(std::function<void(Args...)> call) { return persistent_.Add(std::move(call)); }
  template <class T>
  void AddPersistentListener(T* object, void (T::*method)(Args...)) {
    persistent_.Add(object, method);
  }
  void RemovePersistentListener(Token token) { persistent_.Remove(token); }

  int GetPersistentEventCount() const { return static_cast<int>(persistent_.SubscriberCount()); }
  int RuntimeListenerCount() const { return static_cast<int>(runtime_.SubscriberCount()); }

  void Invoke(Args... args) const {
    persistent_.Invoke(args...);
    runtime_.Invoke(args...);
  }

 private:
  Event<Args...> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine
