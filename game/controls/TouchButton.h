#pragma once
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
}

namespace Quorvane::Game::Controls {

// An on-screen button of the virtual input: the named button ("Fire1", "Jump", "Sprint") is held while
// any finger that went down on it stays down, wherever it slides. Other fingers work the stick meanwhile.
class TouchButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  std::string button;
  engine::Image* picture = nullptr;  // dimmed and shrunk a little while held

  bool held() const { return !fingers_.empty(); }
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Show();
  std::set<int> fingers_;
};

}  // namespace Quorvane::Game::Controls
