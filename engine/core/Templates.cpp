/*
 * Stores named factories in a process-wide map and builds objects from them. Instantiate looks up
 * the factory first, so an unknown name throws before any object is created.
 */
#include "engine/core/Templates.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
  static std::map<std::string, Templates::Factory, std::less<>> registry;
  return registry;
}
}  // namespace

void Templates::Register(std::string name, Factory factory) { Registry()[std::move(name)] = std::move(factory); }

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (auto& [name, f] : Registry()) names.push_back(name);
  return names;
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent, bool activate) {
  auto it = Registry().find(name);
  if (it == Registry().end()) throw std::out_of_range("No template named '" + std::string(name) + "'");
  GameObject* root = GameObject::Create(std::string(name), parent, false);
  // Placed before the factory runs, so children it positions in world space are worked out against
  // the final root pose.
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  it->second(*root);
  if (activate) root->SetActive(true);
  return root;
}

}  // namespace engine
