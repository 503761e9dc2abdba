#include "data/nrbf/NrbfReader.h"

#include <unordered_map>

namespace Quorvane::Data::Nrbf {
namespace {

class StreamReader {
 public:
  // A record takes a dozen bytes or more: room for every object's id up front, so the table never grows.
  explicit StreamReader(std::string_view bytes) : bytes_(bytes) { objects_.reserve(bytes.size() / 12 + 8); }

  Graph Run() {
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail("the stream does not start with a serialization header");
    const int32_t rootId = I32();
    I32();  // header id: unused by graphs of objects
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != 1 || minor != 0)
      Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      const size_t at = pos_;
      const auto type = static_cast<RecordType>(U8());
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      Value v = ReadObjectRecord(type, at, 0);
      if (v.kind != Value::Kind::Object || v.object->id <= 0)
        FailAt(at, "record type " + std::to_string(static_cast<int>(type)) + " cannot stand at the top level");
    }
    ResolveReferences();
    auto root = objects_.find(rootId);
    if (root == objects_.end()) Fail("the root object " + std::to_string(rootId) + " is missing");
    graph_.root = root->second;
    return std::move(graph_);
  }

 private:
  struct Pending {
    Object* owner;
    bool element;
    size_t index;
    int32_t id;
  };

  [[noreturn]] void FailAt(size_t at, const std::string& what) const {
    throw SerializationError("Unreadable save stream at byte " + std::to_string(at) + ": " + what + ".");
  }
  [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }

  size_t Remaining() const { return bytes_.size() - pos_; }
  void Need(size_t count) {
    if (count > Remaining())
      Fail("the stream ends early (" + std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) +
           " left)");
  }
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  uint64_t Bytes(int count) {
    Need(static_cast<size_t>(count));
    uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[pos_++])) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4))); }

  // A count that must be non-negative and, at `minBytes` each, fit in what remains.
  size_t Count(int32_t count, size_t minBytes, const char* what) {
    if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count));
    if (minBytes > 0 && static_cast<uint64_t>(count) * minBytes > Remaining())
      Fail(std::string(what) + " " + std::to_string(count) + " exceeds the bytes left");
    return static_cast<size_t>(count);
  }

  std::string String() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length prefix longer than five bytes");
      const uint8_t b = U8();
      if (shift == 28 && (b & 0x70)) Fail("string length beyond 2^31");
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    Need(length);
    std::string s(bytes_.substr(pos_, length));
    pos_ += length;
    return s;
  }

  void Register(Object* o, size_t at) {
    if (o->id == 0) FailAt(at, "object id 0");
    if (!objects_.emplace(o->id, o).second) FailAt(at, "object id " + std::to_string(o->id) + " defined twice");
  }

  void ReadLibrary() {
    const size_t at = pos_;
    const int32_t id = I32();
    std::string name = String();
    if (!libraries_.emplace(id, std::move(name)).second)
      FailAt(at, "library id " + std::to_string(id) + " defined twice");
  }

  const std::string& LibraryName(int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail("library id " + std::to_string(id) + " used before it is defined");
    return it->second;
  }

  // A record standing as a value: a member, an array element, or a top-level object.
  Value ReadObjectRecord(RecordType type, size_t at, int depth) {
    if (depth > Reader::kMaxDepth) FailAt(at, "records nested too deeply");
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return Value::Of(ReadClass(type, at, depth));
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return Value::Of(ReadArray(type, at, depth));
      case RecordType::BinaryObjectString: {
        auto o = std::make_unique<Object>();
        o->kind = Object::Kind::String;
        o->id = I32();
        o->text = String();
        Object* s = graph_.Add(std::move(o));
        Register(s, at);
        return Value::Of(s);
      }
      default:
        FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(type)));
    }
  }

  // A value in a position that holds a record: a member that is not a primitive, or an array element.
  // Returns the number of nulls for a null run (1 for a single null), else 0 with `out` set.
  size_t ReadValue(Object* owner, bool element, size_t index, Value& out, int depth) {
    for (;;) {
      const size_t at = pos_;
      const auto type = static_cast<RecordType>(U8());
      switch (type) {
        case RecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case RecordType::ObjectNull:
          out = Value::Null();
          return 1;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!element) FailAt(at, "a run of nulls outside an array");
          const int32_t run = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
          if (run < 1) FailAt(at, "empty run of nulls");
          out = Value::Null();
          return static_cast<size_t>(run);
        }
        case RecordType::MemberReference: {
          const int32_t id = I32();
          out = Value::Null();
          pending_.push_back({owner, element, index, id});
          return 0;
        }
        case RecordType::MemberPrimitiveTyped: {
          const auto p = static_cast<PrimitiveType>(U8());
          out = ReadPrimitive(p);
          return 0;
        }
        default:
          out = ReadObjectRecord(type, at, depth + 1);
          return 0;
      }
    }
  }

  Value ReadPrimitive(PrimitiveType p) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = p;
    switch (p) {
      case PrimitiveType::Boolean: {
        const uint8_t b = U8();
        if (b > 1) Fail("boolean value " + std::to_string(b));
        v.bits = b;
        break;
      }
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        v.bits = Bytes(1);
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        v.bits = Bytes(2);
        break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        v.bits = Bytes(4);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        v.bits = Bytes(8);
        break;
      case PrimitiveType::Decimal:
        v.text = String();
        break;
      case PrimitiveType::Char:
        v.bits = Utf8Char();
        break;
      default:
        Fail("primitive type " + std::to_string(static_cast<int>(p)) + " is not a value type");
    }
    return v;
  }

  uint32_t Utf8Char() {
    const uint8_t lead = U8();
    int more = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
    if (more < 0) Fail("invalid UTF-8 character");
    uint32_t c = more == 0 ? lead : lead & (0x3f >> more);
    for (int i = 0; i < more; ++i) {
      const uint8_t b = U8();
      if ((b & 0xc0) != 0x80) Fail("invalid UTF-8 character");
      c = (c << 6) | (b & 0x3f);
    }
    return c;
  }

  TypeSpec ReadAdditionalInfo(BinaryType t) {
    TypeSpec desc;
    desc.binaryType = t;
    switch (t) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        desc.primitive = static_cast<PrimitiveType>(U8());
        if (desc.primitive == PrimitiveType::None || desc.primitive == PrimitiveType::Null ||
            desc.primitive == PrimitiveType::String || desc.primitive == static_cast<PrimitiveType>(4) ||
            static_cast<uint8_t>(desc.primitive) > static_cast<uint8_t>(PrimitiveType::String))
          Fail("invalid primitive type " + std::to_string(static_cast<int>(desc.primitive)));
        break;
      }
      case BinaryType::SystemClass:
        desc.className = String();
        break;
      case BinaryType::Class:
        desc.className = String();
        desc.library = LibraryName(I32());
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
      default:
        Fail("invalid member type " + std::to_string(static_cast<int>(t)));
    }
    return desc;
  }

  Object* ReadClass(RecordType type, size_t at, int depth) {
    auto o = std::make_unique<Object>();
    o->kind = Object::Kind::Class;
    o->id = I32();
    if (type == RecordType::ClassWithId) {
      const int32_t metadataId = I32();
      auto it = layouts_.find(metadataId);
      if (it == layouts_.end()) FailAt(at, "class metadata " + std::to_string(metadataId) + " is not defined");
      o->layout = it->second;
    } else {
      ClassLayout layout;
      layout.name = String();
      const size_t count = Count(I32(), 1, "member count");
      layout.members.resize(count);
      for (Member& m : layout.members) m.name = String();
      const bool typed =
          type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
      layout.hasMemberTypes = typed;
      if (typed) {
        Need(count);
        std::vector<BinaryType> kinds(count);
        for (BinaryType& k : kinds) k = static_cast<BinaryType>(U8());
        for (size_t i = 0; i < count; ++i) layout.members[i].type = ReadAdditionalInfo(kinds[i]);
      }
      if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
        layout.library = LibraryName(I32());
      o->layout = graph_.AddLayout(std::move(layout));
      if (layouts_.count(o->id)) FailAt(at, "class metadata id " + std::to_string(o->id) + " defined twice");
      layouts_.emplace(o->id, o->layout);
    }
    o->valueType = o->id < 0;
    Object* obj = graph_.Add(std::move(o));
    Register(obj, at);

    const ClassLayout& layout = *obj->layout;
    obj->members.resize(layout.members.size());
    for (size_t i = 0; i < layout.members.size(); ++i) {
      const TypeSpec& t = layout.members[i].type;
      if (layout.hasMemberTypes && t.binaryType == BinaryType::Primitive) {
        obj->members[i] = ReadPrimitive(t.primitive);
      } else if (ReadValue(obj, false, i, obj->members[i], depth) > 1) {
        Fail("a run of nulls as a member");
      }
    }
    return obj;
  }

  Object* ReadArray(RecordType type, size_t at, int depth) {
    auto o = std::make_unique<Object>();
    o->kind = Object::Kind::Array;
    o->id = I32();
    int32_t length = 0;
    switch (type) {
      case RecordType::BinaryArray: {
        const uint8_t shape = U8();
        const int32_t rank = I32();
        // Single (0), jagged (1) and single with bounds (3) hold one dimension; rectangular arrays never
        // occur in a save graph.
        if ((shape != 0 && shape != 1 && shape != 3) || rank != 1)
          FailAt(at, "array of shape " + std::to_string(shape) + " and rank " + std::to_string(rank));
        length = I32();
        if (shape == 3 && I32() != 0) FailAt(at, "array with a lower bound other than 0");
        o->elementType = ReadAdditionalInfo(static_cast<BinaryType>(U8()));
        break;
      }
      case RecordType::ArraySinglePrimitive:
        length = I32();
        o->elementType = ReadAdditionalInfo(BinaryType::Primitive);
        break;
      case RecordType::ArraySingleObject:
        length = I32();
        o->elementType.binaryType = BinaryType::Object;
        break;
      default:
        length = I32();
        o->elementType.binaryType = BinaryType::String;
        break;
    }
    const bool primitive = o->elementType.binaryType == BinaryType::Primitive;
    const size_t count = Count(length, primitive ? 1 : 0, "array length");
    elementBudget_ -= static_cast<int64_t>(count);
    if (elementBudget_ < 0) FailAt(at, "arrays hold more elements than a save can");

    Object* array = graph_.Add(std::move(o));
    Register(array, at);
    array->elements.resize(count);
    for (size_t i = 0; i < count;) {
      if (primitive) {
        array->elements[i++] = ReadPrimitive(array->elementType.primitive);
        continue;
      }
      const size_t nulls = ReadValue(array, true, i, array->elements[i], depth);
      if (nulls > count - i) Fail("a run of nulls past the end of its array");
      i += nulls ? nulls : 1;
    }
    return array;
  }

  void ResolveReferences() {
    for (const Pending& p : pending_) {
      auto it = objects_.find(p.id);
      if (it == objects_.end()) Fail("reference to object " + std::to_string(p.id) + ", which is never defined");
      Value& slot = p.element ? p.owner->elements[p.index] : p.owner->members[p.index];
      slot = Value::Of(it->second);
    }
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  Graph graph_;
  std::unordered_map<int32_t, Object*> objects_;
  std::unordered_map<int32_t, const ClassLayout*> layouts_;
  std::unordered_map<int32_t, std::string> libraries_;
  std::vector<Pending> pending_;
  int64_t elementBudget_ = Reader::kMaxArrayElements;
};

}  // namespace

Graph Reader::Read(std::string_view bytes) { return StreamReader(bytes).Run(); }

}  // namespace Quorvane::Data::Nrbf
