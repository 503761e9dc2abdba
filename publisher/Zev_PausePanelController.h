#pragma once
#include "engine/core/Component.h"

// On a pause panel: while it is shown the game stops, and its button stays disabled for 2 s of real time so
// a press meant for the game does not close it at once. Hiding it restores the time scale it found.
class Zev_PausePanelController : public engine::Component {
 public:
  static inline const std::string PanelName = "Zev_PausePanel";
  static constexpr float kButtonGuardSeconds = 2.f;

  float PauseTimeScale = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine EnableButtonLater();
};
