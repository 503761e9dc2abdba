#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Quorvane::Utils {

// A component of which one instance lives at a time. The first one to wake becomes Instance() and
// survives scene changes; a later copy destroys its whole object at once (at the end of that frame).
// Subclasses that override Awake call Singleton<T>::Awake() first and stop when IsDuplicate().
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  void Awake() override {
    if (instance_) {
      duplicate_ = true;
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    engine::DontDestroyOnLoad(gameObject());
  }
  bool IsDuplicate() const { return duplicate_; }

 private:
  static inline engine::Ref<T> instance_;
  bool duplicate_ = false;
};

}  // namespace Quorvane::Utils
