#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // loops alternate forward and back
};

// A handle to a running tween (see Tweens.h for making one). Setters chain and do nothing once the tween
// has ended, so a handle may outlive its tween:
//   Tweens::Scale(panel, Vector3(1), 0.5f).SetDelay(0.3f).SetUpdate(true).OnComplete([] { ... });
// Defaults: no delay, one loop, Ease::OutQuad, game time.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::uint64_t id) : id_(id) {}

  Tween& SetDelay(float seconds);
  // Number of plays in all (1 = once, -1 = forever; 0 is taken as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  // true: runs on real (unscaled) time, so it plays while the game is paused.
  Tween& SetUpdate(bool independentUpdate);
  // Called once after the last loop, with the end value applied; not called when killed or when the
  // target is destroyed. A tween that loops forever never completes.
  Tween& OnComplete(std::function<void()> callback);
  // Called after every step that changed the value.
  Tween& OnUpdate(std::function<void()> callback);
  Tween& Pause();
  Tween& Play();

  // Stops it; with complete, first jumps to the end value and calls OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  bool IsActive() const;   // not yet completed, killed or dropped
  bool IsPlaying() const;  // active and not paused
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
