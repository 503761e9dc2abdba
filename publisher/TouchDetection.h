#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// A developer's diagnostic: P lists the cameras in the test panel, L closes it, and every touch that
// begins is cast into the world from each camera (10 units); whatever it hits counts as a press of a
// widget of that name. Keys are read as Input buttons "P" and "L"; the front end reports touches through
// TouchBegan. One instance, kept across scenes.
class TouchDetection : public engine::Component {
 public:
  static constexpr float kRayLength = 10.f;

  static TouchDetection* instance() { return instance_.Get(); }
  int n = 0;  // touches reported so far

  void TouchBegan(engine::Vector2 screen);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<TouchDetection> instance_;
};
