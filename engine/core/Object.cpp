#include "engine/core/Object.h"

#include <unordered_set>

#include "engine/core/ObjectCount.h"

namespace engine {
namespace {
std::uint64_t nextId = 1;
std::unordered_set<std::uint64_t>& Alive() {
  static std::unordered_set<std::uint64_t> alive;
  return alive;
}
}  // namespace

Object::Object() : id_(nextId++) { Alive().insert(id_); }
Object::~Object() { Alive().erase(id_); }
bool Object::IsAlive(std::uint64_t id) { return Alive().count(id) != 0; }
std::size_t LiveObjectCount() { return Alive().size(); }

}  // namespace engine
