/*
 * Checks how the quest arrow picks, follows and drops its target. A test places target components
 * on quest objects around the arrow, hands those objects to Enable, then reads the chosen target
 * and whether the arrow object is shown. Later choices come either from a direct CalculateTarget
 * call or from letting game time run, so both the selection rule and its timing are covered.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "quests/ActiveArrowTarget.h"
#include "quests/DefaultArrowTarget.h"
#include "quests/RacePoint.h"
#include "tests/quests/QuestFixture.h"

namespace Quorvane::Data::Levels::test {
namespace {

class ArrowTest : public QuestFixture {
 protected:
  // A target `along` units ahead of the arrow on the x axis, under a quest object of its own.
  template <class T>
  T* Target(float along, float distanceDrawArrow = 7) {
    // Enable receives the root while the component sits on its child, so a target is found only by
    // searching below the listed objects.
    engine::GameObject* root = engine::GameObject::Create("QuestObject");
    engine::GameObject* go = engine::GameObject::Create("Target", root->transform());
    go->transform()->SetPosition(arrow->transform()->position() + engine::Vector3(along, 0, 0));
    T* t = go->AddComponent<T>();
    // RacePoint is left out at compile time, so the distance argument has no effect for it.
    if constexpr (!std::is_same_v<T, RacePoint>) t->distanceDrawArrow = distanceDrawArrow;
    roots.push_back(root);
    return t;
  }
  bool Shown() const { return arrowObject->activeSelf(); }
  std::vector<engine::GameObject*> roots;
};

TEST_F(ArrowTest, points_at_the_nearest_active_target_and_the_first_listed_on_a_tie) {
  DefaultArrowTarget* far = Target<DefaultArrowTarget>(30);
  DefaultArrowTarget* tieA = Target<DefaultArrowTarget>(12);
  DefaultArrowTarget* tieB = Target<DefaultArrowTarget>(-12);
  // At 3 units it would win on distance, so the test fails if inactive targets are considered.
  DefaultArrowTarget* nearButOff = Target<DefaultArrowTarget>(3);
  nearButOff->isActive = false;
  arrow->Enable(roots);
  EXPECT_EQ(arrow->currentTarget.Get(), tieA->transform());
  EXPECT_TRUE(Shown());
  Frames(2);
  EXPECT_GT(glm::dot(arrowObject->transform()->forward(), engine::Vector3(1, 0, 0)), 0.99f)
      << "turned to look at its target";
  tieA->isActive = false;
  EXPECT_EQ(arrow->CalculateTarget(), tieB->transform());
  tieB->isActive = false;
  EXPECT_EQ(arrow->CalculateTarget(), far->transform());
}

TEST_F(ArrowTest, hides_within_the_targets_drawing_distance) {
  // The arrow shows only when the distance is greater than the drawing distance: 7 against 7 stays
  // hidden, 8 against 7 shows. The pair 4 and 3 proves that the limit comes from the target and is
  // not a fixed 7.
  struct Case {
    float distance, draw;
    bool shown;
  } cases[] = {{6, 7, false}, {8, 7, true}, {7, 7, false}, {4, 3, true}};
  for (const Case& c : cases) {
    roots.clear();
    Target<DefaultArrowTarget>(c.distance, c.draw);
    arrow->Enable(roots);
    EXPECT_EQ(Shown(), c.shown) << c.distance << " from a target drawn beyond " << c.draw;
    arrow->Disable();
    for (auto* r : roots) r->SetActive(false);
  }
  roots.clear();
  RacePoint* point = Target<RacePoint>(4.5f);
  arrow->Enable(roots);
  EXPECT_FALSE(Shown()) << "a checkpoint hides the arrow within 5 units";
  point->transform()->SetPosition(arrow->transform()->position() + engine::Vector3(5.5f, 0, 0));
  // No frame runs after the move, so the direct call is what compares 5.5 with the limit of 5
  // again.
  arrow->CalculateTarget();
  EXPECT_TRUE(Shown());
}

TEST_F(ArrowTest, enable_over_objects_without_targets_keeps_it_hidden_after_a_disable) {
  Target<DefaultArrowTarget>(20);
  arrow->Enable(roots);
  EXPECT_TRUE(Shown());
  arrow->Disable();
  EXPECT_FALSE(Shown());
  // The earlier target still exists 20 units away, so finding none shows that only the listed
  // objects are searched.
  arrow->Enable({engine::GameObject::Create("Empty")});
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(arrow->hasTargets);
}

TEST_F(ArrowTest, targets_on_inactive_objects_are_not_collected) {
  ActiveArrowTarget* hidden = Target<ActiveArrowTarget>(10);
  hidden->gameObject()->SetActive(false);
  arrow->Enable(roots);
  EXPECT_TRUE(arrow->targets.empty());
}

TEST_F(ArrowTest, re_chooses_every_1_2_game_seconds_and_stops_when_no_target_is_left) {
  DefaultArrowTarget* near = Target<DefaultArrowTarget>(10);
  ActiveArrowTarget* pickup = Target<ActiveArrowTarget>(20);
  arrow->Enable(roots);
  ASSERT_EQ(arrow->currentTarget.Get(), near->transform());
  near->isActive = false;
  Seconds(1.0f);
  EXPECT_EQ(arrow->currentTarget.Get(), near->transform()) << "not yet re-chosen";
  Seconds(0.4f);
  EXPECT_EQ(arrow->currentTarget.Get(), pickup->transform());

  Game::GameTimeController::Pause(this);
  pickup->gameObject()->SetActive(false);
  // Three real seconds span two intervals of 1.2 s, so a wait counted in real time would have
  // noticed the lost pickup here.
  StepRealSeconds(3);
  EXPECT_TRUE(arrow->hasTargets) << "the wait does not advance while the game is paused";
  Game::GameTimeController::Resume(this);
  Seconds(1.3f);
  EXPECT_FALSE(arrow->hasTargets);
  EXPECT_EQ(arrow->currentTarget.Get(), nullptr);
  EXPECT_FALSE(Shown());
  // A usable target is back and 2.5 s spans two intervals, so a choice still being repeated would
  // pick it up.
  near->isActive = true;
  Seconds(2.5f);
  EXPECT_FALSE(arrow->hasTargets) << "exhausted until the next Enable";
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace Quorvane::Data::Levels::test
