/*
 * Ties a spot in the home to its catalogue entry and shows the model matching its state. Start
 * finds the controller on the parent and the entry by name; the trigger callbacks then pass that
 * entry to the controller, which calls Bought after a purchase.
 */
#include "progression/home/ImprovementObject.h"

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "progression/home/ImprovementController.h"

namespace Quorvane::Data::Home {

// A substring match, so a tag such as "PlayerBody" also counts; a null collider does not.
bool IsPlayerCollider(const engine::Collider* other) {
  return other && other->tag().find("Player") != std::string::npos;
}

void ImprovementObject::Start() {
  engine::Transform* parent = transform()->parent();
  controller = parent ? parent->GetComponent<ImprovementController>() : nullptr;
  improvement = nullptr;
  if (auto* hub = GameData::Instance(); hub && hub->homeData)
    for (auto& entry : hub->homeData->improvements)
      if (entry.name == improvementName) {
        // This points into the catalogue's own list, so the entries must not be moved while the
        // spot is in use.
        improvement = &entry;
        break;
      }
  // Both models are hidden first, so a spot without an entry shows neither.
  if (fenceModel) fenceModel->SetActive(false);
  if (improvementModel) improvementModel->SetActive(false);
  if (!improvement) return;
  if (improvement->bought) {
    if (improvementModel) improvementModel->SetActive(true);
  } else if (fenceModel) {
    fenceModel->SetActive(true);
  }
}

void ImprovementObject::Bought() {
  if (fenceModel) fenceModel->SetActive(false);
  if (improvementModel) improvementModel->SetActive(true);
}

void ImprovementObject::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayerCollider(other) && controller) controller->ShowImprovement(improvement, this);
}

void ImprovementObject::OnTriggerExit(engine::Collider* other) {
  if (IsPlayerCollider(other) && controller) controller->HideImprovement(improvement);
}

}  // namespace Quorvane::Data::Home
