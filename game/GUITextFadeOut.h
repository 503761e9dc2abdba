#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
class GameObject;
class Text;
}  // namespace engine

namespace Quorvane::Game {

// A one-line notice that shows and then fades out, on game time, or on real time while the world is
// stopped (family panel, name choice).
class GUITextFadeOut : public engine::Component {
 public:
  // Set in the scene.
  engine::Text* textUI = nullptr;
  engine::GameObject* objectToFade = nullptr;
  engine::Graphic* backing = nullptr;  // optional: a backing behind the text that fades with it

  void Write(const std::string& text);
  void WriteRealtime(const std::string& text);
  // Hides the notice at once.
  void Reset();

 private:
  void Show(const std::string& text);
  void SetAlpha(float alpha);
  engine::Routine Fade();
  engine::Routine FadeRealtime();

  engine::RoutineId fade_ = 0;
};

}  // namespace Quorvane::Game
