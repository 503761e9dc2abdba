/*
 * Stores one object graph and hands out stable pointers and views into it. Objects and layouts
 * come from chunks, values from blocks, and names and texts from the adopted stream or a text
 * block. A full block is left in place and a new one started, so nothing already handed out moves.
 * The factories take a blank object from NewObject, then reserve values or keep text for it.
 */
#include "data/nrbf/NrbfGraph.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Quorvane::Data::Nrbf {

int ClassLayout::IndexOf(std::string_view memberName, size_t hint) const {
  if (hint < members.size() && members[hint].name == memberName) return static_cast<int>(hint);
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].name == memberName) return static_cast<int>(i);
  return -1;
}

const Value* Object::Find(std::string_view memberName, size_t hint) const {
  if (kind != Kind::Class || layout == nullptr) return nullptr;
  int index = layout->IndexOf(memberName, hint);
  // A NewClass caller may give fewer members than the layout names, so a name the layout knows can
  // still have no value here.
  if (index < 0 || static_cast<size_t>(index) >= members.size()) return nullptr;
  return &members[static_cast<size_t>(index)];
}

// Call this once, before any view is taken: a second call frees the buffer that earlier views
// point into.
std::string_view Graph::Adopt(std::string_view bytes) {
  source_ = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  sourceSize_ = bytes.size();
  if (!bytes.empty()) std::memcpy(source_.get(), bytes.data(), bytes.size());
  return {source_.get(), sourceSize_};
}

bool Graph::Owns(std::string_view text) const {
  const auto inside = [&](const char* begin, size_t size) {
    return std::less_equal<>()(begin, text.data()) && std::less_equal<>()(text.data() + text.size(), begin + size);
  };
  // Just the newest text block is searched, so text from an older one is copied again, which costs
  // space and nothing else. less_equal is used because a plain comparison of pointers into
  // different buffers has no specified order.
  return (source_ && inside(source_.get(), sourceSize_)) || (!text_.empty() && inside(text_.back().get(), textUsed_));
}

std::string_view Graph::Keep(std::string_view text) {
  if (text.empty()) return {};
  if (Owns(text)) return text;
  // With 4000 of 4096 bytes used, a 200-byte text starts a new block and the last 96 bytes stay
  // unused; a text over 4096 bytes gets a block of its exact size.
  if (text.size() > textCapacity_ - textUsed_) {
    textCapacity_ = std::max<size_t>(4096, text.size());
    text_.push_back(std::make_unique_for_overwrite<char[]>(textCapacity_));
    textUsed_ = 0;
  }
  char* at = text_.back().get() + textUsed_;
  std::memcpy(at, text.data(), text.size());
  textUsed_ += text.size();
  return {at, text.size()};
}

TypeSpec Graph::KeepType(const TypeSpec& type) {
  TypeSpec kept = type;
  kept.className = Keep(type.className);
  kept.library = Keep(type.library);
  return kept;
}

ClassLayout* Graph::AddLayout(ClassLayout layout) {
  ClassLayout* kept = layouts_.Add();
  *kept = std::move(layout);
  kept->name = Keep(kept->name);
  kept->library = Keep(kept->library);
  for (Member& m : kept->members) {
    m.name = Keep(m.name);
    m.type = KeepType(m.type);
  }
  kept->index = static_cast<uint32_t>(layoutList_.size());
  if (layoutList_.empty()) layoutList_.reserve(32);
  layoutList_.push_back(kept);
  return kept;
}

const ClassLayout* Graph::FindLayout(std::string_view name, std::string_view library) const {
  for (const ClassLayout* l : layoutList_)
    if (l->name == name && l->library == library) return l;
  return nullptr;
}

// The members count on first use only: a later call with the same name and library gets the first
// layout back, whatever members it passes.
const ClassLayout* Graph::Layout(std::string_view name, std::string_view library, const std::vector<Member>& members) {
  if (const ClassLayout* known = FindLayout(name, library)) return known;
  return AddLayout(ClassLayout{name, library, members, true});
}

Object* Graph::NewObject(Object::Kind kind) {
  Object* o = objects_.Add();
  o->kind = kind;
  o->index = static_cast<uint32_t>(objects_.Size() - 1);
  return o;
}

std::span<Value> Graph::NewValues(size_t count) {
  if (count == 0) return {};
  // make_unique fills a new block with null values and no stretch is handed out twice, so the
  // NewClass and NewArray that take a count need not clear anything.
  if (count > valuesCapacity_ - valuesUsed_) {
    valuesCapacity_ = std::max<size_t>(256, count);
    values_.push_back(std::make_unique<Value[]>(valuesCapacity_));
    valuesUsed_ = 0;
  }
  Value* at = values_.back().get() + valuesUsed_;
  valuesUsed_ += count;
  return {at, count};
}

Object* Graph::NewClass(const ClassLayout* layout, std::span<const Value> members, bool valueType) {
  Object* o = NewObject(Object::Kind::Class);
  o->layout = layout;
  o->members = NewValues(members.size());
  std::copy(members.begin(), members.end(), o->members.begin());
  o->valueType = valueType;
  return o;
}

Object* Graph::NewArray(const TypeSpec& elementType, std::span<const Value> elements) {
  Object* o = NewObject(Object::Kind::Array);
  o->elementType = KeepType(elementType);
  o->elements = NewValues(elements.size());
  std::copy(elements.begin(), elements.end(), o->elements.begin());
  return o;
}

Object* Graph::NewClass(const ClassLayout* layout, size_t count) {
  Object* o = NewObject(Object::Kind::Class);
  o->layout = layout;
  o->members = NewValues(count);
  return o;
}

Object* Graph::NewArray(const TypeSpec& elementType, size_t count) {
  Object* o = NewObject(Object::Kind::Array);
  o->elementType = KeepType(elementType);
  o->elements = NewValues(count);
  return o;
}

Object* Graph::NewString(std::string_view text) {
  Object* o = NewObject(Object::Kind::String);
  o->text = Keep(text);
  return o;
}

}  // namespace Quorvane::Data::Nrbf
