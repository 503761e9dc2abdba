/*
 * Tests the NRBF writer and reader against each other and against streams built by hand.
 * SampleGraph goes through Writer::Write and back through Reader::Read to show that values, shared
 * objects and null runs survive. Bytes assembles records the writer may not produce, both valid
 * ones and ones that break a rule. The last tests cut and damage good streams and expect either a
 * graph or a SerializationError, with no other exception getting out.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/nrbf/NrbfGraph.h"
#include "data/nrbf/NrbfReader.h"
#include "data/nrbf/NrbfWriter.h"

using namespace Quorvane::Data::Nrbf;

namespace {

const std::string kLib = "Lib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Little-endian byte builder for hand-made streams.
struct Bytes {
  std::string s;
  Bytes& U8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  // Goes through unsigned so that the shifts are well defined for negatives: -1 becomes ff ff ff
  // ff, and 300 becomes 2c 01 00 00.
  Bytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<int>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  // Writes the length as a single byte, which is valid only up to 127; from 128 on the format
  // needs a continuation byte.
  Bytes& Str(const std::string& v) {
    U8(static_cast<int>(v.size()));
    s += v;
    return *this;
  }
  // Record type 0, the root id, a header id of -1, then version 1.0: 17 bytes in all.
  Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
};

// A graph with what the save stream uses: a repeated class, a repeated string, an inline value type,
// primitive arrays, a reference array with null runs of 1, 3 and 300.
Graph SampleGraph() {
  Graph g;
  const ClassLayout* box = g.Layout("Kind", kLib, {{"value__", TypeSpec::Primitive(PrimitiveType::Int32)}});
  const ClassLayout* item = g.Layout("Item", kLib,
                                     {{"name", TypeSpec::String()},
                                      {"count", TypeSpec::Primitive(PrimitiveType::Int32)},
                                      {"kind", TypeSpec::Class("Kind", kLib)},
                                      {"flags", TypeSpec::PrimitiveArray(PrimitiveType::Boolean)}});
  // makeItem(2, false) gives count 2, a kind holding 20 and flags {false, true}. The final true
  // passed to NewClass makes the kind an inline value type.
  auto makeItem = [&](int n, bool flag) {
    return g.NewClass(
        item,
        {Value::Of(g.NewString("same")), Value::Int32(n), Value::Of(g.NewClass(box, {Value::Int32(n * 10)}, true)),
         Value::Of(g.NewArray(TypeSpec::Primitive(PrimitiveType::Boolean), {Value::Bool(flag), Value::Bool(!flag)}))});
  };
  std::vector<Value> slots{Value::Of(makeItem(1, true)), Value::Null(), Value::Of(makeItem(2, false))};
  // The new slots are default Values, which are nulls. Items end up at 0, 2 and 6, with nulls at
  // 1, 3 to 5 and 7 to 306.
  slots.resize(6);  // a run of 3
  slots.push_back(Value::Of(makeItem(3, true)));
  slots.resize(307);  // a run of 300
  const ClassLayout* root = g.Layout("Root", kLib, {{"items", TypeSpec::Class("Item[]", kLib)}});
  g.root = g.NewClass(root, {Value::Of(g.NewArray(TypeSpec::Class("Item", kLib), std::move(slots)))});
  return g;
}

// Resumes one character after each hit, so overlapping matches count too.
size_t CountOf(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(NrbfWriter, writes_each_string_class_and_library_once_and_encodes_null_runs_by_length) {
  const std::string bytes = Writer::Write(SampleGraph());
  EXPECT_EQ(CountOf(bytes, "same"), 1u);
  EXPECT_EQ(CountOf(bytes, kLib), 1u);
  EXPECT_EQ(CountOf(bytes, "count"), 1u);  // Item's metadata once; later items are ClassWithId
  EXPECT_EQ(CountOf(bytes, "value__"), 1u);
  // The explicit lengths matter for these needles: the one for 300 contains zero bytes, at which a
  // plain C string would end. 300 is 0x12c, stored low byte first.
  EXPECT_NE(bytes.find(std::string("\x0d\x03", 2)), std::string::npos);              // ObjectNullMultiple256
  EXPECT_NE(bytes.find(std::string("\x0e\x2c\x01\x00\x00", 5)), std::string::npos);  // ObjectNullMultiple 300
  EXPECT_EQ(bytes.back(), static_cast<char>(RecordType::MessageEnd));
}

TEST(NrbfReader, reads_back_what_the_writer_wrote) {
  const Graph g = Reader::Read(Writer::Write(SampleGraph()));
  ASSERT_NE(g.root, nullptr);
  const Value* items = g.root->Find("items");
  // An ASSERT, since the lines below dereference the pointer and a mere EXPECT would carry on into
  // a null.
  ASSERT_TRUE(items && items->object);
  const auto& slots = items->object->elements;
  ASSERT_EQ(slots.size(), 307u);
  EXPECT_TRUE(slots[1].IsNull());
  EXPECT_TRUE(slots[306].IsNull());
  int found = 0;
  // found runs 1, 2, 3 alongside slots 0, 2, 6 and equals the n given to makeItem, so slot 6 must
  // hold count 3 and kind 30. Only the second item was made with a false first flag.
  for (size_t i : {0u, 2u, 6u}) {
    const Object& item = *slots[i].object;
    ++found;
    EXPECT_EQ(item.layout->name, "Item");
    EXPECT_EQ(item.Find("name")->object->text, "same");
    EXPECT_EQ(item.Find("count")->AsInt32(), found);
    EXPECT_EQ(item.Find("kind")->object->Find("value__")->AsInt32(), found * 10);
    EXPECT_LT(item.Find("kind")->object->id, 0);  // value types carry negative ids
    EXPECT_EQ(item.Find("flags")->object->elements[0].AsBool(), found != 2);
  }
  // The repeated string is one object, referenced from every item.
  EXPECT_EQ(slots[0].object->Find("name")->object, slots[6].object->Find("name")->object);
}

TEST(NrbfReader, accepts_untyped_members_forward_references_and_inline_libraries) {
  // Root (untyped members) refers to a string and an object that both come after it; a value type in a
  // member position has its library declared inline, just before it.
  Bytes b;
  b.Header(1);
  b.U8(12).I32(2).Str("First");
  // This record names its four members but gives no types, so each value has to arrive as a record
  // of its own. The closing 2 is the id of the library declared just before.
  b.U8(3).I32(1).Str("Holder").I32(4).Str("a").Str("s").Str("o").Str("e").I32(2);  // ClassWithMembers
  b.U8(8).U8(8).I32(7);                                                            // MemberPrimitiveTyped Int32 7
  b.U8(9).I32(5);                                                                  // reference to the string
  b.U8(9).I32(6);                                                                  // reference to the object
  // The library record stands where the value of member e is expected; it must be taken in without
  // counting as that value.
  b.U8(12).I32(3).Str("Second");
  // One member of primitive type 8, Int32, in library 3, followed directly by its value 9.
  b.U8(5).I32(-4).Str("Kind").I32(1).Str("value__").U8(0).U8(8).I32(3).I32(9);  // inline value type
  b.U8(6).I32(5).Str("text");
  // Names library 3, so a library declared in the middle of another object's members has to stay
  // known afterwards.
  b.U8(5).I32(6).Str("Other").I32(1).Str("v").U8(0).U8(1).I32(3).U8(1);  // ClassWithMembersAndTypes, bool
  b.U8(11);
  const Graph g = Reader::Read(b.s);
  EXPECT_EQ(g.root->Find("a")->AsInt32(), 7);
  EXPECT_EQ(g.root->Find("s")->object->text, "text");
  const Object& other = *g.root->Find("o")->object;
  EXPECT_EQ(other.layout->library, "Second");
  EXPECT_TRUE(other.Find("v")->AsBool());
  const Object& kind = *g.root->Find("e")->object;
  EXPECT_TRUE(kind.valueType);
  EXPECT_EQ(kind.Find("value__")->AsInt32(), 9);
}

TEST(NrbfReader, ids_far_beyond_the_length_of_the_stream_still_resolve) {
  // A writer numbers from 1 up; a foreign one may not. Huge ids resolve as any other, forward and back.
  Bytes b;
  // The root id in the header is as large as the array's own id, so finding the root depends on a
  // big id too.
  b.Header(70000);
  b.U8(16).I32(70000).I32(3);          // ArraySingleObject of 3
  b.U8(6).I32(2000000000).Str("far");  // a string of a huge id
  b.U8(9).I32(1999999999);             // a reference forward
  b.U8(9).I32(2000000000);             // and back to the first
  b.U8(6).I32(1999999999).Str("later");
  b.U8(11);
  const Graph g = Reader::Read(b.s);
  ASSERT_EQ(g.root->elements.size(), 3u);
  EXPECT_EQ(g.root->elements[0].object->text, "far");
  EXPECT_EQ(g.root->elements[1].object->text, "later");
  // Both references must lead to the same object, not to two equal strings.
  EXPECT_EQ(g.root->elements[2].object, g.root->elements[0].object);
}

TEST(NrbfWriter, a_decimal_keeps_its_text_form_through_writing_and_reading) {
  Graph g;
  const ClassLayout* price = g.Layout("Price", kLib, {{"amount", TypeSpec::Primitive(PrimitiveType::Decimal)}});
  // The decimal's value is carried as text in a string object, while the numeric field stays 0;
  // that keeps the trailing zero of 12.50.
  Value amount{Value::Kind::Primitive, PrimitiveType::Decimal, 0, g.NewString("12.50")};
  g.root = g.NewClass(price, {amount});
  const Graph back = Reader::Read(Writer::Write(g));
  const Value* read = back.root->Find("amount");
  ASSERT_TRUE(read && read->Is(PrimitiveType::Decimal) && read->object);
  EXPECT_EQ(read->object->text, "12.50");
}

// Streams that break a rule, each of which must be refused with a SerializationError.
TEST(NrbfReader, refuses_streams_that_break_the_format) {
  // The bytes are a std::string because the streams contain zeros; what is printed when a case is
  // not refused.
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto header = [] { return Bytes().Header(); };
  std::string deep = header().U8(12).I32(2).Str("L").s;
  // Each round declares a class whose only member is again a class D, so the next record becomes
  // that member's value and nesting grows by one. The ids run from -1 to -1000, so no duplicate id
  // gets in the way.
  for (int i = 0; i < 1000; ++i)  // value types nested inside value types, far past any real graph
    deep += Bytes().U8(5).I32(-(i + 1)).Str("D").I32(1).Str("d").U8(4).Str("D").I32(2).I32(2).s;
  // Most cases are otherwise well formed up to the broken rule. The length ff 7f decodes, seven
  // bits per byte, to 127 + 127 * 128 = 16383 with only three bytes left. The null run of 3 meets
  // an array of 2. The element budget case asks for one element too many and backs it with a null
  // run of a few bytes, so the stream's length alone could not limit the array.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not a header", "\x07garbage"},
      {"header only", header().s},
      {"wrong version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).s},
      {"no root", header().U8(6).I32(2).Str("x").U8(11).s},
      {"string longer than the stream", header().U8(6).I32(1).U8(0xff).U8(0x7f).s + "abc"},
      {"length prefix of six bytes", header().U8(6).I32(1).s + std::string("\xff\xff\xff\xff\xff\x01", 6)},
      {"array longer than the stream", header().U8(15).I32(1).I32(1 << 30).U8(8).s},
      {"negative array length", header().U8(15).I32(1).I32(-1).U8(8).U8(11).s},
      {"negative member count", header().U8(12).I32(2).Str("L").U8(5).I32(1).Str("C").I32(-5).s},
      {"reference never defined", header().U8(16).I32(1).I32(1).U8(9).I32(42).U8(11).s},
      {"id defined twice", header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).s},
      {"huge id defined twice", header().U8(6).I32(1 << 30).Str("a").U8(6).I32(1 << 30).Str("b").U8(11).s},
      {"library without a name", header().U8(12).I32(2).Str("").U8(5).I32(1).Str("C").I32(0).I32(2).U8(11).s},
      {"class metadata never defined", header().U8(1).I32(1).I32(9).U8(11).s},
      {"library never defined", header().U8(5).I32(1).Str("C").I32(0).I32(77).U8(11).s},
      {"null run past the array", header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).s},
      {"null run as a member", header().U8(2).I32(1).Str("C").I32(1).Str("m").U8(13).U8(2).U8(11).s},
      {"unknown record type", header().U8(99).s},
      {"boolean of 2", header().U8(15).I32(1).I32(1).U8(1).U8(2).U8(11).s},
      {"rectangular array", header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).s},
      {"element budget", header().U8(16).I32(1).I32(Reader::kMaxArrayElements + 1).U8(14).I32(1 << 30).s},
      {"nesting too deep", deep},
  };
  for (const auto& c : cases) EXPECT_THROW(Reader::Read(c.bytes), SerializationError) << c.what;
}

TEST(NrbfReader, every_truncation_and_random_damage_is_refused_or_read_never_crashes) {
  const std::string good = Writer::Write(SampleGraph());
  // Takes each proper prefix, from the empty string to the stream lacking just its final
  // MessageEnd byte; even that last one must be refused.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_THROW(Reader::Read(good.substr(0, n)), SerializationError) << n;

  // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    std::string bad = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An edit can hit a harmless byte or write back the value already there, so a successful read
    // is accepted as well.
    for (int e = 0; e < edits; ++e) bad[rng() % bad.size()] = static_cast<char>(rng() % 256);
    try {
      Reader::Read(bad);
    } catch (const SerializationError&) {
    }
  }
  for (int round = 0; round < 500; ++round) {
    std::string noise(1 + rng() % 400, '\0');
    for (char& c : noise) c = static_cast<char>(rng() % 256);
    // Odd rounds put a valid header in front, so the noise reaches the record parsing instead of
    // being refused at the first byte.
    if (round % 2) noise = Bytes().Header().s + noise;
    try {
      Reader::Read(noise);
    } catch (const SerializationError&) {
    }
  }
}
