/*
 * Turns an object graph into a byte string by walking it from the root with a work queue. Writing
 * an object emits its record, and a reference met on the way gives its target an id and queues it,
 * until the loop in Run finds the queue used up. Strings and value types below the root skip the
 * queue and go inside the record that holds them. Ids, class metadata and library names are
 * remembered, so later records can refer to them by number.
 */
#include "data/nrbf/NrbfWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvane::Data::Nrbf {
namespace {

class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph) {}

  std::string Run() {
    if (graph_.root == nullptr) throw std::invalid_argument("nrbf: graph has no root");
    // Room for the whole stream up front: a record is a few dozen bytes at most.
    out_.resize(64 + graph_.ObjectCount() * 48);
    // The three tables get their full size here because Reference and WriteClass hold C++
    // references into ids_ and metadata_ while they work.
    ids_.assign(graph_.ObjectCount(), 0);
    queue_.reserve(graph_.ObjectCount());
    metadata_.assign(graph_.LayoutCount(), 0);
    strings_.reserve(16);
    // The counter starts at 1 and nothing has drawn from it yet, so the root gets id 1.
    const int32_t rootId = Reference(graph_.root);
    U8(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    // WriteObject appends to the queue while this loop runs, so the size is read again on every
    // pass. Each object is queued once, which also ends the walk on cyclic graphs.
    for (size_t next = 0; next < queue_.size(); ++next) WriteObject(*queue_[next], ids_[queue_[next]->index]);
    U8(RecordType::MessageEnd);
    // Room grows the buffer ahead of need, so the unused tail is cut off here.
    out_.resize(length_);
    return std::move(out_);
  }

 private:
  // `count` bytes at the end of the stream, to be filled in.
  char* Room(size_t count) {
    // Comparing with the space left avoids an overflowing sum. With 100 bytes held, 98 used and 4
    // wanted, 4 > 2 grows the buffer to 200.
    if (count > out_.size() - length_) out_.resize(std::max(out_.size() * 2, length_ + count));
    char* at = out_.data() + length_;
    length_ += count;
    // The pointer holds only until the next call, which may move the buffer.
    return at;
  }
  void U8(uint8_t v) { *Room(1) = static_cast<char>(v); }
  void U8(RecordType v) { U8(static_cast<uint8_t>(v)); }
  void U8(BinaryType v) { U8(static_cast<uint8_t>(v)); }
  void U8(PrimitiveType v) { U8(static_cast<uint8_t>(v)); }
  // Lowest byte first whatever the host's byte order: 300 in four bytes becomes 2C 01 00 00.
  void Bytes(uint64_t bits, int count) {
    char* at = Room(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) at[i] = static_cast<char>(bits >> (8 * i));
  }
  void I32(int32_t v) { Bytes(static_cast<uint32_t>(v), 4); }
  // The length goes first, seven bits per byte, with the high bit set while more follow: 300
  // becomes AC 02. The loop tests at its end so that an empty string still writes its single zero
  // byte.
  void String(std::string_view s) {
    uint32_t length = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = length & 0x7f;
      length >>= 7;
      U8(length ? (b | 0x80) : b);
    } while (length);
    if (!s.empty()) std::memcpy(Room(s.size()), s.data(), s.size());
  }

  int32_t NextId() { return nextId_++; }

  // The id of a referenced object, assigning one and queueing the object on first use.
  int32_t Reference(const Object* o) {
    if (o->index >= ids_.size()) throw std::invalid_argument("nrbf: a reference to an object of another graph");
    // Zero means no id yet, which works because the counter never hands out 0.
    int32_t& id = ids_[o->index];
    if (id != 0) return id;
    id = NextId();
    queue_.push_back(o);
    return id;
  }

  // A stream names a library or two: a list beats a map.
  int32_t* KnownLibrary(std::string_view name) {
    // The returned pointer is good only until Library appends another entry.
    for (auto& [known, id] : libraries_)
      if (known == name) return &id;
    return nullptr;
  }
  // Used in the middle of a record, where a library record can no longer be inserted, so an
  // undeclared name is an error here.
  int32_t LibraryId(std::string_view name) {
    const int32_t* id = KnownLibrary(name);
    if (id == nullptr) throw std::invalid_argument("nrbf: library used before it is declared");
    return *id;
  }

  int32_t Library(std::string_view name) {
    if (const int32_t* known = KnownLibrary(name)) return *known;
    const int32_t id = NextId();
    // Only a view of the name is kept, so the graph must stay alive and unchanged during the run.
    libraries_.emplace_back(name, id);
    U8(RecordType::BinaryLibrary);
    I32(id);
    String(name);
    return id;
  }

  // Covers each name that WriteClass and AdditionalInfo will look up through LibraryId, and so
  // must run before the class record's first byte.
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
    // Values are written without names or a count, so a mismatch would shift everything after it
    // in the stream.
    if (o.members.size() != layout.members.size())
      throw std::invalid_argument("nrbf: object of " + std::string(layout.name) + " has the wrong number of members");
    int32_t& metadataId = metadata_[layout.index];
    if (metadataId != 0) {
      U8(RecordType::ClassWithId);
      I32(id);
      I32(metadataId);
    } else {
      DeclareLibraries(layout);
      // Set before the member values, so that an object of the same layout nested inline in them
      // refers back here. For a value type this id is negative, and later records repeat it as it
      // is.
      metadataId = id;
      U8(layout.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      I32(id);
      String(layout.name);
      I32(static_cast<int32_t>(layout.members.size()));
      // Names, type codes and extra type data form three separate columns, all in layout order,
      // hence three loops.
      for (const Member& m : layout.members) String(m.name);
      for (const Member& m : layout.members) U8(m.type.binaryType);
      for (const Member& m : layout.members) AdditionalInfo(m.type);
      if (!layout.IsSystem()) I32(LibraryId(layout.library));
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
        I32(LibraryId(t.library));
        break;
      default:
        break;
    }
  }

  void MemberValue(const TypeSpec& type, const Value& v) {
    if (type.binaryType == BinaryType::Primitive) {
      // The type byte stands only in the metadata, so a value of another width would throw the
      // reader out of step.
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
        // The slot's declared type does not fix the primitive here, so the value carries its own
        // type byte.
        U8(RecordType::MemberPrimitiveTyped);
        U8(v.primitive);
        RawPrimitive(v);
        return;
      case Value::Kind::Object:
        break;
    }
    const Object& o = *v.object;
    if (o.kind == Object::Kind::String) {
      // Strings are matched by text, not by object. The 0 is a placeholder, replaced below before
      // the string is written.
      auto [it, added] = strings_.try_emplace(o.text, 0);
      if (!added) {
        U8(RecordType::MemberReference);
        I32(it->second);
        return;
      }
      it->second = NextId();
      WriteObject(o, it->second);
      return;
    }
    if (o.kind == Object::Kind::Class && o.valueType) {
      // Value types are written out at every use and never queued. They still use up a number from
      // the shared counter, stored negated.
      WriteClass(o, -NextId());
      return;
    }
    U8(RecordType::MemberReference);
    // Usually a forward reference: the target's own record follows when Run reaches it in the
    // queue.
    I32(Reference(&o));
  }

  // Takes the low bytes of bits, so a Single must have its bit pattern in the lower half. Decimal
  // travels as length-prefixed text and Char as UTF-8.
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
        if (v.object == nullptr || v.object->kind != Object::Kind::String)
          throw std::invalid_argument("nrbf: decimal without its text");
        String(v.object->text);
        break;
      case PrimitiveType::Char:
        Utf8(static_cast<uint32_t>(v.bits));
        break;
      default:
        throw std::invalid_argument("nrbf: value of a type that has no primitive form");
    }
  }

  // Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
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
      // Primitive elements are bare values, with no records between them, so null runs do not
      // apply and a null fails the check in MemberValue.
      for (const Value& e : o.elements) MemberValue(t, e);
      return;
    }
    if (t.binaryType == BinaryType::String || t.binaryType == BinaryType::Object) {
      U8(t.binaryType == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
      I32(id);
      I32(length);
    } else {
      // Must precede the record type byte, since AdditionalInfo below only looks the library up.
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

  // Folds neighbouring nulls into one record. Three nulls become the type byte and 03, while 300
  // need the wide form with a four-byte count, because one byte ends at 255.
  void Elements(std::span<const Value> elements) {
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
  std::string out_;  // its first length_ bytes are the stream so far
  size_t length_ = 0;
  int32_t nextId_ = 1;
  std::vector<const Object*> queue_;  // referenced objects in the order they are written
  std::vector<int32_t> ids_;          // by object index; 0 before the object is referenced
  std::vector<int32_t> metadata_;     // by layout index: the id of the class's first record, or 0
  std::vector<std::pair<std::string_view, int32_t>> libraries_;
  // Keyed by views into the graph's own texts; holds the id of the first string written with that
  // text.
  std::unordered_map<std::string_view, int32_t> strings_;
};

}  // namespace

// A fresh StreamWriter per call, since Run moves its buffer out and leaves its tables filled.
std::string Writer::Write(const Graph& graph) { return StreamWriter(graph).Run(); }

}  // namespace Quorvane::Data::Nrbf
