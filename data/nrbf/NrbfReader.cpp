/*
 * Turns the bytes of a binary serialization stream into a Graph, or throws SerializationError with
 * the byte offset. Run checks the header, then reads records until the end marker; ReadClass and
 * ReadArray come back through ReadValue for nested records. Objects, class layouts and libraries
 * go into tables by id as they are met. Layouts and libraries must be defined before use, while
 * references between objects are queued and filled in after the last record.
 */
#include "data/nrbf/NrbfReader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Quorvane::Data::Nrbf {
namespace {

// What the stream defines under each id. A writer numbers from 1 up, a record or more per id, so ids up to
// a share of the stream's length (value types count down from -1) go in a flat table of bounded size;
// whatever else a large or damaged stream claims goes in a map.
template <class T>
class IdTable {
 public:
  // For 1000 bytes the limit is 1000 / 8 + 16 = 141, so the flat table has 283 slots for ids -141
  // to 141; the cap of 8192 keeps it at 16385 slots however long the stream is.
  explicit IdTable(size_t streamBytes) : limit_(static_cast<int64_t>(std::min<size_t>(streamBytes / 8 + 16, 8192))) {
    dense_.resize(static_cast<size_t>(2 * limit_ + 1));
  }
  // False when the id is taken.
  bool Add(int32_t id, T value) {
    if (const size_t at = Slot(id); at < dense_.size()) {
      // An empty value marks a free slot, so T{} must not be added as a value: ReadLibrary refuses
      // empty names before they get here, and the object and layout pointers added are not null.
      if (dense_[at] != T{}) return false;
      dense_[at] = value;
      return true;
    }
    return sparse_.emplace(id, value).second;
  }
  // The value under the id, or a null value.
  T Find(int32_t id) const {
    if (const size_t at = Slot(id); at < dense_.size()) return dense_[at];
    auto it = sparse_.find(id);
    return it == sparse_.end() ? T{} : it->second;
  }

 private:
  // The id's place in the flat table, or a place past its end.
  size_t Slot(int32_t id) const {
    // With a limit of 141, id -141 lands in slot 0 and id 142 in slot 283, one past the end, which
    // sends it to the map. The sum is 64-bit because an id near the int32_t maximum would
    // overflow.
    const int64_t at = static_cast<int64_t>(id) + limit_;
    return at < 0 ? dense_.size() : static_cast<size_t>(at);
  }
  int64_t limit_;
  std::vector<T> dense_;
  std::unordered_map<int32_t, T> sparse_;
};

class StreamReader {
 public:
  // Reads the graph's own copy of the bytes, so the graph keeps names and texts as they are.
  explicit StreamReader(std::string_view bytes)
      : bytes_(graph_.Adopt(bytes)), objects_(bytes.size()), layouts_(bytes.size()), libraries_(bytes.size()) {}

  Graph Run() {
    pending_.reserve(bytes_.size() / 16);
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
    graph_.root = objects_.Find(rootId);
    if (graph_.root == nullptr) Fail("the root object " + std::to_string(rootId) + " is missing");
    // The move hands over the buffers themselves, so views into the adopted stream and pointers to
    // objects remain valid in the caller's graph.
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
    // Compared with what is left rather than by adding to pos_, so a huge count cannot wrap round;
    // pos_ moves only after this check and never passes the end.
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
    // A member count of 1000 with 40 bytes left fails here, before a list of 1000 members is
    // allocated. A minBytes of 0 turns this test off.
    if (minBytes > 0 && static_cast<uint64_t>(count) * minBytes > Remaining())
      Fail(std::string(what) + " " + std::to_string(count) + " exceeds the bytes left");
    return static_cast<size_t>(count);
  }

  // A view into the stream: kept by the graph where it outlives the read.
  std::string_view String() {
    uint32_t length = 0;
    // Seven bits a byte, lowest group first, the top bit meaning that another byte follows: AC 02
    // gives 44 + 2 x 128 = 300.
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail("string length prefix longer than five bytes");
      const uint8_t b = U8();
      // The fifth byte may add four bits; the mask refuses the three above, which the shift would
      // push out of the 32-bit length.
      if (shift == 28 && (b & 0x70)) Fail("string length beyond 2^31");
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    Need(length);
    const std::string_view s = bytes_.substr(pos_, length);
    pos_ += length;
    return s;
  }

  void Register(Object* o, size_t at) {
    if (o->id == 0) FailAt(at, "object id 0");
    if (!objects_.Add(o->id, o)) FailAt(at, "object id " + std::to_string(o->id) + " defined twice");
  }

  void ReadLibrary() {
    const size_t at = pos_;
    const int32_t id = I32();
    const std::string_view name = String();
    if (name.empty()) FailAt(at, "library without a name");
    if (!libraries_.Add(id, name)) FailAt(at, "library id " + std::to_string(id) + " defined twice");
  }

  std::string_view LibraryName(int32_t id) {
    const std::string_view name = libraries_.Find(id);
    if (name.empty()) Fail("library id " + std::to_string(id) + " used before it is defined");
    return name;
  }

  // A record standing as a value: a member, an array element, or a top-level object.
  Value ReadObjectRecord(RecordType type, size_t at, int depth) {
    // Nested records recurse through here on the call stack, one level deeper each time, so this
    // test bounds the stack a stream can use up.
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
        Object* s = graph_.NewObject(Object::Kind::String);
        s->id = I32();
        s->text = String();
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
          // A run of 0 would look to the caller like a value that was set, and a negative one
          // would become a huge size_t.
          if (run < 1) FailAt(at, "empty run of nulls");
          out = Value::Null();
          return static_cast<size_t>(run);
        }
        case RecordType::MemberReference: {
          const int32_t id = I32();
          out = Value::Null();
          // The target may come later in the stream, so even a reference to an object already read
          // waits here; the slot stays null until ResolveReferences.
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

  // The bits are kept raw and zero-extended: an Int16 of -1 is stored as 65535, and floating-point
  // types as their IEEE pattern. Narrow to the type before reading the sign, as Value::AsInt32
  // does.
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
        // A decimal is text in the stream. Its string object keeps id 0 and is not registered, so
        // no reference can reach it.
        v.object = graph_.NewString(String());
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
    // The shifted mask leaves the lead byte's payload: 1F, 0F or 07 for one, two or three more
    // bytes. C3 A9 gives 3 x 64 + 41 = 233.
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
        // Refused with the declaration, since an empty array would never reach ReadPrimitive,
        // where a bad type would otherwise fail.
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
    Object* o = graph_.NewObject(Object::Kind::Class);
    o->id = I32();
    if (type == RecordType::ClassWithId) {
      const int32_t metadataId = I32();
      // The metadata id is the id of an earlier object whose record carried the layout: if object
      // 2 brought it, object 5 can name 2 and share it. It cannot point forward, because the
      // members that follow cannot be read without it.
      o->layout = layouts_.Find(metadataId);
      if (o->layout == nullptr) FailAt(at, "class metadata " + std::to_string(metadataId) + " is not defined");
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
        const std::string_view kinds = bytes_.substr(pos_, count);  // one byte a member, then their details
        pos_ += count;
        for (size_t i = 0; i < count; ++i)
          layout.members[i].type = ReadAdditionalInfo(static_cast<BinaryType>(kinds[i]));
      }
      // The library id stands after the type details, so it is read here and not with the name.
      // System classes have none and keep the empty library that IsSystem tests.
      if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
        layout.library = LibraryName(I32());
      o->layout = graph_.AddLayout(std::move(layout));
      if (!layouts_.Add(o->id, o->layout)) FailAt(at, "class metadata id " + std::to_string(o->id) + " defined twice");
    }
    o->valueType = o->id < 0;
    Register(o, at);
    Object* obj = o;

    // Nested records add layouts and values while this reference and the member span are in use;
    // both live in chunks that do not move.
    const ClassLayout& layout = *obj->layout;
    obj->members = graph_.NewValues(layout.members.size());
    for (size_t i = 0; i < layout.members.size(); ++i) {
      const TypeSpec& t = layout.members[i].type;
      // A member declared primitive is bare bytes with no record type in front. Everything else
      // starts with one, including each member of a layout without type information.
      if (layout.hasMemberTypes && t.binaryType == BinaryType::Primitive) {
        obj->members[i] = ReadPrimitive(t.primitive);
      } else if (ReadValue(obj, false, i, obj->members[i], depth) > 1) {
        Fail("a run of nulls as a member");
      }
    }
    return obj;
  }

  Object* ReadArray(RecordType type, size_t at, int depth) {
    Object* o = graph_.NewObject(Object::Kind::Array);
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
    // A primitive element takes at least one byte, so the length is held against the bytes left.
    // Other elements may be nulls, and one five-byte run record can cover thousands of them, so
    // only the budget below limits these.
    const size_t count = Count(length, primitive ? 1 : 0, "array length");
    // Shared by the arrays of the whole stream and drawn before NewValues, so many small arrays
    // cannot add up past the limit and a refused one allocates no slots.
    elementBudget_ -= static_cast<int64_t>(count);
    if (elementBudget_ < 0) FailAt(at, "arrays hold more elements than a save can");

    Register(o, at);
    Object* array = o;
    array->elements = graph_.NewValues(count);
    for (size_t i = 0; i < count;) {
      if (primitive) {
        array->elements[i++] = ReadPrimitive(array->elementType.primitive);
        continue;
      }
      const size_t nulls = ReadValue(array, true, i, array->elements[i], depth);
      if (nulls > count - i) Fail("a run of nulls past the end of its array");
      // The rest of a run is skipped, as NewValues made those slots null: in an array of 5, a
      // string at 0 and a run of 3 move i from 1 to 4, leaving one value to read.
      i += nulls ? nulls : 1;
    }
    return array;
  }

  void ResolveReferences() {
    for (const Pending& p : pending_) {
      Object* target = objects_.Find(p.id);
      if (target == nullptr) Fail("reference to object " + std::to_string(p.id) + ", which is never defined");
      Value& slot = p.element ? p.owner->elements[p.index] : p.owner->members[p.index];
      slot = Value::Of(target);
    }
  }

  // Declared before bytes_ because members are initialized in this order and bytes_ is a view of
  // the copy that graph_ adopts.
  Graph graph_;
  std::string_view bytes_;
  size_t pos_ = 0;
  IdTable<Object*> objects_;
  IdTable<const ClassLayout*> layouts_;
  IdTable<std::string_view> libraries_;
  std::vector<Pending> pending_;
  int64_t elementBudget_ = Reader::kMaxArrayElements;
};

}  // namespace

// The graph holds its own copy of the input, so the caller may free bytes once this returns.
Graph Reader::Read(std::string_view bytes) { return StreamReader(bytes).Run(); }

}  // namespace Quorvane::Data::Nrbf
