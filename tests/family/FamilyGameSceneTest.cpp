/*
 * Plays the family feature end to end in the real game scene: the fixture registers and loads
 * "game", and the tests find widgets by path or through the screen object, click them through
 * EventSystem, and read the outcome from the state dump or from live components. A click and the
 * checks on it are separated by engine steps wherever a window has to open, close or rebuild
 * first. The data folder, preferences and scene registry are process-wide, so the fixture sets
 * them up before the scene loads and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "family/Consort.h"
#include "family/FamilyElement.h"
#include "family/FamilyInfoController.h"
#include "family/SkillUpgrade.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/scenes/GameScene.h"
#include "progression/CharacterSkills.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace Quorvane::Family::test {
namespace {

using engine::EventSystem;

// The scene "game" as a returning player enters it.
class FamilyGameScene : public ::testing::Test {
 protected:
  // The data folder is redirected before anything loads, so the scene works on the temp folder.
  // The returning-player step is listed ahead of the scene builder, and the two frames let the new
  // scene start before a test looks at it.
  FamilyGameScene() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(
        "game", std::vector<engine::SceneStep>{Quorvane::test::AsReturningPlayer(), Game::BuildGameScene});
    engine::SceneManager::LoadScene("game");
    engine.StepFrames(2);
  }
  // Undoes the process-wide settings, which outlive the fixture. The members are destroyed after
  // this body, so the engine is still alive while it runs.
  ~FamilyGameScene() override {
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }
  // Collects a new dump on each call, so two calls around an action show the change. The family
  // part is returned by value because the dump itself is a temporary.
  static nlohmann::json Family() { return engine::StateDump::Collect()["family"]; }
  // ASSERT_TRUE in a helper leaves only the helper: a refused click is reported with its reason,
  // but the calling test goes on.
  static void Click(engine::GameObject* widget) {
    auto r = EventSystem::Click(widget);
    ASSERT_TRUE(r) << r.Describe();
  }
  // Closes whatever window a level-up opened, as a player would.
  void SitOutLevelUp() {
    engine.StepSeconds(4.5f);  // its close button grows in after the stars
    // A missing or inactive close button is passed over without a failure.
    if (engine::GameObject* close = EventSystem::FindByPath("GameCanvas/LevelUpWindow/Panel/CloseButton");
        close && close->activeInHierarchy()) {
      Click(close);
      engine.StepSeconds(0.5f);
    }
  }

  // Declared before the engine and therefore destroyed after it, so the folder still exists while
  // the engine shuts down.
  engine::test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(FamilyGameScene, a_player_takes_the_wandering_candidate_as_mate_and_makes_a_baby_at_level_3) {
  ASSERT_EQ(Family()["size"], 1);
  Consort* candidate = nullptr;
  // Waits for the spawner for at most 15 * 60 = 900 steps and stops at the first candidate found.
  for (int i = 0; i < 15 * 60 && !candidate; ++i) {
    engine.Step();
    candidate = engine::GameObject::FindObjectOfType<Consort>();
  }
  ASSERT_NE(candidate, nullptr) << "the mates' spawner places a candidate";
  Game::Player* player = Game::GameState::instance->player;
  engine::GameObject* body = candidate->gameObject();
  // The candidate is brought to the player, 1.5 units ahead, instead of waiting for it to wander
  // there; the frames after it let the scene react before the button is clicked.
  body->transform()->SetPosition(player->transform()->position() + player->transform()->forward() * 1.5f);
  engine.StepFrames(5);
  Click(EventSystem::FindByPath("GameCanvas/MakeFamilyButton"));
  engine.StepFrames(2);
  ASSERT_EQ(Family()["size"], 2);
  EXPECT_EQ(Family()["members"][1]["kind"], 1);
  EXPECT_EQ(Family()["members"][1]["gender"], 1) << "a male player's mate";
  EXPECT_NE(body->GetComponent<Skills::SkillUpgrade>(), nullptr) << "the candidate's body became the mate's";

  auto* record = Data::GameData::Instance()->skillData->GetPlayerStats();
  // Each pass adds the XP of one whole level and then closes the window it may have opened, since
  // an open level-up window would cover the family button clicked below.
  while (record->Level() < 3) {
    Game::GameState::instance->AddXpToPlayer(record->NeedXpForLevelUp());
    SitOutLevelUp();
  }
  Click(EventSystem::FindByPath("GameCanvas/FamilyButton"));
  engine.StepFrames(40);
  auto* screen = engine::GameObject::FindObjectOfType<FamilyInfoController>();
  ASSERT_EQ(screen->familyElements.size(), 2u);
  // Row 1 is the mate, matching members[1] above; the new baby then becomes members[2].
  Click(screen->familyElements[1]->GetComponent<FamilyElement>()->makeBabyBtn->gameObject());
  engine.StepFrames(2);
  EXPECT_EQ(Family()["size"], 3);
  EXPECT_EQ(Family()["members"][2]["kind"], 2);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Skills::SkillUpgrade>().size(), 2u) << "the baby's body is placed";
  EXPECT_EQ(screen->familyElements.size(), 3u);
}

// Feeding the player in the family window can bring a level-up: its window opens over the family window
// and takes the clicks, and time stays stopped until the last of the two closes, in either order.
TEST_F(FamilyGameScene, a_level_up_from_feeding_opens_on_top_and_time_waits_for_the_last_window) {
  for (bool familyClosesFirst : {true, false}) {
    SCOPED_TRACE(familyClosesFirst ? "family window closed first" : "level-up window closed first");
    auto* data = Data::GameData::Instance();
    data->moneyData->SetFood(50);
    auto* record = data->skillData->GetPlayerStats();
    // Leaves the player exactly one feeding short of the next level. With 20 XP needed, 5 held and
    // 2 gained by a feeding, it adds 13: 18 held, and the feeding makes 20.
    record->AddXp(record->NeedXpForLevelUp() - record->CurrentXp() - FamilyElement::kFeedXpPlayer);
    Click(EventSystem::FindByPath("GameCanvas/FamilyButton"));
    engine.StepFrames(40);
    auto* screen = engine::GameObject::FindObjectOfType<FamilyInfoController>();
    const int level = record->Level();
    Click(screen->familyElements[0]->GetComponent<FamilyElement>()->feedBtn->gameObject());
    ASSERT_EQ(record->Level(), level + 1);
    engine.StepSeconds(4.5f);  // the level-up window's close button grows in after the stars
    const char* levelUpClose = "GameCanvas/LevelUpWindow/Panel/CloseButton";
    ASSERT_TRUE(EventSystem::FindByPath(levelUpClose)->activeInHierarchy());
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0);

    if (familyClosesFirst) {
      // The family window's X lies under the level-up window's shade: a press does not reach it.
      EXPECT_EQ(EventSystem::Click(screen->closeButton->gameObject()).status, engine::ClickResult::Status::Covered);
      Click(EventSystem::FindByPath(levelUpClose));
      engine.StepSeconds(0.5f);
      EXPECT_EQ(engine::Time::timeScale(), 0) << "the family window is still open";
      Click(screen->closeButton->gameObject());
    } else {
      // Press() acts on the button directly, without the hit test that makes Click() report
      // Covered in the other branch.
      screen->closeButton->Press();  // closed by other means while the level-up window is open
      engine.StepFrames(2);
      EXPECT_EQ(engine::Time::timeScale(), 0) << "the level-up window is still open";
      Click(EventSystem::FindByPath(levelUpClose));
    }
    // The last window needs some frames to close before time runs again; the next pass also starts
    // from this state.
    engine.StepFrames(30);
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

}  // namespace
}  // namespace Quorvane::Family::test
