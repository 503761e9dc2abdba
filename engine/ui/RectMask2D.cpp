/*
 * Keeps each mask listed with the UI system from Awake until OnDestroy.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void RectMask2D::Awake() { UiSystem::Get().masks.Add(gameObject(), this); }

void RectMask2D::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->masks.Remove(gameObject(), this);
}

}  // namespace engine
