#include "data/nrbf/NrbfGraph.h"

namespace Quorvane::Data::Nrbf {

int ClassLayout::IndexOf(std::string_view memberName) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].name == memberName) return static_cast<int>(i);
  return -1;
}

const Value* Object::Find(std::string_view memberName) const {
  if (kind != Kind::Class || layout == nullptr) return nullptr;
  int index = layout->IndexOf(memberName);
  if (index < 0 || static_cast<size_t>(index) >= members.size()) return nullptr;
  return &members[static_cast<size_t>(index)];
}

ClassLayout* Graph::AddLayout(ClassLayout layout) {
  layouts_.push_back(std::make_unique<ClassLayout>(std::move(layout)));
  return layouts_.back().get();
}

const ClassLayout* Graph::FindLayout(std::string_view name, std::string_view library) const {
  for (const auto& l : layouts_)
    if (l->name == name && l->library == library) return l.get();
  return nullptr;
}

const ClassLayout* Graph::Layout(std::string_view name, std::string_view library, const std::vector<Member>& members) {
  if (const ClassLayout* known = FindLayout(name, library)) return known;
  return AddLayout(ClassLayout{std::string(name), std::string(library), members, true});
}

Object* Graph::NewClass(const ClassLayout* layout, std::vector<Value> members, bool valueType) {
  auto o = std::make_unique<Object>();
  o->kind = Object::Kind::Class;
  o->layout = layout;
  o->members = std::move(members);
  o->valueType = valueType;
  return Add(std::move(o));
}

Object* Graph::NewArray(TypeSpec elementType, std::vector<Value> elements) {
  auto o = std::make_unique<Object>();
  o->kind = Object::Kind::Array;
  o->elementType = std::move(elementType);
  o->elements = std::move(elements);
  return Add(std::move(o));
}

Object* Graph::NewString(std::string text) {
  auto o = std::make_unique<Object>();
  o->kind = Object::Kind::String;
  o->text = std::move(text);
  return Add(std::move(o));
}

Object* Graph::Add(std::unique_ptr<Object> object) {
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

}  // namespace Quorvane::Data::Nrbf
