/*
 * Converts save records to and from the object graph that Nrbf::Writer and Nrbf::Reader exchange
 * with bytes. Both directions run the Fields() declaration of the saved classes: GraphWriteFields
 * visits it to build the graph, GraphReadFields to fill records from one. When writing,
 * GraphBuilder recurses through nested objects, arrays and lists, and objects of one class share a
 * layout. When reading, names, types and counts are checked against what the class declares, and a
 * mismatch throws SerializationError, which SaveData::ReadFile reports as an unreadable file. The
 * root of the graph is a generic list of records.
 */
#include "data/SaveFormat.h"

#include <span>
#include <stdexcept>

#include "data/nrbf/NrbfGraph.h"
#include "data/nrbf/NrbfReader.h"
#include "data/nrbf/NrbfWriter.h"

namespace Quorvane::Data {
namespace {

using Nrbf::Graph;
using Nrbf::Member;
using Nrbf::Object;
using Nrbf::PrimitiveType;
using Nrbf::SerializationError;
using Nrbf::TypeSpec;
using Nrbf::Value;

constexpr std::string_view kLibrary = SaveFormat::kLibrary;

TypeSpec GameClass(std::string_view name) { return TypeSpec::Class(name, kLibrary); }

// ---- writing --------------------------------------------------------------------------------------------

// Builds the graph of a save, finding the layout of each class again without building its stream name.
class GraphBuilder {
 public:
  // 32 is room set aside, not a limit. Lookups hand out layout pointers rather than pointers into
  // seen_, so the vector may grow.
  explicit GraphBuilder(Graph& graph) : graph_(graph) { seen_.reserve(32); }

  Graph& graph() { return graph_; }

  Object* BuildObject(SavedObject& object);
  // List<T> of a game class holding `count` items, the i-th built by item(i).
  template <class Item>
  Object* BuildList(std::string_view elementClass, size_t count, Item&& item);
  // An array of a game class holding the sequence's objects.
  Object* BuildArray(SavedSequence& sequence) {
    // The pointer is held while nested objects are added to the graph, so it relies on the graph
    // not moving its objects.
    Object* array = graph_.NewArray(GameClass(sequence.ElementClass()), sequence.Size());
    for (size_t i = 0; i < sequence.Size(); ++i) array->elements[i] = Value::Of(BuildObject(sequence.At(i)));
    return array;
  }

  // The layout of a game class (kind Class), of List<T> of a game class (kind List), or null before its
  // first object.
  enum class Kind : uint8_t { Class, List };
  // A list layout is stored under its element's class name, so the kind is what tells List<T>
  // apart from T itself.
  const Nrbf::ClassLayout* Known(Kind kind, std::string_view name) {
    for (const Seen& s : seen_)
      if (s.kind == kind && s.name == name) return s.layout;
    return nullptr;
  }
  const Nrbf::ClassLayout* Remember(Kind kind, std::string_view name, const Nrbf::ClassLayout* layout) {
    // Seen holds a view, so the name is copied into the graph, where it outlives the caller's
    // string.
    seen_.push_back({kind, graph_.Keep(name), layout});
    return layout;
  }

 private:
  struct Seen {
    Kind kind;
    std::string_view name;
    const Nrbf::ClassLayout* layout;
  };
  Graph& graph_;
  std::vector<Seen> seen_;
};

template <class Item>
Object* GraphBuilder::BuildList(std::string_view elementClass, size_t count, Item&& item) {
  // The array is as long as the list's capacity, not its count: 5 items get 8 slots and a _size of
  // 5. The last three slots are not filled here, and ListItems leaves them out when reading.
  Object* array = graph_.NewArray(GameClass(elementClass), static_cast<size_t>(SaveFormat::ListCapacity(count)));
  for (size_t i = 0; i < count; ++i) array->elements[i] = Value::Of(item(i));
  // Looked up after the items are built, because an item may itself hold a list of the same class
  // and have registered the layout already.
  const auto* layout = Known(Kind::List, elementClass);
  if (layout == nullptr) {
    const std::string itemsClass = std::string(elementClass) + "[]";
    layout = Remember(Kind::List, elementClass,
                      graph_.Layout(SaveFormat::ListClassName(elementClass), "",
                                    {{"_items", GameClass(itemsClass)},
                                     {"_size", TypeSpec::Primitive(PrimitiveType::Int32)},
                                     {"_version", TypeSpec::Primitive(PrimitiveType::Int32)}}));
  }
  const auto size = static_cast<int32_t>(count);
  // A list filled by one addition per item has seen as many changes as it holds items.
  return graph_.NewClass(layout, {Value::Of(array), Value::Int32(size), Value::Int32(size)});
}

// Collects one object's members. The first object of a class also describes the class (member names and
// types) and gathers its values aside; later objects of the same class put their values straight into
// their object, as the class is written once.
class GraphWriteFields final : public SaveFields {
 public:
  // A null target means that this object is the first of its class and describes it; otherwise
  // values go straight into the target's member slots.
  GraphWriteFields(GraphBuilder& builder, Nrbf::Object* target)
      : builder_(builder), graph_(builder.graph()), target_(target) {
    if (target_ == nullptr) {  // a saved class has a dozen members or so
      members.reserve(24);
      values.reserve(24);
    }
  }

  void Int32(std::string_view name, int32_t& value) override {
    // The type is passed as a callable because Add needs it only while describing a class; later
    // objects skip the work of building it.
    Add(
        name, [] { return TypeSpec::Primitive(PrimitiveType::Int32); }, Value::Int32(value));
  }
  void Bool(std::string_view name, bool& value) override {
    Add(
        name, [] { return TypeSpec::Primitive(PrimitiveType::Boolean); }, Value::Bool(value));
  }
  void String(std::string_view name, std::string& value) override {
    Add(
        name, [] { return TypeSpec::String(); }, Value::Of(graph_.NewString(value)));
  }
  void Enum(std::string_view name, std::string_view enumClass, int32_t& value) override {
    // An enumeration is written as an object of its own class with the single member value__. Its
    // layout is kept among the ordinary classes, so further values of the same enumeration reuse
    // it.
    const auto* layout = builder_.Known(GraphBuilder::Kind::Class, enumClass);
    if (!layout)
      layout = builder_.Remember(
          GraphBuilder::Kind::Class, enumClass,
          graph_.Layout(enumClass, kLibrary, {{"value__", TypeSpec::Primitive(PrimitiveType::Int32)}}));
    Add(
        name, [&] { return GameClass(enumClass); }, Value::Of(graph_.NewClass(layout, {Value::Int32(value)}, true)));
  }
  void Event(std::string_view name, std::string_view delegateClass) override {
    // The member is listed although its value is null, so the class description in the stream
    // stays complete.
    Add(
        name, [&] { return TypeSpec::SystemClass(delegateClass); }, Value::Null());
  }
  void Int32Array(std::string_view name, std::vector<int32_t>& values) override {
    // Within this class the name Object means the method below, so the graph's type has to be
    // spelled Nrbf::Object.
    Nrbf::Object* array = graph_.NewArray(TypeSpec::Primitive(PrimitiveType::Int32), values.size());
    for (size_t i = 0; i < values.size(); ++i) array->elements[i] = Value::Int32(values[i]);
    AddArray(name, PrimitiveType::Int32, array);
  }
  void BoolArray(std::string_view name, std::vector<bool>& values) override {
    Nrbf::Object* array = graph_.NewArray(TypeSpec::Primitive(PrimitiveType::Boolean), values.size());
    for (size_t i = 0; i < values.size(); ++i) array->elements[i] = Value::Bool(values[i]);
    AddArray(name, PrimitiveType::Boolean, array);
  }
  void Object(std::string_view name, SavedObject& object) override {
    // The nested object is built in full before Add takes a slot for it. It gets its own
    // GraphWriteFields, so its members do not mix with the ones gathered here.
    Add(
        name, [&] { return GameClass(object.ClassName()); }, Value::Of(builder_.BuildObject(object)));
  }
  void ObjectArray(std::string_view name, SavedSequence& array) override {
    // Keep stores the temporary string in the graph, because the type waits in members until the
    // whole class has been described.
    Add(
        name, [&] { return GameClass(graph_.Keep(std::string(array.ElementClass()) + "[]")); },
        Value::Of(builder_.BuildArray(array)));
  }
  void ObjectList(std::string_view name, SavedSequence& list) override {
    // The type names the list class for this member, while BuildList makes the list object with
    // its backing array. Both derive the name from ListClassName, so they agree.
    Add(
        name, [&] { return TypeSpec::SystemClass(graph_.Keep(SaveFormat::ListClassName(list.ElementClass()))); },
        Value::Of(builder_.BuildList(list.ElementClass(), list.Size(),
                                     [&](size_t i) { return builder_.BuildObject(list.At(i)); })));
  }

  // Checks that an object of a known class gave one value for each member of its class.
  void Finish(std::string_view className) const {
    // Catches too few values; Add catches too many. For a class of five members, a sixth value
    // throws in Add and a missing fifth throws here. While a class is being described there is
    // nothing to compare with.
    if (target_ && filled_ != target_->members.size()) WrongCount(className);
  }

  // The class's members and values (when describing it): names and types are the caller's or the graph's.
  std::vector<Member> members;
  std::vector<Value> values;

 private:
  template <class MakeType>
  void Add(std::string_view name, MakeType&& type, Value value) {
    if (target_ == nullptr) {
      members.push_back({name, type()});
      values.push_back(value);
      return;
    }
    // Tested before the store, which would otherwise run past the last member.
    if (filled_ == target_->members.size()) WrongCount(target_->layout->name);
    // Values are matched to members by position and the name is not compared, so Fields must list
    // the same members in the same order for each object of a class.
    target_->members[filled_++] = value;
  }
  void AddArray(std::string_view name, PrimitiveType type, Nrbf::Object* array) {
    Add(
        name, [type] { return TypeSpec::PrimitiveArray(type); }, Value::Of(array));
  }
  [[noreturn]] static void WrongCount(std::string_view className) {
    throw std::invalid_argument("save: an object of " + std::string(className) +
                                " lists other members than the first of its class");
  }

  GraphBuilder& builder_;
  Graph& graph_;
  Nrbf::Object* target_;  // the object being filled, or null while describing its class
  size_t filled_ = 0;
};

// The first object of a class runs Fields to learn the members and creates the layout from them;
// later ones find that layout and fill an object of the known size.
Object* GraphBuilder::BuildObject(SavedObject& object) {
  const std::string_view className = object.ClassName();
  if (const Nrbf::ClassLayout* known = Known(Kind::Class, className)) {
    Object* target = graph_.NewClass(known, known->members.size());
    GraphWriteFields fields(*this, target);
    object.Fields(fields);
    fields.Finish(className);
    return target;
  }
  GraphWriteFields fields(*this, nullptr);
  object.Fields(fields);
  // The layout can be made only now, since the member names and types are not known until Fields
  // has run.
  const auto* layout = Remember(Kind::Class, className, graph_.Layout(className, kLibrary, fields.members));
  return graph_.NewClass(layout, fields.values);
}

// ---- reading --------------------------------------------------------------------------------------------

[[noreturn]] void Mismatch(std::string_view className, std::string_view member, std::string_view what) {
  // The last argument completes the sentence and comes without a full stop: "is missing" gives
  // "Member 'x' of class 'Y' is missing."
  throw SerializationError("Member '" + std::string(member) + "' of class '" + std::string(className) + "' " +
                           std::string(what) + ".");
}

bool FromGameLibrary(const Nrbf::ClassLayout& layout) {
  const std::string_view library = layout.library;
  const std::string_view simple = library.substr(0, library.find(','));
  return simple == "Assembly-CSharp";
}

// The class object a value refers to, checked to be of the expected class.
const Object& ClassObject(const Value& v, std::string_view expected, std::string_view owner, std::string_view member) {
  // The order matters: the object may be followed only after null is ruled out, and its layout
  // used only once it is known to be a class object.
  if (v.IsNull()) Mismatch(owner, member, "is null");
  if (v.kind != Value::Kind::Object || v.object->kind != Object::Kind::Class)
    Mismatch(owner, member, "is not an object");
  const auto& layout = *v.object->layout;
  if (layout.name != expected || !FromGameLibrary(layout))
    Mismatch(owner, member, "holds a " + std::string(layout.name) + " where a " + std::string(expected) + " belongs");
  return *v.object;
}

// Declared ahead because it and GraphReadFields call each other for nested objects.
void ReadObject(const Object& source, SavedObject& target);

// Whether a class is List<T> of this element class, of any version of the game's library.
bool IsListOf(std::string_view listClass, std::string_view elementClass) {
  constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
  if (!listClass.starts_with(kListPrefix)) return false;
  listClass.remove_prefix(kListPrefix.size());
  // The comma ends the element's name. Without that test a list of "Game.ItemBox" would pass as a
  // list of "Game.Item".
  return listClass.starts_with(elementClass) && listClass.substr(elementClass.size()).starts_with(",");
}

// The first `_size` items of a serialized generic list.
std::span<const Value> ListItems(const Value& v, std::string_view elementClass, std::string_view owner,
                                 std::string_view member) {
  if (v.kind != Value::Kind::Object || v.object->kind != Object::Kind::Class) Mismatch(owner, member, "is not a list");
  const Object& list = *v.object;
  if (!IsListOf(list.layout->name, elementClass))
    Mismatch(owner, member, "is a " + std::string(list.layout->name) + ", not a list of " + std::string(elementClass));
  const Value* items = list.Find("_items");
  const Value* size = list.Find("_size");
  // Both members come from the stream, so their presence and types are settled before the values
  // are read.
  if (items == nullptr || size == nullptr || !size->Is(PrimitiveType::Int32) || items->kind != Value::Kind::Object ||
      items->object->kind != Object::Kind::Array)
    Mismatch(owner, member, "is a list without its items or size");
  const auto& slots = items->object->elements;
  const int32_t count = size->AsInt32();
  // The sign is tested first, as a negative count would turn into a huge size_t. With 8 slots, a
  // count of 5 passes and 9 is refused.
  if (count < 0 || static_cast<size_t>(count) > slots.size())
    Mismatch(owner, member, "claims " + std::to_string(count) + " items in " + std::to_string(slots.size()) + " slots");
  // The span points into the graph's array, so the graph must outlive it.
  return std::span<const Value>(slots.data(), static_cast<size_t>(count));
}

class GraphReadFields final : public SaveFields {
 public:
  // Keeps a reference to the source and a view of its class name, so the graph must outlive this
  // reader.
  explicit GraphReadFields(const Nrbf::Object& source) : source_(source), class_(source.layout->name) {}
  GraphReadFields(const GraphReadFields&) = delete;

  void Int32(std::string_view name, int32_t& value) override {
    const Value& v = Get(name);
    // Types must match exactly; no conversion is tried, so a number of another width is an error.
    if (!v.Is(PrimitiveType::Int32)) Mismatch(class_, name, "is not a 32-bit integer");
    value = v.AsInt32();
  }
  void Bool(std::string_view name, bool& value) override {
    const Value& v = Get(name);
    if (!v.Is(PrimitiveType::Boolean)) Mismatch(class_, name, "is not a boolean");
    value = v.AsBool();
  }
  void String(std::string_view name, std::string& value) override {
    const Value& v = Get(name);
    // A null string loads as an empty one, since std::string has no null state.
    if (v.IsNull()) {
      value.clear();
      return;
    }
    if (v.kind != Value::Kind::Object || v.object->kind != Object::Kind::String)
      Mismatch(class_, name, "is not a string");
    value = v.object->text;
  }
  void Enum(std::string_view name, std::string_view enumClass, int32_t& value) override {
    const Value& v = Get(name);
    // Two forms are accepted: a bare 32-bit integer, or an object of the enumeration's class with
    // a value__ member, which is the form GraphWriteFields produces.
    if (v.Is(PrimitiveType::Int32)) {
      value = v.AsInt32();
      return;
    }
    const Nrbf::Object& box = ClassObject(v, enumClass, class_, name);
    const Value* inner = box.Find("value__");
    if (inner == nullptr || !inner->Is(PrimitiveType::Int32))
      Mismatch(class_, name, "is an enumeration without a value");
    value = inner->AsInt32();
  }
  // Subscribers are never saved; whatever a foreign stream holds here is not ours to build.
  void Event(std::string_view, std::string_view) override {}
  void Int32Array(std::string_view name, std::vector<int32_t>& values) override {
    const auto elements = Primitives(name, PrimitiveType::Int32);
    // The stream decides the length; whatever the vector held before is resized and overwritten.
    values.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) values[i] = elements[i].AsInt32();
  }
  void BoolArray(std::string_view name, std::vector<bool>& values) override {
    const auto elements = Primitives(name, PrimitiveType::Boolean);
    values.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) values[i] = elements[i].AsBool();
  }
  void Object(std::string_view name, SavedObject& object) override {
    // Fills the existing nested object in place, after checking that the stream holds one of the
    // same class.
    ReadObject(ClassObject(Get(name), object.ClassName(), class_, name), object);
  }
  void ObjectArray(std::string_view name, SavedSequence& array) override {
    const Value& v = Get(name);
    if (v.kind != Value::Kind::Object || v.object->kind != Object::Kind::Array)
      Mismatch(class_, name, "is not an array");
    const auto elements = v.object->elements;
    // Creates the elements first, because At(i) needs an object to fill. Previous content is
    // dropped, and an empty array leaves the sequence empty.
    array.Reset(elements.size());
    // Each slot of an array must hold an object of the element class, so a null slot throws. Spare
    // slots occur only in lists, where _size cuts them off.
    for (size_t i = 0; i < elements.size(); ++i)
      ReadObject(ClassObject(elements[i], array.ElementClass(), class_, name), array.At(i));
  }
  void ObjectList(std::string_view name, SavedSequence& list) override {
    // Just the used items come back: a list with 8 slots and a _size of 5 resets the sequence to 5
    // objects.
    const auto items = ListItems(Get(name), list.ElementClass(), class_, name);
    list.Reset(items.size());
    for (size_t i = 0; i < items.size(); ++i)
      ReadObject(ClassObject(items[i], list.ElementClass(), class_, name), list.At(i));
  }

 private:
  // Saved classes ask for their members in the order they were written: each is looked for where the one
  // before it ended.
  const Value& Get(std::string_view name) {
    const Value* v = source_.Find(name, next_);
    if (v == nullptr) Mismatch(class_, name, "is missing");
    // Turns the pointer back into an index, so a member found at index 3 makes the next search
    // start at 4. This relies on Find returning a pointer into source_.members.
    next_ = static_cast<size_t>(v - source_.members.data()) + 1;
    return *v;
  }
  std::span<const Value> Primitives(std::string_view name, PrimitiveType type) {
    const Value& v = Get(name);
    // The element type is checked once for the whole array, which lets the callers read elements
    // with AsInt32 or AsBool without testing each one.
    if (v.kind != Value::Kind::Object || v.object->kind != Object::Kind::Array ||
        v.object->elementType.binaryType != Nrbf::BinaryType::Primitive || v.object->elementType.primitive != type)
      Mismatch(class_, name, "is not an array of the expected primitive type");
    return v.object->elements;
  }

  const Nrbf::Object& source_;
  std::string_view class_;
  size_t next_ = 0;
};

// A mismatch can leave the target partly filled. Read then throws as well, and the unfinished
// record is destroyed with the rest.
void ReadObject(const Object& source, SavedObject& target) {
  GraphReadFields fields(source);
  target.Fields(fields);
}

}  // namespace

std::string SaveFormat::ListClassName(std::string_view elementClass) {
  // For "Game.Item" this gives "System.Collections.Generic.List`1[[Game.Item, " followed by the
  // library and "]]". IsListOf recognizes the same prefix and separator, so the two must change
  // together.
  return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ", " + std::string(kLibrary) + "]]";
}

// Follows the growth of a .NET List<T> filled one item at a time: 0 items need 0 slots, 1 to 4
// need 4, 5 need 8 and 9 need 16.
int32_t SaveFormat::ListCapacity(size_t count) {
  if (count == 0) return 0;
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<int32_t>(capacity);
}

std::string SaveFormat::Write(const std::vector<std::unique_ptr<ISavable>>& records) {
  Graph graph;
  GraphBuilder builder(graph);
  // The list is declared with kSavableClass as its element class, while each record is written
  // under its own class name, which Read later uses to recreate it.
  graph.root =
      builder.BuildList(kSavableClass, records.size(), [&](size_t i) { return builder.BuildObject(*records[i]); });
  return Nrbf::Writer::Write(graph);
}

std::vector<std::unique_ptr<ISavable>> SaveFormat::Read(std::string_view bytes, const RecordFactory& make) {
  // Stays alive to the end of the function, because items and the layouts used below point into
  // it.
  const Graph graph = Nrbf::Reader::Read(bytes);
  // The root belongs to no class or member, so "(root)" takes the place of both names in error
  // messages.
  const auto items = ListItems(Value::Of(graph.root), kSavableClass, "(root)", "(root)");
  std::vector<std::unique_ptr<ISavable>> records;
  records.reserve(items.size());
  for (const Value& item : items) {
    // ClassObject does not fit here, as it expects one class name and each record may have a
    // different one.
    if (item.kind != Value::Kind::Object || item.object->kind != Object::Kind::Class)
      throw SerializationError("The saved list holds something that is not a record.");
    const Nrbf::ClassLayout& layout = *item.object->layout;
    // The library is checked before the factory is asked, so a class of the same name from another
    // library counts as unknown.
    std::unique_ptr<ISavable> record = FromGameLibrary(layout) ? make(layout.name) : nullptr;
    // One unknown record fails the whole read instead of being skipped, so the caller never gets a
    // partial set.
    if (record == nullptr)
      throw SerializationError("Unknown class '" + std::string(layout.name) + "' in the save stream.");
    ReadObject(*item.object, *record);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace Quorvane::Data
