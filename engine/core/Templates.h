#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Named templates ("prefabs"): C++ factories that fill a fresh, still inactive root object with children
// and components. Instantiate places the root, runs the factory, then activates it, so components wake with
// their fields already wired. The registry is process-wide, like build settings.
class Templates {
 public:
  using Factory = std::function<void(GameObject& root)>;

  static void Register(std::string name, Factory factory);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  // Throws std::out_of_range naming the template when it is not registered.
  static GameObject* Instantiate(std::string_view name, const Vector3& position = Vector3(0),
                                 const Quaternion& rotation = Quaternion(1, 0, 0, 0), Transform* parent = nullptr,
                                 bool activate = true);
};

}  // namespace engine
