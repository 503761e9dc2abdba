#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace Quorvane::Game {

class ItemController;

// A pickup handed out by the item spawner. The first touch by the player in each life takes effect once
// (further contacts, even in the same step, do nothing) and sends the item back to the pool.
class InterractibleItem : public engine::Component {
 public:
  static constexpr const char* TAG = "Player";

  // Set by the spawner at each spawn; its popup shows the item's effect, its ReturnInPull takes it back.
  engine::Ref<ItemController> itemController;  // a pooled item may outlive the controller that spawned it
  bool used = false;

  // The item's effect.
  virtual void Interract() = 0;

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void OnEnable() override { used = false; }
  // Shows `text` over the item on the spawner's popup for 2 s.
  void ShowPopup(const std::string& text, const engine::Color& color) const;
  // The pickup sound, at a volume and pitch drawn from 0.8..1.2.
  static void PlaySound();
};

}  // namespace Quorvane::Game
