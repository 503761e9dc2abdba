#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/nrbf/NrbfTypes.h"

// An in-memory object graph as the binary serialization stream describes it: class instances with named,
// typed members, arrays, strings and primitive values. The reader produces one from bytes, the writer
// turns one into bytes; neither knows any game class.
//
// Every name and text in a graph is a view: the graph's own copy (Graph::Keep) or, for the factories of
// TypeSpec, text the caller keeps alive until the graph has copied it (Graph::Layout, NewArray and NewString
// copy what they are given). Objects, layouts and the values of members and elements live in chunks owned by
// the graph, so a graph of a few hundred objects costs a handful of allocations.
namespace Quorvane::Data::Nrbf {

struct Object;

// The declared type of a member or of an array's elements.
struct TypeSpec {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
  std::string_view className;                     // SystemClass, Class
  std::string_view library;                       // Class: the library's full name

  static TypeSpec Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeSpec PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static TypeSpec String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeSpec SystemClass(std::string_view name) {
    return {BinaryType::SystemClass, PrimitiveType::None, name, {}};
  }
  static TypeSpec Class(std::string_view name, std::string_view library) {
    return {BinaryType::Class, PrimitiveType::None, name, library};
  }
  bool operator==(const TypeSpec&) const = default;
};

// A member value or an array element: null, a primitive, or an object of the graph.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  uint64_t bits = 0;  // integer, boolean, character code or IEEE bits, little-endian order of the type
  // Object: the object. A Decimal primitive: a string object holding its text form.
  Object* object = nullptr;

  static Value Null() { return {}; }
  static Value Int32(int32_t v) { return {Kind::Primitive, PrimitiveType::Int32, static_cast<uint32_t>(v), nullptr}; }
  static Value Bool(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1u : 0u, nullptr}; }
  static Value Of(Object* o) { return {Kind::Object, PrimitiveType::None, 0, o}; }

  bool IsNull() const { return kind == Kind::Null; }
  bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitive == type; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  bool AsBool() const { return bits != 0; }
};

struct Member {
  std::string_view name;
  TypeSpec type;
};

// The metadata of a class, shared by every object of that class.
struct ClassLayout {
  std::string_view name;
  std::string_view library;  // empty for a system class (mscorlib)
  std::vector<Member> members;
  bool hasMemberTypes = true;  // false for records written without type information
  uint32_t index = 0;          // position among the graph's layouts, for tables indexed by layout

  bool IsSystem() const { return library.empty(); }
  // The index of the member with this name, or -1. `hint` is where the member is expected: readers that
  // ask for members in declaration order find each at the first comparison.
  int IndexOf(std::string_view memberName, size_t hint = 0) const;
};

struct Object {
  enum class Kind : uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  int32_t id = 0;      // the stream's id; 0 until the writer assigns one
  uint32_t index = 0;  // position among the graph's objects, for tables indexed by object

  // Class
  const ClassLayout* layout = nullptr;
  std::span<Value> members;  // in the layout's order
  bool valueType = false;    // a struct or boxed enum: written inline where it is used, never referenced

  // Array (single dimension)
  TypeSpec elementType;
  std::span<Value> elements;

  // String
  std::string_view text;

  // The member of this class object with the given name, or null.
  const Value* Find(std::string_view memberName, size_t hint = 0) const;
};

// Owns every object, class layout and text of one stream.
class Graph {
 public:
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;

  // A copy of the text that lives as long as the graph (the text itself when it is the graph's already).
  std::string_view Keep(std::string_view text);
  // The graph's own copy of the stream it is read from: views into it are kept without a copy.
  std::string_view Adopt(std::string_view bytes);

  // A new layout; its names (class, library, members and their types) are copied into the graph.
  ClassLayout* AddLayout(ClassLayout layout);
  // The layout with this class name and library, added on first use with the given members.
  const ClassLayout* Layout(std::string_view name, std::string_view library, const std::vector<Member>& members);
  // The layout with this class name and library, or null before its first use.
  const ClassLayout* FindLayout(std::string_view name, std::string_view library) const;
  size_t LayoutCount() const { return layouts_.Size(); }

  // The members or elements are copied into the graph.
  Object* NewClass(const ClassLayout* layout, std::span<const Value> members, bool valueType = false);
  Object* NewClass(const ClassLayout* layout, std::initializer_list<Value> members, bool valueType = false) {
    return NewClass(layout, std::span<const Value>(members.begin(), members.size()), valueType);
  }
  Object* NewArray(const TypeSpec& elementType, std::span<const Value> elements);
  Object* NewArray(const TypeSpec& elementType, std::initializer_list<Value> elements) {
    return NewArray(elementType, std::span<const Value>(elements.begin(), elements.size()));
  }
  // An object with `count` null members or elements, to be filled in.
  Object* NewClass(const ClassLayout* layout, size_t count);
  Object* NewArray(const TypeSpec& elementType, size_t count);
  // `count` null values that live as long as the graph.
  std::span<Value> NewValues(size_t count);
  Object* NewString(std::string_view text);
  // A blank object of the given kind, for the reader to fill in. Its views must be the graph's own.
  Object* NewObject(Object::Kind kind);

  Object* root = nullptr;
  size_t ObjectCount() const { return objects_.Size(); }

 private:
  // Fixed-address storage grown in chunks that double in size.
  template <class T>
  class Chunks {
   public:
    T* Add() {
      if (used_ == capacity_) {
        capacity_ = capacity_ ? capacity_ * 2 : 16;
        chunks_.push_back(std::make_unique<T[]>(capacity_));
        used_ = 0;
      }
      ++size_;
      return &chunks_.back()[used_++];
    }
    size_t Size() const { return size_; }

   private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t capacity_ = 0, used_ = 0, size_ = 0;
  };

  TypeSpec KeepType(const TypeSpec& type);

  Chunks<ClassLayout> layouts_;
  std::vector<const ClassLayout*> layoutList_;  // for lookups by name
  Chunks<Object> objects_;
  std::vector<std::unique_ptr<Value[]>> values_;
  size_t valuesUsed_ = 0, valuesCapacity_ = 0;
  bool Owns(std::string_view text) const;

  std::unique_ptr<char[]> source_;
  size_t sourceSize_ = 0;
  std::vector<std::unique_ptr<char[]>> text_;
  size_t textUsed_ = 0, textCapacity_ = 0;
};

}  // namespace Quorvane::Data::Nrbf
