/*
 * Builds small scenes of game objects with colliders, rigidbodies and joints, steps them through a
 * real Engine and checks what comes back at component level: trigger calls, poses written to
 * transforms, query results. The log components of a test append to one list in the fixture, so an
 * expected list fixes the order of calls between objects as well as their content. Scene changes
 * are made between calls to Seconds, and their effects on bodies and triggers are checked only
 * after time has been stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {
namespace {

// Writes every trigger call its object receives as "enter <other name>" / "exit <other name>".
struct TriggerLog : Component {
  // Borrowed from the fixture and dereferenced unchecked by both handlers, so it must be set
  // before the first step that can bring a trigger call.
  std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter(Collider* other) override { lines->push_back(name() + " enter " + other->name()); }
  void OnTriggerExit(Collider* other) override { lines->push_back(name() + " exit " + other->name()); }
};

struct PhysicsFixture : ::testing::Test {
  Engine engine;
  std::vector<std::string> lines;

  // Has no Rigidbody, so nothing moves it. The box keeps its default size, which the timings in
  // these tests take to reach 0.5 to each side of the centre.
  GameObject* Volume(Vector3 at) {
    GameObject* o = GameObject::Create("volume");
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>()->SetIsTrigger(true);
    o->AddComponent<TriggerLog>()->lines = &lines;
    return o;
  }
  // A weightless ball sliding along +X at 5 m/s.
  GameObject* Ball(Vector3 at, const std::string& name = "ball") {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({5, 0, 0});
    return o;
  }
  // Steps in frames of 0.02 s, so Seconds(0.02f) asks for a single frame.
  void Seconds(float s) { engine.StepSeconds(s, 0.02f); }
};

TEST_F(PhysicsFixture, trigger_reports_enter_once_and_exit_once_as_a_body_passes_through) {
  Volume({0, 0, 0});
  GameObject* ball = Ball({-3, 0, 0});
  ball->AddComponent<TriggerLog>()->lines = &lines;
  // The ball's front goes from -2.75 to the volume's face at -0.5 in 0.45 s, and its back clears
  // 0.5 after 0.75 s. Two seconds hold both events and bring the ball to about x = 7.
  Seconds(2);
  EXPECT_EQ(lines, (std::vector<std::string>{"volume enter ball", "ball enter volume", "volume exit ball",
                                             "ball exit volume"}));
  EXPECT_GT(ball->transform()->position().x, 5.f) << "the dynamic body wrote its pose back";
}

TEST_F(PhysicsFixture, disabling_a_collider_inside_sends_no_exit_and_enabling_again_enters_afresh) {
  Volume({0, 0, 0});
  GameObject* ball = Ball({0, 0, 0});
  // At the 5 m/s set by Ball it would travel 1.5 m in the 0.3 s before Destroy and leave the
  // volume by itself. At rest, only the disabling can end the overlap.
  ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Seconds(0.1f);
  ASSERT_EQ(lines, (std::vector<std::string>{"volume enter ball"}));
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  Seconds(0.1f);
  ball->GetComponent<SphereCollider>()->SetEnabled(true);
  Seconds(0.1f);
  EXPECT_EQ(lines, (std::vector<std::string>{"volume enter ball", "volume enter ball"}));
  Destroy(ball);
  Seconds(0.1f);
  EXPECT_EQ(lines.size(), 2u) << "a destroyed collider leaves without an exit";
}

TEST_F(PhysicsFixture, child_collider_reports_to_its_own_object_and_to_the_rigidbody_object) {
  Volume({0, 0, 0});
  GameObject* ball = Ball({-3, 0, 0});
  ball->AddComponent<TriggerLog>()->lines = &lines;
  GameObject* nose = GameObject::Create("nose", ball->transform());
  nose->transform()->SetLocalPosition({0.9f, 0, 0});
  nose->AddComponent<SphereCollider>()->SetRadius(0.1f);
  nose->AddComponent<TriggerLog>()->lines = &lines;
  // The nose reaches the volume after about 0.3 s, the ball's own sphere only after 0.45 s.
  Seconds(0.2f);
  // After 0.2 s the nose's front is at -1, still short of the face at -0.5.
  ASSERT_TRUE(lines.empty());
  Seconds(0.2f);
  // At 0.4 s the ball's own sphere reaches only -0.75, so "ball enter volume" must come from the
  // nose's contact, passed up to the object with the Rigidbody. The volume is told of the nose,
  // the collider that touched it, and not of the ball.
  EXPECT_EQ(lines, (std::vector<std::string>{"volume enter nose", "nose enter volume", "ball enter volume"}));
}

TEST_F(PhysicsFixture, a_child_trigger_moved_by_animation_keeps_its_overlap_until_it_leaves) {
  GameObject* ball = Ball({0, 0, 0});
  ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* bite = GameObject::Create("bite", ball->transform());
  auto* volume = bite->AddComponent<SphereCollider>();
  volume->SetIsTrigger(true);
  volume->SetRadius(0.3f);
  bite->AddComponent<TriggerLog>()->lines = &lines;
  GameObject* prey = GameObject::Create("prey");
  prey->transform()->SetPosition({1, 0, 0});
  prey->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  prey->AddComponent<Rigidbody>()->SetIsKinematic(true);
  bite->transform()->SetLocalPosition({0.9f, 0, 0});
  Seconds(0.1f);
  ASSERT_EQ(lines, (std::vector<std::string>{"bite enter prey"}));
  // The prey spans 0.75 to 1.25 and the bite reaches 0.3 to each side, so it overlaps at each of
  // these offsets. With one step per offset, an exit and fresh enter on any of them would add
  // lines.
  for (float x : {0.95f, 1.f, 1.05f, 0.9f}) {  // swaying inside the prey
    bite->transform()->SetLocalPosition({x, 0, 0});
    Seconds(0.02f);
  }
  EXPECT_EQ(lines.size(), 1u);
  // Here the bite reaches only 0.3, clear of the prey. It now surrounds the ball's own sphere, yet
  // the expected list has no enter for it, as both belong to the same body.
  bite->transform()->SetLocalPosition({0, 0, 0});
  Seconds(0.04f);
  EXPECT_EQ(lines, (std::vector<std::string>{"bite enter prey", "bite exit prey"}));
}

TEST_F(PhysicsFixture, impulse_moves_a_body_and_kinematic_bodies_ignore_it) {
  GameObject* ball = Ball({0, 0, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetVelocity({0, 0, 0});
  rb->SetMass(2);
  // 6 over a mass of 2 gives 3 m/s, hence about 3 m after one second.
  rb->AddForce({0, 0, 6}, ForceMode::Impulse);
  Seconds(1);
  EXPECT_NEAR(rb->velocity().z, 3, 0.01f);
  EXPECT_NEAR(ball->transform()->position().z, 3, 0.1f);

  rb->SetIsKinematic(true);
  rb->AddForce({0, 0, 60}, ForceMode::Impulse);
  Vector3 before = ball->transform()->position();
  Seconds(0.5f);
  EXPECT_EQ(ball->transform()->position(), before);
  // Takes effect during the next step, so the transform is read only after one has run.
  rb->MovePosition(before + Vector3(0, 1, 0));
  Seconds(0.02f);
  EXPECT_NEAR(ball->transform()->position().y, before.y + 1, 1e-4f);
}

// A kinematic body walked through a trigger volume and past a resting ball: followed, it enters and leaves
// the volume and shoves the ball; held, the physics leaves it where it was (no trigger calls, nothing
// pushed), and once let go it is at its transform after the next step, having jumped there.
TEST_F(PhysicsFixture, a_held_kinematic_body_stays_put_until_let_go_and_then_jumps_to_its_transform) {
  for (bool held : {false, true}) {
    // Both rounds share the fixture's list, so the first round's lines must go.
    lines.clear();
    GameObject* volume = Volume({3, 0, 0});
    GameObject* rest = Ball({6, 0, 0}, "rest");
    rest->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    GameObject* walker = Ball({0, 0, 0}, "walker");
    auto* body = walker->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetPoseHeld(held);
    Seconds(0.1f);
    // Ends at x = 9, beyond both the volume at 3 and the ball at 6. Steps of 0.2 are shorter than
    // the volume is wide, so a followed body cannot skip over it.
    for (int step = 1; step <= 45; ++step) {
      walker->transform()->SetPosition({step * 0.2f, 0, 0});
      Seconds(0.02f);
    }
    const float pushed = glm::length(rest->GetComponent<Rigidbody>()->velocity());
    if (held) {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(pushed, 0.f);
      // The body's position is the physics pose, which stays at 0 while the transform already
      // stands at 9.
      EXPECT_NEAR(body->position().x, 0, 1e-4f) << "the physics left it where it was";
      body->SetPoseHeld(false);
      Seconds(0.02f);
      EXPECT_NEAR(body->position().x, 9, 1e-4f);
      EXPECT_TRUE(lines.empty()) << "it jumped over the volume";
    } else {
      EXPECT_EQ(lines, (std::vector<std::string>{"volume enter walker", "volume exit walker"}));
      EXPECT_GT(pushed, 0.5f);
      EXPECT_NEAR(body->position().x, 9, 1e-4f);
    }
    // The next round builds at the same places, so this round's objects are removed and a step is
    // run first.
    for (GameObject* o : {volume, rest, walker}) Destroy(o);
    Seconds(0.02f);
  }
}

TEST_F(PhysicsFixture, raycast_and_overlap_report_the_colliders_and_their_objects) {
  GameObject* ground = GameObject::Create("ground");
  ground->SetLayer(8);
  ground->AddComponent<TerrainCollider>()->SetHeightField(HeightField::Flat(20, 20, 5, 1));
  Volume({5, 3, 5})->SetLayer(4);

  auto hit = Physics::Raycast({5, 10, 5}, {0, -1, 0}, 100, Physics::AllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject(), ground);
  EXPECT_NEAR(hit->point.y, 1, 1e-3f);
  EXPECT_EQ(hit->rigidbody(), nullptr);
  // With the default arguments triggers count, so the volume, whose top is at 3.5, is hit before
  // the ground at 1.
  EXPECT_EQ(Physics::Raycast({5, 10, 5}, {0, -1, 0})->gameObject()->name(), "volume");
  EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, 100, 1 << 4, false));
  EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, 100, 1 << 3, true));

  // The sphere's lowest point is 0.95, just under the ground's height of 1. In the next check it
  // is 1.15, just above.
  EXPECT_TRUE(Physics::CheckSphere({5, 1.1f, 5}, 0.15f, 1 << 8, false));
  EXPECT_FALSE(Physics::CheckSphere({5, 1.3f, 5}, 0.15f, 1 << 8, false));
  EXPECT_TRUE(Physics::OverlapSphere({5, 3, 5}, 0.1f, Physics::AllLayers, false).empty());
  ASSERT_EQ(Physics::OverlapSphere({5, 3, 5}, 0.1f).size(), 1u);
}

TEST_F(PhysicsFixture, fixed_joint_holds_a_body_and_falls_back_to_the_world_when_the_connected_body_goes) {
  GameObject* anchor = GameObject::Create("anchor");
  anchor->transform()->SetPosition({0, 5, 0});
  anchor->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* load = GameObject::Create("load");
  load->transform()->SetPosition({0, 4, 0});
  load->AddComponent<SphereCollider>();
  load->AddComponent<Rigidbody>();
  auto* joint = load->AddComponent<FixedJoint>();
  // No anchor is given, so it is worked out from the poses: the load at y = 4 lies 1 below the
  // anchor object at 5, giving -1.
  joint->SetConnectedBody(anchor->GetComponent<Rigidbody>());
  Seconds(1);
  EXPECT_NEAR(load->transform()->position().y, 4, 0.05f);
  EXPECT_NEAR(joint->connectedAnchor().y, -1, 1e-4f) << "the automatic anchor meets the body's anchor";
  Destroy(anchor);
  Seconds(1);
  EXPECT_EQ(joint->connectedBody(), nullptr);
  EXPECT_NEAR(load->transform()->position().y, 4, 0.05f) << "held in place by the world";
  Destroy(joint);
  // Free fall at 9.8 m/s² covers about 4.9 m in this second, enough to take the load from 4 to
  // below 0.
  Seconds(1);
  EXPECT_LT(load->transform()->position().y, 0.f);
}

}  // namespace
}  // namespace engine
