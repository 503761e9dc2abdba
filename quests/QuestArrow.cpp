/*
 * Keeps an arrow turned toward the nearest active target. Enable gathers the targets and starts
 * two routines: one turns the arrow each frame, the other picks the target again at a fixed
 * period. They share currentTarget, which only the picking side writes, and hasTargets, which ends
 * the picking loop when nothing is left.
 */
#include "quests/QuestArrow.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quorvane::Data::Levels {

void QuestArrow::Enable(const std::vector<engine::GameObject*>& objects) {
  targets.clear();
  for (engine::GameObject* object : objects) {
    if (!object) continue;
    for (IArrowTarget* target : object->GetComponentsInChildren<IArrowTarget>()) targets.emplace_back(target);
  }
  if (targets.empty()) return;

  // A second Enable without a Disable between must not leave the old routines running.
  StopRoutines();
  // The first pick happens here rather than in the routine, which waits a full period before its
  // own first pick.
  currentTarget = CalculateTarget();
  hasTargets = false;
  if (!currentTarget) return;
  hasTargets = true;
  pointOnTargetCr = StartCoroutine(PointOnTarget());
  recalculateTargetCr = StartCoroutine(RecalculateTarget());
}

void QuestArrow::Disable() {
  StopRoutines();
  hasTargets = false;
  ShowArrow(false);
}

engine::Transform* QuestArrow::CalculateTarget() {
  const engine::Vector3 from = transform()->position();
  IArrowTarget* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : targets) {
    IArrowTarget* target = ref.Get();
    // Targets can be destroyed or switched off during the quest; both kinds stay in the list and
    // are passed over at each pick.
    if (!target || !target->IsActive()) continue;
    const float distance = engine::math::Distance(from, target->GetTransform()->position());
    if (distance < bestDistance) best = target, bestDistance = distance;
  }
  // Hiding the arrow does not drop the target: at distance 10 with a drawing distance of 15 the
  // arrow is hidden, yet the target is still returned, so the routines go on and the arrow can
  // reappear at 16.
  ShowArrow(best && bestDistance > best->DistDrawArrow());
  return best ? best->GetTransform() : nullptr;
}

engine::Routine QuestArrow::PointOnTarget() {
  while (true) {
    if (engine::Transform* target = currentTarget.Get(); target && arrowTransform)
      arrowTransform->LookAt(target->position());
    co_await engine::NextFrame();
  }
}

engine::Routine QuestArrow::RecalculateTarget() {
  while (hasTargets) {
    co_await engine::WaitSeconds(kRecalculatePeriod);
    currentTarget = CalculateTarget();
    if (!currentTarget) {
      hasTargets = false;
      // The turning routine loops without an end of its own, so it has to be stopped from here.
      if (pointOnTargetCr) StopCoroutine(pointOnTargetCr);
      pointOnTargetCr = 0;
    }
  }
  // This routine ends by itself; clearing its id keeps StopRoutines from stopping one that has
  // already finished.
  recalculateTargetCr = 0;
}

void QuestArrow::OnDisable() { StopRoutines(); }

void QuestArrow::ShowArrow(bool show) {
  if (arrowTransform) arrowTransform->gameObject()->SetActive(show);
}

void QuestArrow::StopRoutines() {
  if (pointOnTargetCr) StopCoroutine(pointOnTargetCr);
  if (recalculateTargetCr) StopCoroutine(recalculateTargetCr);
  pointOnTargetCr = recalculateTargetCr = 0;
}

}  // namespace Quorvane::Data::Levels
