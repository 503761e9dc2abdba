/*
 * Announces achievements as they are reached and shows the list of them on a panel. Start fetches
 * the data and subscribes to each achievement's Achieved event; after that the subscription
 * follows enabling and disabling. Open shows the panel, builds the rows and pauses the game, and
 * Close undoes the pause. Rows get a pointer to this controller and call back for a rebuild after
 * a claim.
 */
#include "progression/achievements/AchievementController.h"

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Templates.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GUITextFadeOut.h"
#include "game/GameTimeController.h"
#include "progression/achievements/AchievementInfo.h"

namespace Quorvane::Data::Achievement {
namespace {
constexpr const char* kDumpSection = "achievements";
}

void AchievementController::Start() {
  if (auto* hub = GameData::Instance()) {
    data = hub->achievementData;
    saveData = hub->saveData;
  }
  if (newAchievementAlarm) newAchievementAlarm->SetActive(false);
  if (openButton) openButton->onClick.AddListener([this] { Open(); });
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
  started_ = true;
  Subscribe();
}

void AchievementController::OnEnable() {
  // If this runs before Start, data has not been fetched yet, so started_ holds the subscription
  // back and Start makes it.
  if (started_) Subscribe();
  // The callback captures this, so OnDisable has to unregister it before the component can go
  // away.
  engine::StateDump::Register(kDumpSection, [this] {
    nlohmann::json list = nlohmann::json::array();
    if (data)
      for (const auto& a : data->achievements)
        list.push_back({{"name", a->achievementName},
                        {"value", a->achievementVal},
                        {"target", a->needAchievementVal},
                        {"completed", a->completed},
                        {"acquired", a->acquired}});
    return nlohmann::json{{"open", achievementPanel && achievementPanel->activeInHierarchy()},
                          {"alarm", newAchievementAlarm && newAchievementAlarm->activeSelf()},
                          {"list", list}};
  });
}

void AchievementController::OnDisable() {
  Unsubscribe();
  engine::StateDump::Unregister(kDumpSection);
}

void AchievementController::Subscribe() {
  // The flag keeps a repeated call from adding the handler twice, which would announce each
  // achievement twice. Without data it stays false.
  if (subscribed_ || !data) return;
  for (auto& a : data->achievements) a->Achieved.Add(this, &AchievementController::OpenButtonTwining);
  subscribed_ = true;
}

void AchievementController::Unsubscribe() {
  if (!subscribed_ || !data) return;
  for (auto& a : data->achievements) a->Achieved.Remove(this, &AchievementController::OpenButtonTwining);
  subscribed_ = false;
}

void AchievementController::OpenButtonTwining(Achievement*) {
  if (newAchievementAlarm) newAchievementAlarm->SetActive(true);
  if (message) message->Write(engine::Localization::Shared().Get("NewAchievementOpened"));
  if (!openButton) return;
  engine::Transform* button = openButton->transform();
  // The current z is passed as the target, so the pulse grows only x and y.
  const float z = button->localScale().z;
  // The tween ends at 1.1, not at the normal size, so the completion handler has to put the scale
  // back to 1.
  engine::Tweens::Scale(button, engine::Vector3(1.1f, 1.1f, z), 1.f)
      .SetEase(engine::Ease::OutElastic)
      .SetLoops(5, engine::LoopType::Restart)
      .SetUpdate(true)
      .OnComplete([button] { button->SetLocalScale(engine::Vector3(1)); });
}

void AchievementController::Open() {
  if (achievementPanel) achievementPanel->SetActive(true);
  // Must follow the activation above, because the fill returns at once while the panel is
  // inactive.
  FillContainerWithData();
  // Close hands the same pointer to Resume; keep the two calls matched.
  Game::GameTimeController::Pause(this);
  if (rectAchievement) {
    // Starts from zero so that the panel grows to full size over half a second.
    rectAchievement->SetLocalScale(engine::Vector3(0));
    engine::Tweens::Scale(rectAchievement->transform(), engine::Vector3(1), 0.5f).SetUpdate(true);
  }
  if (newAchievementAlarm) newAchievementAlarm->SetActive(false);
}

void AchievementController::Close() {
  if (achievementPanel) achievementPanel->SetActive(false);
  Game::GameTimeController::Resume(this);
}

void AchievementController::FillContainerWithData() {
  if (!achievementPanel || !achievementPanel->activeInHierarchy() || !container || !data) return;
  for (engine::GameObject* row : achievementElements) {
    // Hidden first, so an old row cannot show beside the new ones if its destruction takes effect
    // later.
    row->SetActive(false);
    engine::Destroy(row);
  }
  achievementElements.clear();
  for (auto& a : data->achievements) {
    engine::GameObject* row = engine::Templates::Instantiate(achievementElementTemplate, engine::Vector3(0),
                                                             engine::Quaternion(1, 0, 0, 0), container);
    achievementElements.push_back(row);
    // The row keeps this plain pointer without owning it, so data must keep the achievement alive
    // as long as the row.
    if (auto* info = row->GetComponent<AchievementInfo>()) info->Setup(this, a.get());
  }
}

}  // namespace Quorvane::Data::Achievement
