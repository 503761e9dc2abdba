/*
 * Plays the test world scene with simulated input and fixed frames, and checks where the player
 * and other animals end up. The fixture loads the scene, finds the player by tag and lets it
 * settle, after which tests set axes or buttons, run some seconds and compare positions, gait,
 * energy or the state dump. Input and the scene registry are shared static state, so they are
 * reset before and after each test. An axis stays held until it is set back, which is why a run
 * can span several calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/InputScript.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/testworld/FollowCamera.h"
#include "game/testworld/TestWorld.h"
#include "shared/IDamagable.h"

namespace Quorvane::Game {
namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

// A fixed step makes the distances below depend on the number of frames, not on how fast the
// machine runs the test.
constexpr float kFrame = 1.f / 60.f;

struct TestWorldFixture : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{7}};
  Player* player = nullptr;
  engine::Animal* animal = nullptr;

  // The scene has to be registered before it can be loaded by name, and one frame is stepped
  // before the player is looked up. If the lookup fails, the ASSERT ends the setup and the test
  // body is not run, so player and animal are not used as null.
  void SetUp() override {
    Input::Reset();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("testworld", BuildTestWorld);
    engine::NavigationSystem::Current()->SetCacheFolder({});
    engine::SceneManager::LoadScene("testworld");
    engine.Step(kFrame);
    GameObject* o = GameObject::FindWithTag("Player");
    ASSERT_NE(o, nullptr);
    player = o->GetComponent<Player>();
    animal = o->GetComponent<engine::Animal>();
    Run(0.5f);  // settle on the ground
  }
  // Releases axes and buttons a test may have left held, as the running and swimming tests do.
  void TearDown() override {
    Input::Reset();
    engine::SceneManager::ClearRegistry();
  }

  void Run(float seconds) { engine.StepSeconds(seconds, kFrame); }
  Vector3 Where() const { return player->transform()->position(); }
  // Turns the player and brings the camera round behind it, as a teleport would.
  void Face(float yaw) {
    player->transform()->SetEulerAngles({0, yaw, 0});
    GameObject::FindWithTag("MainCamera")->GetComponent<FollowCamera>()->SnapBehindTarget();
    engine.Step(kFrame);
  }
};

TEST_F(TestWorldFixture, player_starts_on_the_ground_and_shows_in_the_dump) {
  EXPECT_TRUE(animal->Grounded());
  EXPECT_NEAR(Where().y, TestWorld::kGroundHeight, 0.05f);
  nlohmann::json dump = engine::StateDump::Collect();
  ASSERT_TRUE(dump.contains("player"));
  const auto& p = dump["player"];
  // Index 2 of the dumped position is z. The dump has to agree with the live object, not with
  // fixed numbers.
  EXPECT_NEAR(p["position"][2].get<float>(), Where().z, 1e-4f);
  EXPECT_FLOAT_EQ(p["health"].get<float>(), player->Health());
  EXPECT_FLOAT_EQ(p["maxEnergy"].get<float>(), player->MaxEnergy());
  EXPECT_EQ(p["grounded"].get<bool>(), true);
  EXPECT_EQ(p["swimming"].get<bool>(), false);
  EXPECT_TRUE(GameObject::FindWithTag("MainCamera"));
}

TEST_F(TestWorldFixture, holding_vertical_for_three_seconds_runs_the_player_forward) {
  Input::SetAxis("Vertical", 1);
  Run(3);
  // Three seconds at 5.5 units would be 16.5, the upper bound below; speeding up costs some of it,
  // hence the lower bound of 13.
  EXPECT_GT(Where().z, 13.f) << "about 5.5 units a second after speeding up";
  EXPECT_LT(Where().z, 16.5f);
  EXPECT_LT(std::abs(Where().x), 0.3f);
  EXPECT_TRUE(animal->Grounded());
  EXPECT_EQ(animal->CurrentGait(), engine::Gait::Run);
  EXPECT_FLOAT_EQ(player->Energy(), player->MaxEnergy()) << "running costs nothing";
  Input::SetAxis("Vertical", 0);
  // The first second lets the animal slow down; only the position after it is compared with the
  // one a second later.
  Run(1);
  float z = Where().z;
  Run(1);
  EXPECT_NEAR(Where().z, z, 0.02f) << "stops when let go";
}

TEST_F(TestWorldFixture, sprinting_is_faster_and_spends_energy) {
  Input::SetAxis("Vertical", 1);
  Input::SetButton("Sprint", true);
  Run(3);
  // The bound lies well above the 16.5 that three seconds of running can reach, so a sprint that
  // did nothing would fail.
  EXPECT_GT(Where().z, 21.f) << "faster than the 16.5 of a run";
  EXPECT_TRUE(player->speedUpActivated);
  // Three seconds of sprinting cost about 3 energy, one for each second.
  EXPECT_NEAR(player->Energy(), player->MaxEnergy() - 3, 0.1f);
  // Vertical is still held, so letting go of the sprint must drop the animal back to a run and not
  // to a halt.
  Input::SetButton("Sprint", false);
  Run(1);
  EXPECT_FALSE(player->speedUpActivated);
  EXPECT_EQ(animal->CurrentGait(), engine::Gait::Run);
}

TEST_F(TestWorldFixture, jump_leaves_the_ground_and_lands_again) {
  // A single press is enough: the animal is in the air 0.3 seconds later and must be back on the
  // ground 1.5 seconds after the press.
  Input::PressButton("Jump");
  Run(0.3f);
  EXPECT_FALSE(animal->Grounded());
  EXPECT_GT(Where().y, TestWorld::kGroundHeight + 0.6f);
  Run(1.2f);
  EXPECT_TRUE(animal->Grounded());
  EXPECT_NEAR(Where().y, TestWorld::kGroundHeight, 0.05f);
}

TEST_F(TestWorldFixture, walking_into_the_lake_swims_across_and_out_on_the_far_shore) {
  // A yaw of 90 degrees turns the player from +z to +x, so progress through the lake is measured
  // on x.
  Face(90);  // the lake lies east
  Input::SetAxis("Vertical", 1);
  bool swam = false;
  float lowest = 10;
  // Limited to 20 simulated seconds, so a player who never reaches the water fails the ASSERT
  // below instead of looping forever.
  for (int i = 0; i < 60 * 20 && !swam; ++i) {
    engine.Step(kFrame);
    swam = animal->Swimming();
  }
  ASSERT_TRUE(swam);
  // Swimming may begin only inside the western edge of the lake, which is its centre minus its
  // radius.
  EXPECT_GT(Where().x, TestWorld::kLakeCenter.x - TestWorld::kLakeRadius);
  Run(2);
  EXPECT_TRUE(animal->Swimming());
  EXPECT_EQ(animal->CurrentGait(), engine::Gait::Swim);
  EXPECT_NEAR(Where().y, TestWorld::kWaterLevel - animal->swimDepth, 0.1f) << "floats";
  EXPECT_TRUE(engine::StateDump::Collect()["player"]["swimming"].get<bool>());
  for (int i = 0; i < 60 * 20 && animal->Swimming(); ++i) {
    engine.Step(kFrame);
    // The lowest point is taken on every frame, because a short dip under the surface would not
    // show in the position at the end.
    lowest = std::min(lowest, Where().y);
  }
  EXPECT_FALSE(animal->Swimming());
  // Swimming would also end if the player turned back to the west shore, so the place of leaving
  // is checked as well.
  EXPECT_GT(Where().x, TestWorld::kLakeCenter.x + TestWorld::kLakeRadius * 0.5f) << "out on the east side";
  EXPECT_GT(lowest, TestWorld::kWaterLevel - animal->swimDepth - 0.3f) << "never sank";
  Run(2);
  EXPECT_TRUE(animal->Grounded());
}

TEST_F(TestWorldFixture, an_input_script_holding_vertical_moves_the_player_and_dumps_its_state) {
  // The same three-second hold as in the running test, but driven by text. The runner is advanced
  // once before each engine step, and its loop ends with the script's quit.
  auto script = engine::InputScript::Parse("hold Vertical 1\nwait 3\nrelease Vertical\nwait 1\ndump\nquit\n");
  std::vector<nlohmann::json> dumps;
  // Only the dump callback is supplied, as the script uses no command that needs the others. It
  // stores the state at the moment of the dump, after the second of standing still.
  engine::InputScriptRunner runner(std::move(script), {.click = {},
                                                       .dump = [&] { dumps.push_back(engine::StateDump::Collect()); },
                                                       .screenshot = {},
                                                       .type = {},
                                                       .state = {}});
  while (runner.Advance()) engine.Step(kFrame);
  ASSERT_EQ(dumps.size(), 1u);
  const auto& p = dumps[0]["player"];
  EXPECT_GT(p["position"][2].get<float>(), 13.f);
  EXPECT_FLOAT_EQ(p["health"].get<float>(), 20);
  EXPECT_FLOAT_EQ(p["energy"].get<float>(), 20);
  EXPECT_TRUE(runner.errors().empty());
}

// A target that counts its hits.
struct Dummy : engine::Component, IDamagable {
  int hits = 0;
  float lastDamage = 0;
  IDamagable* lastDamager = nullptr;
  // Only records the blow. As IsDead stays false, the target remains valid, and a second hit would
  // be counted too.
  void GetHit(IDamagable* damager, float damage) override {
    ++hits;
    lastDamage = damage;
    lastDamager = damager;
  }
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return false; }
};

// The body is kinematic, so neither gravity nor a push from the player moves the target out of its
// place.
Dummy* PlaceDummy(const std::string& name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  auto* body = o->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  o->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1, 0.6f});
  return o->AddComponent<Dummy>();
}

TEST_F(TestWorldFixture, an_attack_hits_the_damagable_in_front_and_tells_who_was_attacked) {
  // The player starts facing +z, so this target stands 1.4 units ahead and the other 2.5 units
  // behind. The one behind proves that the attack has a direction.
  Dummy* front = PlaceDummy("front", Where() + Vector3(0, 0.5f, 1.4f));
  Dummy* behind = PlaceDummy("behind", Where() + Vector3(0, 0.5f, -2.5f));
  int raised = 0;
  IDamagable* reported = nullptr;
  // Listens on each attack trigger under the player, so that the count shows one report in all and
  // not one from each volume.
  for (auto* trigger : GameObject::FindWithTag("Player")->GetComponentsInChildren<PlayerAttackTrigger>(true))
    trigger->EnemyAttacked.Add([&](IDamagable* enemy) { ++raised, reported = enemy; });
  Run(0.2f);
  EXPECT_EQ(front->hits, 0) << "idle attack volumes hit nothing";
  Input::PressButton("Fire1");
  Run(1);
  // Exactly one hit for one press, although a whole second passes in which the attack could touch
  // the target on many frames.
  EXPECT_EQ(front->hits, 1);
  EXPECT_FLOAT_EQ(front->lastDamage, player->Damage());
  EXPECT_EQ(front->lastDamager, player);
  EXPECT_EQ(behind->hits, 0);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(reported, front);
}

TEST_F(TestWorldFixture, an_animal_with_an_ai_driver_walks_round_a_rock_to_its_target) {
  // Kept inactive until body, collider, agent and driver are all attached, so they start together
  // as a complete animal.
  GameObject* o = GameObject::Create("companion", false);
  o->transform()->SetPosition({-10, TestWorld::GroundHeight(-10, 5), 5});
  o->AddComponent<engine::Rigidbody>()->SetMass(20);
  auto* capsule = o->AddComponent<engine::CapsuleCollider>();
  // The capsule lies along z, like the animal's body: 1.4 long with a radius of 0.4. Its centre is
  // raised by that same 0.4, so its underside is level with the object's origin.
  capsule->SetDirection(2);
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.4f);
  capsule->SetCenter({0, 0.4f, 0});
  o->AddComponent<engine::Animal>();
  o->AddComponent<engine::NavMeshAgent>();
  auto* ai = o->AddComponent<engine::AnimalAI>();
  o->SetActive(true);
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({-10, TestWorld::GroundHeight(-10, 16), 16});  // the rock stands between
  ai->SetTarget(target->transform());
  Run(2);
  // The target stays set while the agent is stopped, so the animal must hold by the agent's flag
  // alone. The 0.6 units allowed leave room to slow down.
  ai->agent()->SetIsStopped(true);
  Vector3 held = o->transform()->position();
  Run(1);
  EXPECT_LT(engine::math::Distance(o->transform()->position(), held), 0.6f) << "a stopped agent holds the animal";
  ai->agent()->SetIsStopped(false);
  Run(8);
  EXPECT_TRUE(ai->Arrived());
  EXPECT_LT(engine::math::Distance(o->transform()->position(), target->transform()->position()), 2.5f);
  EXPECT_TRUE(ai->agent()->isOnNavMesh());
  EXPECT_LT(ai->agent()->remainingDistance(), 2.f);

  GameObject* next = GameObject::Create("next");
  next->transform()->SetPosition({0, TestWorld::kGroundHeight, 5});
  ai->SetTarget(next->transform());
  // Half a second gets the animal moving toward the new target, so that the target disappears in
  // the middle of a walk.
  Run(0.5f);
  engine::Destroy(next);
  Run(1);
  // Measured one second after the target is gone, when any remaining motion should have run out.
  // The pointer next must not be used from here on.
  Vector3 left = o->transform()->position();
  Run(1);
  EXPECT_LT(engine::math::Distance(o->transform()->position(), left), 0.05f) << "a vanished target stops the walk";
}

}  // namespace
}  // namespace Quorvane::Game
