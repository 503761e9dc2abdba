/*
 * Reads the sticks and buttons each frame and passes them to the animal as a world direction or as
 * plain axes. Sprint is settled first because it reshapes the horizontal value that both ways of
 * steering then use.
 */
#include "engine/animal/AnimalInput.h"

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

void AnimalInput::Awake() { animal_ = GetComponent<Animal>(); }

bool AnimalInput::EvaluateSprint(float& horizontal) {
  bool held = Input::GetButton(sprintButton);
  bool sprinting = held && (!sprintRule || sprintRule->CanSprint());
  // Half deflection becomes 0.05 + 0.225 = 0.275, while full deflection stays 1.
  if (sprinting) horizontal = SprintSteering(horizontal);
  animal_->SetSprint(sprinting);
  if (sprintRule) sprintRule->SprintEvaluated(sprinting);
  return sprinting;
}

void AnimalInput::Update() {
  if (!animal_) animal_ = GetComponent<Animal>();
  if (!animal_) return;
  float h = Input::GetAxis(horizontalAxis);
  float v = Input::GetAxis(verticalAxis);
  if (!sprintButton.empty() && sprintActive) EvaluateSprint(h);

  // The search repeats each frame until a tagged camera turns up; meanwhile the plain axes steer.
  if (cameraRelative && !cameraTransform)
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) cameraTransform = camera->transform();
  if (cameraRelative && cameraTransform) {
    Vector3 forward = math::Normalized(math::Flat(cameraTransform->forward()));
    Vector3 right = math::Normalized(math::Flat(cameraTransform->right()));
    animal_->SetMoveDirection(forward * v + right * h);
  } else {
    animal_->SetMovementAxes(h, v);
  }
  if (Input::GetButtonDown(jumpButton)) animal_->SetJump(true);
  if (Input::GetButton(attackButton)) animal_->SetAttack1(true);
}

void AnimalInput::OnDisable() {
  if (!animal_) return;
  animal_->StopMoving();
  animal_->SetAttack1(false);
  animal_->SetSprint(false);
  // Update no longer runs, so the rule would otherwise be left with its last answer, possibly
  // true.
  if (sprintRule) sprintRule->SprintEvaluated(false);
}

}  // namespace engine
