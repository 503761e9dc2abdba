#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Utils {

// A cooldown timer on an object. It counts scaled time, so it stands still while the game is paused.
class Timer : public engine::Component {
 public:
  float Cooldown() const { return cooldown; }
  void SetCooldown(float value) {
    cooldown = value;
    curTime = 0;
  }
  void Reset() { curTime = 0; }
  bool Ready() const { return curTime >= cooldown; }

  float curTime = 0;
  float cooldown = 0;

 protected:
  void Awake() override { curTime = 0; }
  void Update() override;
};

}  // namespace Quorvane::Utils
