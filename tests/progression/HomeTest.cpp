/*
 * Tests the home and its improvements, from the sum of bonuses to buying at a spot. The fixture
 * builds the home into the active scene, and tests move the player onto a spot, which makes the
 * controller offer or describe the improvement there. A purchase then shows in the wallet, the
 * shared home data, the spot's models, the player's health, the hub's event and the save file. The
 * first-visit explanation and the particles that follow visibility are tested apart from that.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/HomeData.h"
#include "data/MoneyData.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/home/EnableParticles.h"
#include "progression/home/ImprovementController.h"
#include "progression/home/ImprovementObject.h"
#include "progression/home/OnLevelLoadTeleport.h"
#include "shared/GUITextFadeOut.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Progression::test {
namespace {

using Data::Home::HomeData;
using Data::Home::ImprovementController;
using Data::Home::ImprovementObject;
using Type = HomeData::ImprovementType;

// Life gives 5 + 10 = 15, because the entry worth 20 is not bought. Energy gives 7, and Speed,
// which has no entry, gives 0.
TEST(HomeBonus, sums_the_values_of_bought_improvements_of_one_kind) {
  HomeData home;
  home.improvements = {{"a", Type::Life, 5, true, 1},
                       {"b", Type::Life, 10, true, 1},
                       {"c", Type::Life, 20, false, 1},
                       {"d", Type::Energy, 7, true, 1}};
  EXPECT_EQ(home.GetAllValueBonusesOfImprovement(Type::Life), 15);
  EXPECT_EQ(home.GetAllValueBonusesOfImprovement(Type::Energy), 7);
  EXPECT_EQ(home.GetAllValueBonusesOfImprovement(Type::Speed), 0);
}

// The home built from its layout into the test's scene, with the player standing outside it.
class HomeVisit : public ProgressionWorld {
 protected:
  // The tutorial flag is set before the home is built and gets its first frame, so the home starts
  // from that state. Tests that need an improvement already bought likewise change its entry
  // before calling this. Events are counted from the end of the build onwards.
  void Build(bool tutorialFinished) {
    data->homeData->homeTutorialFinished = tutorialFinished;
    BuildHomeScene(*engine::SceneManager::GetActiveScene());
    engine.Step();
    controller = engine::GameObject::FindObjectOfType<ImprovementController>();
    ASSERT_NE(controller, nullptr);
    hub->HomeImprovement.Add([this] { ++improvementEvents; });
  }
  ImprovementObject* Spot(const std::string& name) {
    for (auto* spot : engine::GameObject::FindObjectsOfType<ImprovementObject>())
      if (spot->improvementName == name) return spot;
    return nullptr;
  }
  // Returns a reference into the shared home data: writing to it sets up a test, and reading it
  // after a click shows what the purchase changed. Unlike Spot, which returns null, it throws on
  // an unknown name.
  HomeData::Improvement& Entry(const std::string& name) {
    for (auto& i : data->homeData->improvements)
      if (i.name == name) return i;
    throw std::runtime_error("no improvement " + name);
  }
  // Sets the player 0.05 above the point and runs four frames, so the spot can notice the arrival
  // or departure before the test looks.
  void StandAt(const engine::Vector3& p) {
    Data::Home::TeleportPlayer(player->transform(), p + engine::Vector3(0, 0.05f, 0), engine::Quaternion(1, 0, 0, 0));
    engine.StepFrames(4);
  }
  void StandOn(ImprovementObject* spot) { StandAt(spot->transform()->position()); }
  void StepOff(ImprovementObject* spot) { StandAt(spot->transform()->position() + engine::Vector3(0, 0, -8)); }
  bool BuyShown() const { return controller->buyButton->gameObject()->activeSelf(); }
  // Expected texts go through the same localization as the shown ones, so the tests do not depend
  // on the language in use.
  static std::string L(const std::string& key) { return engine::Localization::Shared().Get(key); }

  ImprovementController* controller = nullptr;
  int improvementEvents = 0;
};

TEST_F(HomeVisit, every_spot_shows_its_fence_until_bought_and_a_spot_without_an_entry_shows_nothing) {
  // Bought before the build, so the loop below meets at least one spot that should show its model
  // and not its fence.
  Entry("improvementPond").bought = true;
  Build(true);
  for (auto& entry : data->homeData->improvements) {
    ImprovementObject* spot = Spot(entry.name);
    ASSERT_NE(spot, nullptr) << "the home has a spot for " << entry.name;
    EXPECT_EQ(spot->fenceModel->activeSelf(), !entry.bought) << entry.name;
    EXPECT_EQ(spot->improvementModel->activeSelf(), entry.bought) << entry.name;
  }
  // Created inactive, so the name and both models are in place before the component wakes. No
  // entry has this name, so it must end up with a null improvement and both models hidden.
  auto* stray = engine::GameObject::Create("Stray", controller->transform(), false);
  auto* orphan = stray->AddComponent<ImprovementObject>();
  orphan->improvementName = "noSuchImprovement";
  orphan->fenceModel = engine::GameObject::Create("Fence", stray->transform());
  orphan->improvementModel = engine::GameObject::Create("Model", stray->transform());
  stray->SetActive(true);
  engine.Step();
  EXPECT_EQ(orphan->improvement, nullptr);
  EXPECT_FALSE(orphan->fenceModel->activeSelf());
  EXPECT_FALSE(orphan->improvementModel->activeSelf());
}

TEST_F(HomeVisit, walking_onto_a_spot_offers_it_and_stepping_off_hides_the_offer) {
  Build(true);
  ImprovementObject* den = Spot("improvementWarmDen");
  EXPECT_FALSE(BuyShown());
  StandOn(den);
  ASSERT_TRUE(BuyShown());
  const auto& entry = Entry("improvementWarmDen");
  EXPECT_EQ(controller->improvementNameText->text(), L("Buy") + " " + L(entry.name));
  EXPECT_EQ(controller->improvementStatsText->text(), L("Life") + " +" + std::to_string(entry.improveValue));
  EXPECT_EQ(controller->improvementPriceText->text(), std::to_string(entry.price));
  StepOff(den);
  EXPECT_FALSE(BuyShown());
}

TEST_F(HomeVisit, buying_with_exactly_the_price_builds_it_raises_health_at_once_and_saves) {
  Build(true);
  ImprovementObject* den = Spot("improvementWarmDen");
  const auto& entry = Entry("improvementWarmDen");
  // The exact price is the edge case: it has to be enough, and it leaves 0.
  Wallet().SetMoney(entry.price);
  StandOn(den);
  // Lowered so that the refill can be seen; with full health the later check would say less.
  player->SetHealth(3);
  RemoveSaveFile();
  Click(controller->buyButton->gameObject());
  EXPECT_EQ(Wallet().Money(), 0);
  EXPECT_TRUE(entry.bought);
  EXPECT_FALSE(den->fenceModel->activeSelf());
  EXPECT_TRUE(den->improvementModel->activeSelf());
  // The player's maximum is 20 without improvements, so an improvement worth 5, for example, makes
  // it 25.
  EXPECT_FLOAT_EQ(player->MaxHealth(), 20.f + entry.improveValue);
  EXPECT_FLOAT_EQ(player->Health(), player->MaxHealth()) << "refilled";
  EXPECT_FALSE(BuyShown());
  EXPECT_EQ(improvementEvents, 1);
  EXPECT_TRUE(SaveFileExists());
}

TEST_F(HomeVisit, one_coin_short_says_so_and_changes_nothing) {
  Build(true);
  const auto& entry = Entry("improvementPond");
  Wallet().SetMoney(entry.price - 1);
  StandOn(Spot("improvementPond"));
  Click(controller->buyButton->gameObject());
  EXPECT_EQ(Wallet().Money(), entry.price - 1);
  EXPECT_FALSE(entry.bought);
  EXPECT_EQ(improvementEvents, 0);
  EXPECT_EQ(controller->message->textUI->text(), L("NoMoneyToBuyImprovement") + " " + L(entry.name));
  // A refused purchase leaves the offer standing, so the player can try again without stepping
  // off.
  EXPECT_TRUE(BuyShown());
}

TEST_F(HomeVisit, walking_onto_a_bought_spot_describes_it_without_an_offer) {
  auto& entry = Entry("improvementLongMeadow");
  entry.bought = true;
  Build(true);
  StandOn(Spot("improvementLongMeadow"));
  EXPECT_FALSE(BuyShown());
  EXPECT_TRUE(controller->message->objectToFade->activeSelf());
  EXPECT_EQ(controller->message->textUI->text(),
            L(entry.name) + " (" + L("Speed") + " +" + std::to_string(entry.improveValue) + ")");
}

TEST_F(HomeVisit, the_first_visit_explanation_ignores_its_close_button_for_a_moment_then_closes_for_good) {
  Build(false);
  EXPECT_FALSE(controller->homeTutorMessage->activeSelf());
  // The explanation is not there in the first frame but is up by 1.1 seconds. Its close button is
  // still blocked then, so the press below does nothing, while the same button works at 1.6
  // seconds.
  engine.StepSeconds(1.1f);
  ASSERT_TRUE(controller->homeTutorMessage->activeSelf());
  EXPECT_EQ(controller->homeTutorText->text(), L("tutHomeTutor"));
  EXPECT_TRUE(controller->blockTutor);
  controller->closeTutorButton->Press();  // at 1.1 s
  EXPECT_TRUE(controller->homeTutorMessage->activeSelf());
  EXPECT_FALSE(data->homeData->homeTutorialFinished);

  engine.StepSeconds(0.5f);
  RemoveSaveFile();
  Click(controller->closeTutorButton->gameObject());
  EXPECT_FALSE(controller->homeTutorMessage->activeSelf());
  EXPECT_TRUE(data->homeData->homeTutorialFinished);
  EXPECT_TRUE(SaveFileExists());
}

TEST_F(HomeVisit, a_finished_explanation_does_not_come_back) {
  Build(true);
  // Two seconds is well past the 1.1 at which a first visit already shows the explanation, so its
  // absence here means something.
  engine.StepSeconds(2.f);
  EXPECT_FALSE(controller->homeTutorMessage->activeSelf());
}

TEST(HomeParticles, play_only_while_seen) {
  engine::Engine engine;
  auto* o = engine::GameObject::Create("Model");
  // Play on awake is switched off while the component is being added; otherwise the effect could
  // already be running before it was ever seen.
  auto* effect = o->AddComponentWith<engine::ParticleSystem>([](auto& p) { p.playOnAwake = false; });
  auto* visibility = o->AddComponent<Data::Home::EnableParticles>();
  visibility->particles.push_back(effect);
  engine.Step();
  EXPECT_FALSE(effect->isPlaying());
  // The test calls the visibility callbacks by hand, so no camera or rendering is needed.
  visibility->OnBecameVisible();
  EXPECT_TRUE(effect->isPlaying());
  visibility->OnBecameInvisible();
  EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
}  // namespace Quorvane::Progression::test
