#include "engine/core/Object.h"

#include <vector>

#include "engine/core/ObjectCount.h"

namespace engine {
namespace {
std::uint64_t nextId = 1;
// Ids are handed out in order and never reused, so whether one is alive is one bit at its index: every
// handle asks this on every use.
std::vector<bool>& Alive() {
  static std::vector<bool> alive(1, false);
  return alive;
}
std::size_t liveCount = 0;
}  // namespace

Object::Object() : id_(nextId++) {
  Alive().push_back(true);
  ++liveCount;
}
Object::~Object() {
  Alive()[id_] = false;
  --liveCount;
}
bool Object::IsAlive(std::uint64_t id) {
  const auto& alive = Alive();
  return id < alive.size() && alive[id];
}
std::size_t LiveObjectCount() { return liveCount; }

}  // namespace engine
