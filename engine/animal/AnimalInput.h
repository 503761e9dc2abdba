#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animal;

// The game's say in sprinting (energy, for the player): asked every frame the sprint control is read.
class SprintRule {
 public:
  virtual ~SprintRule() = default;
  virtual bool CanSprint() const = 0;
  // The outcome of this frame's sprint check: true while the animal sprints.
  virtual void SprintEvaluated(bool sprinting) = 0;
};

// Drives the Animal on the same object from the virtual input, once per frame. Disabling the component
// takes control away (the animal stops; sprint ends).
//
// By default the stick steers like a rider: vertical walks along the heading (back slowly when pulled),
// horizontal turns, which suits a camera that follows behind the animal. With cameraRelative and a camera
// (the object tagged "MainCamera" unless set), the stick is read in the camera's frame instead: the animal
// turns toward where the stick points, for a camera that does not swing round after it.
class AnimalInput : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string attackButton = "Fire1";
  std::string jumpButton = "Jump";
  std::string sprintButton = "Sprint";  // empty: no sprint control
  bool sprintActive = true;             // the sprint control is in use
  bool cameraRelative = false;
  Ref<Transform> cameraTransform;
  SprintRule* sprintRule = nullptr;  // null: sprint whenever the control is held

  // Steering reshaped while sprinting: gentle at small deflections, full at the end of the stick.
  static float SprintSteering(float h) { return 0.1f * h + 0.9f * h * (h < 0 ? -h : h); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool EvaluateSprint(float& horizontal);
  Animal* animal_ = nullptr;
};

}  // namespace engine
