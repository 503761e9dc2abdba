#include "data/nrbf/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace Quorvane::Data::Nrbf {
namespace {

class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph) {}

  std::string Run() {
    if (graph_.root == nullptr) throw std::invalid_argument("nrbf: graph has no root");
    // Room for the whole stream and every object's id up front: a record is a few dozen bytes at most.
    out_.reserve(64 + graph_.ObjectCount() * 48);
    ids_.reserve(graph_.ObjectCount());
    const int32_t rootId = Reference(graph_.root);
    U8(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    while (!queue_.empty()) {
      const Object* next = queue_.front();
      queue_.pop_front();
      WriteObject(*next, ids_.at(next));
    }
    U8(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U8(RecordType v) { U8(static_cast<uint8_t>(v)); }
  void U8(BinaryType v) { U8(static_cast<uint8_t>(v)); }
  void U8(PrimitiveType v) { U8(static_cast<uint8_t>(v)); }
  void Bytes(uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }
  void String(std::string_view s) {
    uint32_t length = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = length & 0x7f;
      length >>= 7;
      U8(length ? (b | 0x80) : b);
    } while (length);
    out_.append(s);
  }

  int32_t NextId() { return nextId_++; }

  // The id of a referenced object, assigning one and queueing the object on first use.
  int32_t Reference(const Object* o) {
    auto it = ids_.find(o);
    if (it != ids_.end()) return it->second;
    const int32_t id = NextId();
    ids_.emplace(o, id);
    queue_.push_back(o);
    return id;
  }

  int32_t Library(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    const int32_t id = NextId();
    libraries_.emplace(name, id);
    U8(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    return id;
  }

  void DeclareLibraries(const ClassLayout& layout) {
    if (!layout.IsSystem()) Library(layout.library);
    for (const Member& m : layout.members)
      if (m.type.binaryType == BinaryType::Class) Library(m.type.library);
  }

  void WriteObject(const Object& o, int32_t id) {
    switch (o.kind) {
      case Object::Kind::Class:
        WriteClass(o, id);
        break;
      case Object::Kind::Array:
        WriteArray(o, id);
        break;
      case Object::Kind::String:
        U8(RecordType::BinaryObjectString);
        I32(id);
        String(o.text);
        break;
    }
  }

  void WriteClass(const Object& o, int32_t id) {
    const ClassLayout& layout = *o.layout;
    if (o.members.size() != layout.members.size())
      throw std::invalid_argument("nrbf: object of " + layout.name + " has the wrong number of members");
    auto known = metadata_.find(&layout);
    if (known != metadata_.end()) {
      U8(RecordType::ClassWithId);
      I32(id);
      I32(known->second);
    } else {
      DeclareLibraries(layout);
      metadata_.emplace(&layout, id);
      U8(layout.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      I32(id);
      String(layout.name);
      I32(static_cast<int32_t>(layout.members.size()));
      for (const Member& m : layout.members) String(m.name);
      for (const Member& m : layout.members) U8(m.type.binaryType);
      for (const Member& m : layout.members) AdditionalInfo(m.type);
      if (!layout.IsSystem()) I32(libraries_.at(layout.library));
    }
    for (size_t i = 0; i < layout.members.size(); ++i) MemberValue(layout.members[i].type, o.members[i]);
  }

  void AdditionalInfo(const TypeSpec& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        U8(t.primitive);
        break;
      case BinaryType::SystemClass:
        String(t.className);
        break;
      case BinaryType::Class:
        String(t.className);
        I32(libraries_.at(t.library));
        break;
      default:
        break;
    }
  }

  void MemberValue(const TypeSpec& type, const Value& v) {
    if (type.binaryType == BinaryType::Primitive) {
      if (!v.Is(type.primitive)) throw std::invalid_argument("nrbf: primitive member holds another type");
      RawPrimitive(v);
      return;
    }
    RecordValue(v);
  }

  // A value that stands as a record of its own: null, a string, an inline value type or a reference.
  void RecordValue(const Value& v) {
    switch (v.kind) {
      case Value::Kind::Null:
        U8(RecordType::ObjectNull);
        return;
      case Value::Kind::Primitive:
        U8(RecordType::MemberPrimitiveTyped);
        U8(v.primitive);
        RawPrimitive(v);
        return;
      case Value::Kind::Object:
        break;
    }
    const Object& o = *v.object;
    if (o.kind == Object::Kind::String) {
      auto it = strings_.find(o.text);
      if (it != strings_.end()) {
        U8(RecordType::MemberReference);
        I32(it->second);
        return;
      }
      const int32_t id = NextId();
      strings_.emplace(o.text, id);
      WriteObject(o, id);
      return;
    }
    if (o.kind == Object::Kind::Class && o.valueType) {
      WriteClass(o, -NextId());
      return;
    }
    U8(RecordType::MemberReference);
    I32(Reference(&o));
  }

  void RawPrimitive(const Value& v) {
    switch (v.primitive) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        Bytes(v.bits, 1);
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        Bytes(v.bits, 2);
        break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        Bytes(v.bits, 4);
        break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        Bytes(v.bits, 8);
        break;
      case PrimitiveType::Decimal:
        String(v.text);
        break;
      case PrimitiveType::Char:
        Utf8(static_cast<uint32_t>(v.bits));
        break;
      default:
        throw std::invalid_argument("nrbf: value of a type that has no primitive form");
    }
  }

  void Utf8(uint32_t c) {
    if (c < 0x80) {
      U8(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      U8(static_cast<uint8_t>(0xc0 | (c >> 6)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      U8(static_cast<uint8_t>(0xe0 | (c >> 12)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3f)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3f)));
    } else {
      U8(static_cast<uint8_t>(0xf0 | (c >> 18)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3f)));
      U8(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3f)));
      U8(static_cast<uint8_t>(0x80 | (c & 0x3f)));
    }
  }

  void WriteArray(const Object& o, int32_t id) {
    const TypeSpec& t = o.elementType;
    const int32_t length = static_cast<int32_t>(o.elements.size());
    if (t.binaryType == BinaryType::Primitive) {
      U8(RecordType::ArraySinglePrimitive);
      I32(id);
      I32(length);
      U8(t.primitive);
      for (const Value& e : o.elements) MemberValue(t, e);
      return;
    }
    if (t.binaryType == BinaryType::String || t.binaryType == BinaryType::Object) {
      U8(t.binaryType == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
      I32(id);
      I32(length);
    } else {
      if (t.binaryType == BinaryType::Class) Library(t.library);
      U8(RecordType::BinaryArray);
      I32(id);
      U8(0);  // single dimension
      I32(1);
      I32(length);
      U8(t.binaryType);
      AdditionalInfo(t);
    }
    Elements(o.elements);
  }

  void Elements(const std::vector<Value>& elements) {
    for (size_t i = 0; i < elements.size();) {
      if (!elements[i].IsNull()) {
        RecordValue(elements[i++]);
        continue;
      }
      size_t run = 0;
      while (i < elements.size() && elements[i].IsNull()) ++run, ++i;
      if (run == 1) {
        U8(RecordType::ObjectNull);
      } else if (run < 256) {
        U8(RecordType::ObjectNullMultiple256);
        U8(static_cast<uint8_t>(run));
      } else {
        U8(RecordType::ObjectNullMultiple);
        I32(static_cast<int32_t>(run));
      }
    }
  }

  const Graph& graph_;
  std::string out_;
  int32_t nextId_ = 1;
  std::deque<const Object*> queue_;
  std::unordered_map<const Object*, int32_t> ids_;
  std::map<std::string, int32_t, std::less<>> libraries_;
  std::map<std::string, int32_t, std::less<>> strings_;
  std::unordered_map<const ClassLayout*, int32_t> metadata_;
};

}  // namespace

std::string Writer::Write(const Graph& graph) { return StreamWriter(graph).Run(); }

}  // namespace Quorvane::Data::Nrbf
