#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MotionPacing.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kSpeed = 5;

// Moves whatever enters it far along +X, as a portal does.
struct Portal : Component {
  Vector3 exit{100, 0, 0};
  void OnTriggerEnter(Collider* other) override { other->transform()->root()->SetPosition(exit); }
};

struct DrawnPoseFixture : ::testing::Test {
  Engine engine;

  // A weightless ball sliding along +X at a steady speed, with a child where a mesh would hang.
  GameObject* Ball(Vector3 at) {
    GameObject* o = GameObject::Create("ball");
    o->transform()->SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({kSpeed, 0, 0});
    GameObject::Create("mesh", o->transform())->transform()->SetLocalPosition({0, 1, 0});
    return o;
  }
};

TEST_F(DrawnPoseFixture, a_body_running_straight_is_drawn_advancing_evenly_at_sixty_frames_a_second) {
  GameObject* ball = Ball({0, 0, 0});
  MotionPacing drawn, physics;
  for (int frame = 0; frame < 180; ++frame) {
    engine.Step(kFrame);
    Transform* t = ball->transform();
    drawn.AddFrame(t->drawnPosition(), t->position(), kFrame);
    physics.AddFrame(t->position(), t->position(), kFrame);
  }
  const MotionPacing::Summary even = drawn.Summarize();
  ASSERT_GT(even.movingFrames, 150u);
  EXPECT_NEAR(even.meanStep, kSpeed * kFrame, 0.01 * kSpeed * kFrame);
  EXPECT_LT(even.worstDeviationPercent, 5.0) << drawn.Report("the ball");
  EXPECT_LT(even.worstChangePercent, 5.0) << drawn.Report("the ball");
  // The same run drawn at the last physics pose: one frame in six does not move.
  const MotionPacing::Summary judder = physics.Summarize();
  EXPECT_GT(judder.worstDeviationPercent, 50.0) << physics.Report("the ball");
  EXPECT_GT(judder.worstChangePercent, 150.0) << physics.Report("the ball");
}

TEST_F(DrawnPoseFixture, game_logic_reads_the_physics_pose_and_children_are_drawn_with_their_body) {
  GameObject* ball = Ball({0, 0, 0});
  engine.StepFrames(31, kFrame);  // half a physics step into the next one
  Transform* t = ball->transform();
  const float stepped = kSpeed * static_cast<float>(Time::fixedTime());
  EXPECT_NEAR(t->position().x, stepped, 1e-3f) << "the transform holds the last step's pose";
  EXPECT_LT(t->drawnPosition().x, t->position().x) << "drawn between the last two steps";
  EXPECT_GT(t->drawnPosition().x, t->position().x - kSpeed * Time::kFixedDeltaTime);
  Transform* mesh = t->GetChild(0);
  EXPECT_NEAR(glm::length(mesh->drawnPosition() - (t->drawnPosition() + Vector3(0, 1, 0))), 0, 1e-4f);
  EXPECT_NEAR(glm::length(Vector3(mesh->drawnLocalToWorldMatrix()[3]) - mesh->drawnPosition()), 0, 1e-4f);
}

// Teleports from code between frames (a warp, a rescue) and from a trigger inside the physics step (a
// portal): the next drawn frame shows the body at its new place, never anywhere between.
TEST_F(DrawnPoseFixture, a_teleport_moves_the_drawn_pose_in_one_frame_without_a_sweep) {
  for (bool byPortal : {false, true}) {
    SCOPED_TRACE(byPortal ? "through a portal" : "moved by code");
    Engine fresh;
    GameObject* ball = Ball({0, 0, 0});
    if (byPortal) {
      GameObject* portal = GameObject::Create("portal");
      portal->transform()->SetPosition({2, 0, 0});
      portal->AddComponent<BoxCollider>()->SetIsTrigger(true);
      portal->AddComponent<Portal>();
    }
    Transform* t = ball->transform();
    bool jumped = false;
    for (int frame = 0; frame < 60 && !jumped; ++frame) {
      if (!byPortal && frame == 20) t->SetPosition({100, 0, 0});
      fresh.Step(kFrame);
      const float x = t->drawnPosition().x;
      ASSERT_TRUE(x < 5 || x >= 100 - 1e-3f) << "drawn between the old place and the new at frame " << frame;
      jumped = x >= 100 - 1e-3f;
    }
    ASSERT_TRUE(jumped);
    const float arrived = t->drawnPosition().x;
    fresh.StepFrames(12, kFrame);
    EXPECT_NEAR(t->drawnPosition().x - arrived, 12 * kSpeed * kFrame, kSpeed * Time::kFixedDeltaTime)
        << "and runs on from there";
  }
}

}  // namespace
}  // namespace engine
