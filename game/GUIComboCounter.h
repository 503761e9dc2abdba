#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quorvane::Game {

class GameState;

// The score display and the second half of the score pipeline: each award from the hub is added to the
// hub's Scores times a combo count that grows while awards come within comboCooldown of each other.
class GUIComboCounter : public engine::Component {
 public:
  // Set in the scene.
  engine::Text* totalScores = nullptr;
  engine::Text* comboTextStatic = nullptr;
  float comboCooldown = 3;
  engine::Text* comboText = nullptr;
  engine::GameObject* comboHitGameobject = nullptr;
  engine::Image* comboHitImage = nullptr;

  int ComboCount() const { return comboCount; }

  // Listener of the hub's ScoresChanged; `scores` is the already multiplied award.
  void ChangeComboCounter(int scores);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshTotal();
  void SetComboAlpha(float alpha);
  engine::Routine FadeCombo();

  double lastTimeBotDied = 0;
  int comboCount = 0;
  engine::Color totalScoresStartColor;
  engine::RoutineId fade_ = 0;
  // The hub listened to, by handle: the next scene's hub may already be the instance when this goes.
  engine::Ref<GameState> subscribed_;
};

}  // namespace Quorvane::Game
