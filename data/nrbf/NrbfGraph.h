#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/nrbf/NrbfTypes.h"

// An in-memory object graph as the binary serialization stream describes it: class instances with named,
// typed members, arrays, strings and primitive values. The reader produces one from bytes, the writer
// turns one into bytes; neither knows any game class.
namespace Quorvane::Data::Nrbf {

struct Object;

// The declared type of a member or of an array's elements.
struct TypeSpec {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
  std::string className;                          // SystemClass, Class
  std::string library;                            // Class: the library's full name

  static TypeSpec Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeSpec PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static TypeSpec String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeSpec SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static TypeSpec Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  bool operator==(const TypeSpec&) const = default;
};

// A member value or an array element: null, a primitive, or an object of the graph.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  uint64_t bits = 0;  // integer, boolean, character code or IEEE bits, little-endian order of the type
  std::string text;   // Decimal (its text form)
  Object* object = nullptr;

  static Value Null() { return {}; }
  static Value Int32(int32_t v) {
    return {Kind::Primitive, PrimitiveType::Int32, static_cast<uint32_t>(v), {}, nullptr};
  }
  static Value Bool(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1u : 0u, {}, nullptr}; }
  static Value Of(Object* o) { return {Kind::Object, PrimitiveType::None, 0, {}, o}; }

  bool IsNull() const { return kind == Kind::Null; }
  bool Is(PrimitiveType type) const { return kind == Kind::Primitive && primitive == type; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  bool AsBool() const { return bits != 0; }
};

struct Member {
  std::string name;
  TypeSpec type;
};

// The metadata of a class, shared by every object of that class.
struct ClassLayout {
  std::string name;
  std::string library;  // empty for a system class (mscorlib)
  std::vector<Member> members;
  bool hasMemberTypes = true;  // false for records written without type information

  bool IsSystem() const { return library.empty(); }
  // The index of the member with this name, or -1.
  int IndexOf(std::string_view memberName) const;
};

struct Object {
  enum class Kind : uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  int32_t id = 0;  // the stream's id; 0 until the writer assigns one

  // Class
  const ClassLayout* layout = nullptr;
  std::vector<Value> members;  // in the layout's order
  bool valueType = false;      // a struct or boxed enum: written inline where it is used, never referenced

  // Array (single dimension)
  TypeSpec elementType;
  std::vector<Value> elements;

  // String
  std::string text;

  // The member of this class object with the given name, or null.
  const Value* Find(std::string_view memberName) const;
};

// Owns every object and class layout of one stream.
class Graph {
 public:
  Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;

  ClassLayout* AddLayout(ClassLayout layout);
  // The layout with this class name and library, added on first use with the given members.
  const ClassLayout* Layout(std::string_view name, std::string_view library, const std::vector<Member>& members);
  // The layout with this class name and library, or null before its first use.
  const ClassLayout* FindLayout(std::string_view name, std::string_view library) const;

  Object* NewClass(const ClassLayout* layout, std::vector<Value> members, bool valueType = false);
  Object* NewArray(TypeSpec elementType, std::vector<Value> elements);
  Object* NewString(std::string text);
  Object* Add(std::unique_ptr<Object> object);

  Object* root = nullptr;
  size_t ObjectCount() const { return objects_.size(); }

 private:
  std::vector<std::unique_ptr<ClassLayout>> layouts_;
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace Quorvane::Data::Nrbf
