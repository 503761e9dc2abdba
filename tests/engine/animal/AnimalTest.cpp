/*
 * Drives an animal through short simulated scenes and checks how it moves, strikes, eats, swims,
 * falls and dies. The fixture owns an engine, a flat ground and one live animal; a test sets
 * inputs on the animal, steps the engine in sixtieths of a second and then reads position, state
 * and tags. Inputs hold from one step to the next, so a test can set an axis once and run several
 * stretches. Two tests go through the input component and the global Input values instead, and the
 * last one checks a pure function without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/animal/Animal.h"
#include "engine/animal/AnimalInput.h"
#include "engine/animal/AttackTrigger.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Flat ground 80 x 80 around the origin and one animal standing on it at the origin, facing +Z.
struct AnimalFixture : ::testing::Test {
  Engine engine;
  Animal* animal = nullptr;

  AnimalFixture() {
    // Input is global and outlives a test, so it is cleared both before and after each one;
    // otherwise a held axis or button would leak into the next.
    Input::Reset();
    GameObject* ground = GameObject::Create("ground");
    // The height field grows from its corner, so shifting that by half the size centres it. The
    // ground then ends at 40 on each side, which the rescue test relies on.
    ground->transform()->SetPosition({-40, 0, -40});
    ground->AddComponent<TerrainCollider>()->SetHeightField(HeightField::Flat(80, 80, 41));
    animal = MakeAnimal("animal", {0, 0, 0});
  }
  ~AnimalFixture() override { Input::Reset(); }

  static Animal* MakeAnimal(const std::string& name, Vector3 at) {
    // The object starts inactive and is switched on last, so the animal first goes live with its
    // body, mass and collider already set up.
    GameObject* o = GameObject::Create(name, false);
    o->SetLayer(8);
    o->transform()->SetPosition(at);
    o->AddComponent<Rigidbody>()->SetMass(25);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.45f);
    capsule->SetHeight(1.6f);
    // The centre sits one radius above the origin, so the underside of the lying capsule is at the
    // object's own height. That is why a standing animal reads y near 0.
    capsule->SetCenter({0, 0.45f, 0});
    auto* a = o->AddComponent<Animal>();
    o->SetActive(true);
    return a;
  }

  void Run(float seconds) { engine.StepSeconds(seconds, kFrame); }
  Vector3 Where() const { return animal->transform()->position(); }
};

// Heading in degrees from -180 to 180, with x before z in the arctangent: facing +Z gives 0, +X
// gives 90 and -X gives -90.
float Yaw(const Transform* t) {
  Vector3 f = t->forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// Counts the touches an attack volume reports while it is live.
struct CountingTrigger : AttackTrigger {
  int strikes = 0;
  void OnStrike(Collider*) override { ++strikes; }
};

// Hangs a sphere volume on the animal at a local position, so it moves and turns with it. The
// refresh comes last, once the trigger and its index exist for the animal to collect.
CountingTrigger* AddTrigger(Animal* animal, int index, Vector3 at) {
  GameObject* o = GameObject::Create("trigger " + std::to_string(index), animal->transform());
  o->transform()->SetLocalPosition(at);
  o->AddComponent<SphereCollider>()->SetRadius(0.4f);
  auto* t = o->AddComponent<CountingTrigger>();
  t->index = index;
  animal->RefreshAttackTriggers();
  return t;
}

struct GaitCase {
  const char* name;
  float vertical;
  bool sprint;
  Gait gait;
  // Expected units covered in one second. The allowed error is 3 percent but at least 0.08: 0.255
  // for 8.5, while 1.6 would give only 0.048 and so gets 0.08.
  float speed;
  // Changes the speed settings before the run starts; null keeps the defaults.
  void (*tune)(Animal&);
};

TEST_F(AnimalFixture, gait_and_ground_speed_follow_input_size_sprint_and_speed_settings) {
  const GaitCase cases[] = {
      {"light push walks", 0.3f, false, Gait::Walk, 1.6f, nullptr},
      {"half push trots", 0.6f, false, Gait::Trot, 3.2f, nullptr},
      {"full push runs", 1, false, Gait::Run, 5.5f, nullptr},
      {"sprint", 1, true, Gait::Sprint, 8.5f, nullptr},
      {"extra speed adds", 1, false, Gait::Run, 6.0f, [](Animal& a) { a.runSpeed.extraSpeed = 0.5f; }},
      {"animation speed multiplies", 0.3f, false, Gait::Walk, 3.52f,
       [](Animal& a) { a.walkSpeed.extraSpeed = 0.2f, a.walkSpeed.animSpeed = 2; }},
  };
  float x = -30;
  for (const GaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Animal* a = MakeAnimal(c.name, {x, 0, -30});
    x += 10;
    if (c.tune) c.tune(*a);
    a->SetSprint(c.sprint);
    a->SetMovementAxes(0, c.vertical);
    // The first stretch lets the animal reach its steady speed. The next lasts exactly one second,
    // so the distance covered can be compared with a speed directly.
    Run(1.5f);
    float z0 = a->transform()->position().z;
    Run(1);
    EXPECT_EQ(a->CurrentGait(), c.gait);
    // Ground friction takes a few centimetres a second off whatever the gait.
    EXPECT_NEAR(a->transform()->position().z - z0, c.speed, std::max(0.08f, c.speed * 0.03f));
    // x has already moved on to the next lane, so this animal's own lane is x - 10.
    EXPECT_NEAR(a->transform()->position().x, x - 10, 0.05f) << "straight ahead";
    EXPECT_TRUE(a->Grounded());
    a->gameObject()->SetActive(false);
  }
}

TEST_F(AnimalFixture, speeds_up_and_turns_toward_a_direction_gradually) {
  animal->SetMoveDirection({1, 0, 0});
  // Six frames at the standing turn rate of 270 degrees per second would give 27 degrees, inside
  // the 10 to 40 allowed; a snap to the target would read 90.
  Run(0.1f);
  EXPECT_GT(Yaw(animal->transform()), 10.f);
  EXPECT_LT(Yaw(animal->transform()), 40.f) << "turning takes time";
  EXPECT_LT(animal->CurrentSpeed(), 2.f) << "and so does speeding up";
  Run(1.5f);
  EXPECT_NEAR(Yaw(animal->transform()), 90, 0.5f);
  EXPECT_NEAR(animal->CurrentSpeed(), 5.5f, 0.01f);
  EXPECT_GT(Where().x, 4.f);
  EXPECT_LT(Where().z, 1.5f) << "arcs round, does not run on along +Z";
}

TEST_F(AnimalFixture, steering_axis_alone_turns_on_the_spot) {
  animal->SetMovementAxes(1, 0);
  Run(0.5f);
  // Half a second at 270 degrees per second gives 135. The position check after it proves that the
  // steering axis adds no forward motion.
  EXPECT_NEAR(Yaw(animal->transform()), 135, 2) << "270 degrees per second at a stand";
  EXPECT_LT(glm::length(math::Flat(Where())), 0.05f);
  animal->StopMoving();
  Run(0.5f);
  EXPECT_NEAR(Yaw(animal->transform()), 135, 2);
}

TEST_F(AnimalFixture, jump_leaves_the_ground_under_the_jump_tag_and_lands_once) {
  int jumped = 0, landed = 0;
  animal->Jumped.Add([&] { ++jumped; });
  animal->Landed.Add([&] { ++landed; });
  // Lets the animal settle on the ground first, since a jump has to start from there.
  Run(0.2f);
  animal->SetJump(true);
  Run(0.35f);
  EXPECT_FALSE(animal->Grounded());
  EXPECT_GT(Where().y, 0.7f);
  EXPECT_TRUE(animal->CurrentStateHasTag("Jump"));
  EXPECT_TRUE(animal->animator()->GetCurrentAnimatorStateInfo().IsTag("Jump"));
  // The request must be dropped, not kept for later: a stored one would fire on landing and raise
  // both counts to 2.
  animal->SetJump(true);  // no second jump in the air
  Run(1.2f);
  EXPECT_TRUE(animal->Grounded());
  EXPECT_NEAR(Where().y, 0, 0.05f);
  EXPECT_FALSE(animal->CurrentStateHasTag("Jump"));
  EXPECT_EQ(jumped, 1);
  EXPECT_EQ(landed, 1);
}

TEST_F(AnimalFixture, walking_off_a_ledge_falls_under_the_jump_tag_but_a_kerb_does_not_count) {
  GameObject* ledge = GameObject::Create("ledge");
  // The box is centred at half its height, so its top is at 1.5, where the animal starts, and it
  // reaches from z 7 to 13.
  ledge->transform()->SetPosition({0, 0.75f, 10});
  ledge->AddComponent<BoxCollider>()->SetSize({6, 1.5f, 6});
  GameObject* kerb = GameObject::Create("kerb");
  // The top is only 0.1 above the ground, and the kerb spans z 18.8 to 19.2.
  kerb->transform()->SetPosition({0, 0.05f, 19});
  kerb->AddComponent<BoxCollider>()->SetSize({6, 0.1f, 0.4f});
  animal->transform()->SetPosition({0, 1.5f, 10});
  animal->SetMovementAxes(0, 1);
  bool onLedge = false, falling = false, pastKerb = false;
  for (int i = 0; i < 150; ++i) {
    engine.Step(kFrame);
    bool tagged = animal->animator()->GetCurrentAnimatorStateInfo().IsTag("Jump");
    float z = Where().z;
    // Sorts each frame's tag by where the animal is: before the ledge ends at 13, during the drop
    // and landing, or from just before the kerb onwards. The fall must be over by 18.5, or its tag
    // would be blamed on the kerb.
    if (z < 12.8f)
      onLedge |= tagged;
    else if (z < 18.5f)
      falling |= tagged;
    else
      pastKerb |= tagged;
  }
  EXPECT_GT(Where().z, 21.f);
  EXPECT_FALSE(onLedge);
  EXPECT_TRUE(falling) << "a fall off the ledge counts as a jump (no eating mid-air)";
  EXPECT_FALSE(pastKerb) << "rolling over a kerb is not a jump";
  EXPECT_TRUE(animal->Grounded());
}

TEST_F(AnimalFixture, an_animal_running_off_the_edge_of_the_world_is_put_back_where_it_last_stood) {
  animal->transform()->SetPosition({0, 0, 36});
  animal->SetMovementAxes(0, 1);
  int rescues = 0;
  animal->RescuedFromFall.Add([&] { ++rescues; });
  float lowest = 0;
  // Stops at the first rescue, so the checks below see the animal just after it was put back. The
  // limit of six seconds keeps a missing rescue from looping for ever.
  for (int i = 0; i < 60 * 6 && rescues == 0; ++i) {
    engine.Step(kFrame);
    lowest = std::min(lowest, Where().y);
  }
  ASSERT_EQ(rescues, 1) << "fell to " << lowest;
  // The height is sampled after each step, so at least one step has to end below the rescue depth
  // before the animal is moved.
  EXPECT_LT(lowest, -animal->fallRescueDepth);
  EXPECT_NEAR(Where().z, 40, 1.5f) << "back at the edge it ran off";
  EXPECT_GE(Where().y, 0.f);
  EXPECT_GT(animal->GetComponent<Rigidbody>()->velocity().y, -1.f) << "the fall's speed is gone";

  // A short drop onto lower ground is an ordinary fall.
  animal->SetMovementAxes(0, 0);
  animal->transform()->SetPosition({0, 30, 0});
  // Four seconds are enough to land from 30 up, and the count must still be the one from the first
  // part.
  Run(4);
  EXPECT_EQ(rescues, 1);
  EXPECT_TRUE(animal->Grounded());
}

TEST_F(AnimalFixture, attack_wakes_the_triggers_of_its_index_for_its_duration) {
  // The list holds one attack, index 2 for half a second, so the trigger with index 1 must stay
  // asleep.
  animal->attacks = {{2, 0.5f}};
  CountingTrigger* jaws = AddTrigger(animal, 1, {0, 0.5f, 1});
  CountingTrigger* paw = AddTrigger(animal, 2, {0, 0.3f, 1});
  std::vector<int> started;
  animal->AttackStarted.Add([&](int index) { started.push_back(index); });
  Run(0.1f);
  EXPECT_FALSE(paw->gameObject()->activeSelf()) << "volumes wait inactive between attacks";
  // Forward is held through the whole attack, so standing still is the attack's doing and not a
  // lack of input.
  animal->SetMovementAxes(0, 1);
  animal->SetAttack1(true);
  Run(0.05f);
  EXPECT_TRUE(paw->IsActive());
  EXPECT_TRUE(paw->gameObject()->activeSelf());
  EXPECT_FALSE(jaws->gameObject()->activeSelf());
  EXPECT_EQ(started, std::vector<int>{2});
  EXPECT_EQ(animal->State(), AnimalState::Attack);
  Run(0.3f);
  EXPECT_LT(Where().z, 0.3f) << "stands while striking";
  // The three runs add up to 0.6 s, past the attack's 0.5 s; the check before this one fell at
  // 0.35 s, still inside it.
  Run(0.25f);
  EXPECT_FALSE(paw->gameObject()->activeSelf());
  EXPECT_EQ(animal->State(), AnimalState::Locomotion);
}

TEST_F(AnimalFixture, a_target_already_inside_the_volume_is_struck_by_every_attack) {
  CountingTrigger* jaws = AddTrigger(animal, 1, {0, 0.5f, 1});
  GameObject* post = GameObject::Create("post");
  // The post covers z 1.05 to 1.35 and the volume 0.6 to 1.4, so they overlap without anyone
  // moving. Each attack has to report that standing overlap anew, and only once.
  post->transform()->SetPosition({0, 0.5f, 1.2f});
  post->AddComponent<BoxCollider>()->SetSize({0.3f, 1, 0.3f});
  Run(0.5f);
  EXPECT_EQ(jaws->strikes, 0) << "an idle volume touches nothing";
  animal->SetAttack1(true);
  Run(0.8f);
  EXPECT_EQ(jaws->strikes, 1);
  animal->SetAttack1(true);
  Run(0.8f);
  EXPECT_EQ(jaws->strikes, 2);
}

TEST_F(AnimalFixture, eating_action_shows_the_action_tag_then_frees_the_animal) {
  Run(0.2f);
  animal->SetMovementAxes(0, 1);
  animal->StartAction(2);
  int frames = 0;
  // Counts frames so that a tag that never shows fails the assertion below instead of hanging the
  // test.
  while (!animal->animator()->GetCurrentAnimatorStateInfo().IsTag("Action") && frames < 60) {
    engine.Step(kFrame);
    ++frames;
  }
  ASSERT_LT(frames, 60);
  // The food code drops the input once the action shows.
  animal->Action = false;
  animal->actionID = -1;
  EXPECT_TRUE(animal->CurrentStateHasTag("Action"));
  Run(0.5f);
  EXPECT_LT(Where().z, 0.3f) << "stands while eating";
  Run(1.2f);
  EXPECT_FALSE(animal->CurrentStateHasTag("Action"));
  EXPECT_GT(Where().z, 0.5f) << "walks on afterwards";
}

TEST_F(AnimalFixture, water_above_swim_depth_makes_it_swim_and_float) {
  animal->useWaterHeight = true;
  animal->waterHeight = 0.5f;  // shallower than swimDepth: wading
  Run(0.5f);
  EXPECT_FALSE(animal->Swimming());
  animal->waterHeight = 1.5f;
  animal->SetMovementAxes(0, 1);
  Run(2);
  EXPECT_TRUE(animal->Swimming());
  EXPECT_EQ(animal->CurrentGait(), Gait::Swim);
  // A swimming animal floats with its origin swimDepth below the surface, so its height follows
  // from the water level and not from the ground.
  EXPECT_NEAR(Where().y, 1.5f - animal->swimDepth, 0.05f);
  EXPECT_NEAR(animal->CurrentSpeed(), animal->swimSpeed.MoveSpeed(), 0.01f);
  EXPECT_TRUE(animal->CurrentStateHasTag("Swim"));
  animal->SetJump(true);
  Run(0.3f);
  EXPECT_TRUE(animal->Swimming()) << "no jumping out of deep water";
  // Lowering the water under the animal must end the swim and set it down on the ground.
  animal->waterHeight = 0.2f;
  Run(1.5f);
  EXPECT_FALSE(animal->Swimming());
  EXPECT_TRUE(animal->Grounded());
}

TEST_F(AnimalFixture, no_life_no_movement) {
  animal->SetMovementAxes(0, 1);
  Run(0.5f);
  animal->life = 0;
  // Leaves a second for the remaining motion to die out before the resting position is taken.
  Run(1);
  float z = Where().z;
  Run(1);
  EXPECT_EQ(animal->State(), AnimalState::Death);
  EXPECT_NEAR(Where().z, z, 0.01f);
}

// Grants sprint while `energy` lasts and records what the input decided.
struct FakeSprintRule : SprintRule {
  // Switched by the test to give or withdraw permission at a chosen frame.
  bool allow = true;
  std::vector<bool> outcomes;
  bool CanSprint() const override { return allow; }
  void SprintEvaluated(bool sprinting) override { outcomes.push_back(sprinting); }
};

TEST_F(AnimalFixture, input_component_drives_the_animal_asks_the_sprint_rule_and_lets_go_when_disabled) {
  auto* input = animal->gameObject()->AddComponent<AnimalInput>();
  FakeSprintRule rule;
  input->sprintRule = &rule;
  Input::SetAxis("Vertical", 1);
  Input::SetButton("Sprint", true);
  Run(1);
  EXPECT_TRUE(animal->Sprint());
  EXPECT_EQ(animal->CurrentGait(), Gait::Sprint);
  // The sprint button stays down, so the rule alone ends the sprint, and it must do so within one
  // frame.
  rule.allow = false;
  engine.Step(kFrame);
  EXPECT_FALSE(animal->Sprint());
  EXPECT_EQ(rule.outcomes.back(), false);
  EXPECT_GT(Where().z, 2.f);

  rule.allow = true;
  // One frame brings the sprint back, so that disabling has something to end.
  engine.Step(kFrame);
  input->SetEnabled(false);
  // Checked without a step in between: disabling has to release the sprint and report it at once,
  // because a disabled component gets no later update to do it in.
  EXPECT_FALSE(animal->Sprint());
  EXPECT_EQ(rule.outcomes.back(), false) << "disabling ends the sprint";
  Run(1);
  float z = Where().z;
  Run(0.5f);
  EXPECT_NEAR(Where().z, z, 0.01f) << "no control while disabled";
}

TEST_F(AnimalFixture, input_steers_along_the_heading_or_in_the_cameras_frame) {
  auto* input = animal->gameObject()->AddComponent<AnimalInput>();
  Input::SetAxis("Vertical", 1);
  Input::SetAxis("Horizontal", 1);
  Run(0.5f);
  EXPECT_GT(Yaw(animal->transform()), 45.f) << "right turns right while walking on";
  EXPECT_GT(Where().z, 0.3f);

  GameObject* camera = GameObject::Create("Main Camera");
  // The tag is the only link to the input component, which was added and already running before
  // this camera existed.
  camera->SetTag("MainCamera");
  camera->transform()->SetEulerAngles({20, -90, 0});  // looking down toward -X
  input->cameraRelative = true;
  // Vertical is still 1, so only the switch to the camera's frame can turn the animal towards -X.
  Input::SetAxis("Horizontal", 0);
  Run(2);
  EXPECT_NEAR(Yaw(animal->transform()), -90, 1) << "up on the stick runs away from the camera";
}

TEST(AnimalSprintSteering, is_gentle_near_the_centre_and_full_at_the_ends) {
  EXPECT_FLOAT_EQ(AnimalInput::SprintSteering(0), 0);
  // Half a push gives 0.275 instead of 0.5, and the negative side mirrors it, so left and right
  // steer alike.
  EXPECT_FLOAT_EQ(AnimalInput::SprintSteering(0.5f), 0.275f);
  EXPECT_FLOAT_EQ(AnimalInput::SprintSteering(-0.5f), -0.275f);
  EXPECT_FLOAT_EQ(AnimalInput::SprintSteering(1), 1);
  EXPECT_FLOAT_EQ(AnimalInput::SprintSteering(-1), -1);
}

}  // namespace
}  // namespace engine
