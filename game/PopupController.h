#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Quorvane::Game {

// Shows short floating texts in the world, taken from the object pool and given back when they faded.
class PopupController : public engine::Component {
 public:
  static constexpr const char* kPopupTemplate = "Popup";
  static constexpr const char* kPopupXpTemplate = "PopupXp";

  // The popups currently shown.
  std::vector<engine::GameObject*> popups;
  // Set in the scene: the camera popups turn to.
  engine::Camera* gameCamera = nullptr;

  void Show(const engine::Vector3& position, const std::string& text, const engine::Color& color, float time,
            float freezeTime);
  void ShowXp(const engine::Vector3& position, const std::string& text, float time, float freezeTime);
  // Forgets the popup and gives it back to the pool.
  void Release(engine::GameObject* obj);

 protected:
  void Start() override { popups.clear(); }
};

}  // namespace Quorvane::Game
