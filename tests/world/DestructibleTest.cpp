/*
 * Checks how props and plain tagged bodies react to hits: score, wood burst, temporary rigid body
 * and push. Props come from the crate template and are hit directly or by a moving Destroyer
 * volume. Scores are gathered from the hub in order, so a list shows both what was paid and that
 * nothing was paid twice. Time is then stepped past the settling delays to see the body go.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/world/WorldFixture.h"
#include "world/Destroyer.h"
#include "world/Destructible.h"

namespace Quorvane::Game::test {
namespace {

using engine::Vector3;

class DestructibleTest : public WorldFixture {
 protected:
  // The templates must be registered before Prop can create a crate from them.
  DestructibleTest() {
    RegisterWorldTemplates(world);
    hub->ScoresChanged.Add([this](int v) { scores.push_back(v); });
  }
  // The effect name is set right after creation, before a hit can read it.
  Destructible* Prop(std::string fx, Vector3 at = {10, 0, 10}) {
    engine::GameObject* prop = engine::Templates::Instantiate(WorldTemplates::kCrate, at);
    auto* d = prop->GetComponent<Destructible>();
    d->fxName = std::move(fx);
    return d;
  }
  // The pool keeps finished bursts for reuse, so those in play are all instances less the free
  // ones.
  size_t LiveBursts() const {
    return pool->InstanceCount(WorldTemplates::kWoodBurst) - pool->FreeCount(WorldTemplates::kWoodBurst);
  }
  std::vector<int> scores;
};

TEST_F(DestructibleTest, the_first_hit_pays_bursts_and_settles_after_five_seconds) {
  Destructible* prop = Prop(WorldTemplates::kWoodBurst);
  Target* hitter = AddTarget({9, 0, 10});
  prop->GetHit(hitter, 1);
  EXPECT_EQ(scores, std::vector<int>{5});
  EXPECT_TRUE(prop->destroyed);
  EXPECT_EQ(LiveBursts(), 1u);
  ASSERT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(prop->GetComponent<engine::Rigidbody>()->mass(), 50);
  Seconds(2);
  prop->GetHit(hitter, 1);
  EXPECT_EQ(scores, std::vector<int>{5}) << "a later hit only pushes";
  // This is 5.1 s after the first hit and 3.1 s after the second. The body is gone, so the second
  // hit did not put off the settling; its own would fall at 7 s, inside the next wait.
  Seconds(3.1f);
  EXPECT_EQ(LiveBursts(), 0u);
  EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr) << "settled 5 s after the first hit";
  Seconds(2);
  EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr) << "the second settle finds nothing to remove";
  EXPECT_TRUE(prop->IsDead()) << "attackers that pick the living leave props alone";
}

TEST_F(DestructibleTest, without_an_effect_the_first_hit_keeps_its_body_until_a_second_hit) {
  Destructible* prop = Prop("");
  prop->Interract({9, 0, 10}, 300);
  EXPECT_EQ(scores, std::vector<int>{5});
  Seconds(8);
  EXPECT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr);
  // The first push may have moved the prop, so the new hitter's place is taken from where it is
  // now.
  prop->Interract(prop->transform()->position() - Vector3(1, 0, 0), 300);
  Seconds(5.1f);
  EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(scores, std::vector<int>{5});
}

TEST_F(DestructibleTest, a_push_from_a_level_hitter_points_away_and_two_units_up) {
  // The offset from hitter to prop is (2, 0, 0); two units up make it (2, 2, 0), a push at 45
  // degrees.
  EXPECT_EQ(PushDirection({0, 0, 0}, {-2, 0, 0}), glm::normalize(Vector3(2, 2, 0)));
  Destructible* prop = Prop("");
  prop->Interract(prop->transform()->position() - Vector3(2, 0, 0), 300);
  Frames(2);
  Vector3 v = prop->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_GT(v.x, 1);
  EXPECT_GT(v.y, 1);
  EXPECT_NEAR(v.z, 0, 0.05f);
}

TEST_F(DestructibleTest, a_destroyer_smashes_tagged_bodies_and_pays_three_for_each_plain_one) {
  // A moving smasher (a kinematic body with a trigger volume) passes over resting props.
  engine::GameObject* volume = engine::GameObject::Create("Destroyer");
  volume->transform()->SetPosition({0, 0.5f, 40});
  volume->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* trigger = volume->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(1.5f);
  volume->AddComponent<Destroyer>()->explosionForce = 200;
  // Parking the volume far away between visits makes it leave the body it touched, so the next
  // visit counts as a new entry.
  auto visit = [&](Vector3 at) {
    volume->transform()->SetPosition(at);
    Frames(2);
    volume->transform()->SetPosition({0, 0.5f, 40});
    Frames(2);
  };

  engine::GameObject* plain = engine::GameObject::Create("Log");
  plain->SetTag("Destructible");
  plain->transform()->SetPosition({20, 0.5f, 20});
  plain->AddComponent<engine::BoxCollider>();
  engine::GameObject* untagged = engine::GameObject::Create("Stone");
  untagged->transform()->SetPosition({-20, 0.5f, 20});
  untagged->AddComponent<engine::BoxCollider>();
  visit({-20, 0.5f, 20});
  EXPECT_TRUE(scores.empty()) << "only tagged bodies are smashed";

  // The log's body is removed 3 s after a push, and the second entry must add it and pay again:
  // the scores go from {3} to {3, 3}.
  for (int entry = 1; entry <= 2; ++entry) {
    visit(plain->transform()->position());
    EXPECT_EQ(scores, std::vector<int>(static_cast<size_t>(entry), 3));
    ASSERT_NE(plain->GetComponent<engine::Rigidbody>(), nullptr);
    Seconds(3.1f);
    EXPECT_EQ(plain->GetComponent<engine::Rigidbody>(), nullptr) << "its body goes 3 s after the push";
  }

  Destructible* prop = Prop("", {20, 0, -20});
  visit(prop->transform()->position() + Vector3(0, 0.5f, 0));
  // The prop pays its own 5 for a first hit and not the 3 of a plain body on top.
  EXPECT_EQ(scores, (std::vector<int>{3, 3, 5})) << "a Destructible takes its own hit";
}

}  // namespace
}  // namespace Quorvane::Game::test
