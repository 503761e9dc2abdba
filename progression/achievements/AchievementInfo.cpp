/*
 * Fills one achievement row and handles its claim. Setup gives the row one of three forms:
 * progress text, a reward to claim, or a check mark alone once acquired. Claim pays the reward,
 * marks the achievement, saves and starts a pulse. When the pulse ends, the controller rebuilds
 * the list, which replaces this row with one in its acquired form.
 */
#include "progression/achievements/AchievementInfo.h"

#include <string>

#include "data/AchievementData.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/achievements/AchievementController.h"

namespace Quorvane::Data::Achievement {

void AchievementInfo::Setup(AchievementController* owner, Achievement* achieve) {
  controller = owner;
  achievement_ = achieve;
  if (!achieve) return;
  auto& texts = engine::Localization::Shared();
  if (avatar) {
    engine::Sprite sprite;
    sprite.name = achieve->sprite;
    sprite.textureName = achieve->sprite;
    avatar->SetSprite(sprite);
    avatar->SetPreserveAspect(true);
  }
  if (achiveName) achiveName->SetText(texts.Get(achieve->achievementName));
  if (description) description->SetText(texts.Get(achieve->description));
  // Hidden up front, so only the claimable form below has to turn it on.
  if (rewardGO) rewardGO->SetActive(false);

  // A value of 10 with a target of 10 is claimable, while 7 falls through to the text "7/10". An
  // acquired achievement counts as reached even if its value is below the target.
  if (achieve->achievementVal >= achieve->needAchievementVal || achieve->acquired) {
    if (currentValuesText) currentValuesText->gameObject()->SetActive(false);
    if (checkMark) checkMark->SetActive(true);
    if (achieve->acquired) return;
    if (buttonImage) buttonImage->SetColor(buttonColorWhenNotAcquiredAchieve);
    if (rewardText) rewardText->SetText(std::to_string(achieve->reward));
    if (rewardGO) rewardGO->SetActive(true);
    // Each call adds a listener, so Setup is meant to run once per row; the controller creates new
    // rows for every rebuild.
    if (achieveButton) achieveButton->onClick.AddListener([this] { Claim(); });
    return;
  }
  if (currentValuesText)
    currentValuesText->SetText(std::to_string(achieve->achievementVal) + "/" +
                               std::to_string(achieve->needAchievementVal));
  if (checkMark) checkMark->SetActive(false);
}

void AchievementInfo::Claim() {
  // One claim per achievement, even if a second press lands before the handler is gone.
  if (!achievement_ || achievement_->acquired) return;
  auto* hub = GameData::Instance();
  if (hub && hub->moneyData) hub->moneyData->SetMoney(hub->moneyData->Money() + achievement_->reward);
  achievement_->acquired = true;
  if (achieveButton) achieveButton->onClick.RemoveAllListeners();
  // Saves after both the money and the acquired flag have changed, so the save does not catch one
  // without the other.
  if (hub && hub->saveData) hub->saveData->Save();
  if (achieveButton) Twining(engine::RectTransform::Of(achieveButton->gameObject()));
}

void AchievementInfo::Twining(engine::RectTransform* scaleObj) {
  if (!scaleObj) return;
  scaleObj->gameObject()->SetActive(true);
  engine::Transform* target = scaleObj->transform();
  const float z = target->localScale().z;
  engine::Tweens::Scale(target, engine::Vector3(1.1f, 1.1f, z), 1.f)
      .SetEase(engine::Ease::OutElastic)
      .SetLoops(2, engine::LoopType::Restart)
      .SetUpdate(true)
      .OnComplete([target, owner = controller] {
        target->SetLocalScale(engine::Vector3(1));
        // Comes last because the rebuild destroys this row, target included. If the panel was
        // closed during the pulse, the call does nothing and the next Open builds the rows.
        if (owner) owner->FillContainerWithData();
      });
}

}  // namespace Quorvane::Data::Achievement
