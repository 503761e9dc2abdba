#pragma once
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Base of everything that lives in a scene. Each object gets an id that is never reused, so a handle
// (id, pointer) can tell whether its object still exists.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return id_; }
  static bool IsAlive(std::uint64_t id);

 private:
  std::uint64_t id_;
};

// A non-owning handle that reads as null once its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), id_(object ? AsObject(object)->InstanceId() : 0) {}

  T* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { ptr_ = nullptr, id_ = 0; }

 private:
  static const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>)
      return p;
    else if (const auto* object = dynamic_cast<const Object*>(p))  // interfaces implemented by components
      return object;
    // Anything else has no life a handle could follow: refused here rather than read through null.
    throw std::logic_error("a handle can only hold an object of the scene");
  }
  T* ptr_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace engine
