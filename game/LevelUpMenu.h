#pragma once
#include <cstdint>

#include "data/SkillData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quorvane::Game {

class GameTimeController;

// The window shown when the player gains a level: saves, stops game time, shows the name, the new level
// and what the next level needs, with three stars and a close button growing in on real time. It cannot
// be closed during its first second.
class LevelUpMenu : public engine::Component {
 public:
  // Set in the scene.
  engine::GameObject* winmenu = nullptr;
  GameTimeController* gameTime = nullptr;
  engine::Button* close = nullptr;
  engine::RectTransform* closeRectTr = nullptr;
  engine::Text* levelUpMessage = nullptr;
  engine::Text* nextLevelTextValue = nullptr;
  engine::GameObject* lvlUpMenu = nullptr;
  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;

  bool CanClose() const { return canClose; }

  // Listener of the player record's LevelChanged; the window reads the record's level itself.
  void OnLevelUpOpenMenu(int32_t obj);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Close();
  engine::Routine AllowClosing();

  bool canClose = false;
  Skills::SkillData::CharacterSkills* character = nullptr;
};

}  // namespace Quorvane::Game
