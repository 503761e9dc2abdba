#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

enum class popDir { Horizontal = 0, Vertical = 1 };

// A panel that pops out along one axis and back: its size along the pop direction runs from initSize to
// initSize + popSize over AnimaTime seconds of game time, eased by OpenCurve, stepped at the end of each
// frame. Across the pop direction it keeps PanelWidth or PanelHeight. A stopped animation leaves its
// running flag set and the open state as it was.
class PopOutPanel : public engine::Component {
 public:
  float initSize = 5;
  float popSize = 87.5f;
  float PanelWidth = 300;
  float PanelHeight = 300;
  engine::Ref<engine::RectTransform> _rect;
  popDir _popOutDirection = popDir::Horizontal;
  bool _openPanel = false;
  std::function<float(float)> OpenCurve = [](float t) { return t * t * (3 - 2 * t); };  // smooth step
  float AnimaTime = 1;
  bool PanelInOpenAnimal = false;
  bool PanelInCloseAnimal = false;

  void SetSize(float size);
  bool OpeningRuns() const { return openRoutine_ != 0; }

 protected:
  void StartOpening();
  void StartClosing();
  void StopOpening();
  void StopClosing();
  // Called when an animation has run to its end.
  virtual void Opened() {}
  virtual void Closed() {}

 private:
  engine::Routine Animate(bool opening);
  engine::RoutineId openRoutine_ = 0, closeRoutine_ = 0;
};
