#include "game/tutorial/TutorialStep.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMessage.h"

namespace Quorvane::Game {

void TutorialStep::StartStep(GameMessage* window) {
  message = window;
  if (scaleObj) Pulse();
  for (engine::GameObject* o : setActiveElements)
    if (o) o->SetActive(true);
  for (engine::GameObject* o : setInActiveElements)
    if (o) o->SetActive(false);
  if (objOnFirstPlane) TeleportOnFirstPlane();
  if (!message) return;
  message->ShowWithPause(localizationMessage, shortLocalizationMessage);
  if (changeShortMessagePos) message->ChangeShortMessagePosition(shortMessageHeight);
}

void TutorialStep::EndStep() {
  if (!objOnFirstPlane) return;
  if (!clickable)
    for (const ImageState& state : changedObj.imageStates)
      if (engine::Image* image = state.image.Get()) image->SetRaycastTarget(state.raycastTarget);
  engine::Vector3 scale = objOnFirstPlane->transform()->localScale();
  objOnFirstPlane->transform()->SetParent(changedObj.parent, true);
  objOnFirstPlane->transform()->SetLocalScale(scale);
  objOnFirstPlane->transform()->SetSiblingIndex(changedObj.indexInParent);
}

void TutorialStep::Pulse() {
  engine::RectTransform* target = scaleObj;
  target->gameObject()->SetActive(true);
  auto reset = [ref = engine::Ref<engine::RectTransform>(target)] {
    if (engine::RectTransform* t = ref.Get()) t->transform()->SetLocalScale(engine::Vector3(1));
  };
  engine::Tweens::ScaleX(target->transform(), kPulseScale, kPulseDuration)
      .SetEase(engine::Ease::OutElastic)
      .SetLoops(kPulseLoops, engine::LoopType::Restart)
      .SetUpdate(timeIndependent)
      .OnComplete(reset);
  engine::Tweens::ScaleY(target->transform(), kPulseScale, kPulseDuration)
      .SetEase(engine::Ease::OutElastic)
      .SetLoops(kPulseLoops, engine::LoopType::Restart)
      .SetUpdate(timeIndependent)
      .OnComplete(reset);
}

void TutorialStep::TeleportOnFirstPlane() {
  changedObj.parent = objOnFirstPlane->transform()->parent();
  changedObj.indexInParent = objOnFirstPlane->transform()->GetSiblingIndex();
  changedObj.imageStates.clear();
  for (engine::Image* image : objOnFirstPlane->gameObject()->GetComponentsInChildren<engine::Image>(true))
    changedObj.imageStates.push_back({image->raycastTarget(), image});
  for (const ImageState& state : changedObj.imageStates)
    state.image->SetRaycastTarget(clickable ? state.raycastTarget : false);
  if (message && message->messageObject) {
    // Keep its own scale: its window may still be growing in from 0, and a world-scale move would carry
    // that 0 along and leave a button nobody can press.
    engine::Vector3 scale = objOnFirstPlane->transform()->localScale();
    objOnFirstPlane->transform()->SetParent(message->messageObject->transform(), true);
    objOnFirstPlane->transform()->SetLocalScale(scale);
    objOnFirstPlane->transform()->SetSiblingIndex(kFrontSiblingIndex);
  }
}

}  // namespace Quorvane::Game
