#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

// A world-space panel with one button that places a quest object on the ground beside the player and
// counts it as a collected item.
class QuestCanvasInstantiate : public engine::Component {
 public:
  std::string soundOnInstantiate;
  int mask = 1;  // layers the ground test hits
  std::string itemName;
  std::string localizationText;                   // the button's label
  std::string instantiateObj;                     // template name, or empty
  std::vector<std::string> instantiateRandomObj;  // template names, one drawn per press
  engine::Button* button = nullptr;
  engine::Text* buttonText = nullptr;
  engine::Transform* player = nullptr;

  void ActivateCanvas(bool activate);
  void Place();

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Data::Levels
