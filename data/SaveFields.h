#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How a saved class lists its fields. A saved class declares its instance fields once, in declaration
// order, through Fields(SaveFields&); the same declaration drives writing the save stream, reading it
// back and the save inspector's JSON, so the three cannot drift apart.
namespace Quorvane::Data {

class SaveFields;

class SavedObject {
 public:
  virtual ~SavedObject() = default;
  // The full class name the stream carries ("Namespace.Outer+Nested").
  virtual std::string_view ClassName() const = 0;
  virtual void Fields(SaveFields& fields) = 0;
};

// A sequence of saved objects of one class: an array field or a generic list field.
class SavedSequence {
 public:
  virtual ~SavedSequence() = default;
  virtual std::string_view ElementClass() const = 0;
  virtual size_t Size() const = 0;
  // Replaces the content with `count` fresh default objects (when reading).
  virtual void Reset(size_t count) = 0;
  virtual SavedObject& At(size_t index) = 0;
};

class SaveFields {
 public:
  virtual ~SaveFields() = default;
  virtual void Int32(std::string_view name, int32_t& value) = 0;
  virtual void Bool(std::string_view name, bool& value) = 0;
  virtual void String(std::string_view name, std::string& value) = 0;
  // An enumeration stored as its 32-bit value, under the enumeration's full class name.
  virtual void Enum(std::string_view name, std::string_view enumClass, int32_t& value) = 0;
  // An event's subscriber list: never saved, always written as null.
  virtual void Event(std::string_view name, std::string_view delegateClass) = 0;
  virtual void Int32Array(std::string_view name, std::vector<int32_t>& values) = 0;
  virtual void BoolArray(std::string_view name, std::vector<bool>& values) = 0;
  virtual void Object(std::string_view name, SavedObject& object) = 0;
  virtual void ObjectArray(std::string_view name, SavedSequence& array) = 0;
  virtual void ObjectList(std::string_view name, SavedSequence& list) = 0;

  // Typed helper for an enum class field.
  template <class E>
  void EnumField(std::string_view name, std::string_view enumClass, E& value) {
    int32_t v = static_cast<int32_t>(value);
    Enum(name, enumClass, v);
    value = static_cast<E>(v);
  }
};

// A vector of saved values (T has kClassName and a default constructor).
template <class T>
class SavedValues final : public SavedSequence {
 public:
  explicit SavedValues(std::vector<T>& items) : items_(items) {}
  std::string_view ElementClass() const override { return T::kClassName; }
  size_t Size() const override { return items_.size(); }
  void Reset(size_t count) override { items_.assign(count, T{}); }
  SavedObject& At(size_t index) override { return items_[index]; }

 private:
  std::vector<T>& items_;
};

// A vector of owned saved objects, for classes that cannot be copied (they carry events).
template <class T>
class SavedPointers final : public SavedSequence {
 public:
  explicit SavedPointers(std::vector<std::unique_ptr<T>>& items) : items_(items) {}
  std::string_view ElementClass() const override { return T::kClassName; }
  size_t Size() const override { return items_.size(); }
  void Reset(size_t count) override {
    items_.clear();
    for (size_t i = 0; i < count; ++i) items_.push_back(std::make_unique<T>());
  }
  SavedObject& At(size_t index) override { return *items_[index]; }

 private:
  std::vector<std::unique_ptr<T>>& items_;
};

}  // namespace Quorvane::Data
