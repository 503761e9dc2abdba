/*
 * Tests the fighting unit from its parts up to the whole: the stats with their change events, the
 * weapon's list of targets, the complete character on a floor, and the bridge that turns states
 * into animator parameters. The damager tests call the trigger callbacks directly, while the
 * character tests set inputs such as SetVertical or SetAttack, step the engine and look at
 * position, sounds and animator. Inputs are consumed during a step, so a check made without
 * stepping would still see the old state. Cooldowns are tested by stepping to just before and just
 * after they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Character.h"
#include "game/CharacterDamager.h"
#include "game/CharacterStats.h"
#include "game/ChracterAnimator.h"
#include "tests/game/CharacterSoundProbe.h"

namespace Quorvane::Game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Passed to every step so that timings do not depend on a default: 0.3 s is 18 frames.
constexpr float kFrame = 1.f / 60.f;

// Heading in degrees around the vertical axis: 0 when facing +z, 90 when facing +x.
float Yaw(const engine::Transform* t) {
  Vector3 f = t->forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// A target with a collider that counts its hits; dead or alive as the test says.
struct Target : engine::Component, IDamagable {
  bool dead = false;
  int hits = 0;
  float lastDamage = 0;
  void GetHit(IDamagable*, float damage) override { ++hits, lastDamage = damage; }
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return dead; }
};

// `physical` adds a kinematic rigidbody, which takes part in the simulation without being moved by
// gravity or contacts. Tests that call the trigger callbacks themselves do without it.
Target* MakeTarget(const char* name, Vector3 at, bool dead = false, bool physical = false) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  if (physical) o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  o->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 0.5f});
  auto* t = o->AddComponent<Target>();
  t->dead = dead;
  return t;
}

// The trigger callbacks receive a collider, so this finds the one on the target's object.
engine::Collider* ColliderOf(engine::Component* c) { return c->GetComponent<engine::Collider>(); }

TEST(CharacterStatsTest, health_is_capped_at_the_maximum_only_and_every_write_is_announced) {
  engine::Engine engine;
  auto* stats = GameObject::Create("stats")->AddComponent<CharacterStats>();
  int healthChanged = 0, others = 0;
  stats->HealthChanged.Add([&] { ++healthChanged; });
  // The four events are looped over by address, so the counter listens to the real ones and not to
  // copies.
  for (auto* e : {&stats->SpeedChanged, &stats->RotationSpeedChanged, &stats->DamageChanged, &stats->JumpForceChanged})
    e->Add([&] { ++others; });
  stats->maxHealth = 20;
  // 25 is cut to the maximum of 20, while -3 below is kept as it is; each write announces once,
  // which makes two.
  stats->SetHealth(25);
  EXPECT_FLOAT_EQ(stats->Health(), 20);
  stats->SetHealth(-3);
  EXPECT_FLOAT_EQ(stats->Health(), -3) << "no lower bound";
  EXPECT_EQ(healthChanged, 2);
  stats->SetMaxHealth(5);
  EXPECT_FLOAT_EQ(stats->Health(), -3);
  EXPECT_EQ(healthChanged, 2) << "the maximum neither clamps nor announces";
  stats->SetSpeed(4), stats->SetRotationSpeed(30), stats->SetDamage(2), stats->SetJumpForce(7);
  EXPECT_EQ(others, 4);
  EXPECT_FLOAT_EQ(stats->Damage(), 2);
}

struct CharacterDamagerFixture : ::testing::Test {
  engine::Engine engine;
  CharacterDamager* damager = nullptr;
  CharacterDamagerFixture() {
    GameObject* owner = GameObject::Create("owner");
    // Away from the targets, which stand near the z axis: a target at the owner's position would
    // be taken for the owner and ignored.
    owner->transform()->SetPosition({3, 0, 3});
    damager = GameObject::Create("weapon", owner->transform())->AddComponent<CharacterDamager>();
    damager->character = owner->transform();
    // An attack of 4 therefore lands as 4 * 1.5 = 6.
    damager->weaponMultiplierDamage = 1.5f;
    engine.Step(kFrame);
  }
  // Stands in for the physics engine, so a target counts as inside the volume wherever it is
  // placed.
  void Enter(Target* t) { damager->OnTriggerEnter(ColliderOf(t)); }
  void Exit(Target* t) { damager->OnTriggerExit(ColliderOf(t)); }
};

TEST_F(CharacterDamagerFixture, attack_hits_the_first_living_target_once_and_keeps_the_dead_one_listed) {
  Target* a = MakeTarget("A", {0, 0, 1}, true);
  Target* b = MakeTarget("B", {0, 0, 2});
  Target* c = MakeTarget("C", {0, 0, 3});
  Enter(a), Enter(b), Enter(c);
  // A is dead and passed over, B takes the hit and ends the search before C. Since a living target
  // was found, the list keeps all three.
  damager->Attack(nullptr, 4);
  EXPECT_EQ(a->hits, 0);
  EXPECT_EQ(b->hits, 1);
  EXPECT_FLOAT_EQ(b->lastDamage, 6);
  EXPECT_EQ(c->hits, 0) << "one attack, one target";
  EXPECT_EQ(damager->damagables.size(), 3u);
}

TEST_F(CharacterDamagerFixture, attack_among_only_dead_targets_hits_nobody_and_empties_the_list) {
  Target* a = MakeTarget("A", {0, 0, 1}, true);
  Target* b = MakeTarget("B", {0, 0, 2}, true);
  Enter(a), Enter(b);
  // With nobody alive to hit, the whole list is cleared, unlike in the test above where the dead
  // entry stays.
  damager->Attack(nullptr, 4);
  EXPECT_EQ(a->hits + b->hits, 0);
  EXPECT_TRUE(damager->damagables.empty());
}

TEST_F(CharacterDamagerFixture, list_keeps_entries_per_entry_and_ignores_the_owner_and_plain_colliders) {
  Target* a = MakeTarget("A", {0, 0, 1});
  Enter(a), Enter(a);
  EXPECT_EQ(damager->damagables.size(), 2u) << "entering twice lists twice";
  Exit(a);
  EXPECT_EQ(damager->damagables.size(), 1u) << "leaving once removes one";
  // Off by about a millionth, which a float near 3 can still tell apart from 3, so the comparison
  // with the owner's place must allow a small tolerance.
  Target* self = MakeTarget("owner body", {3, 0, 3.000001f});
  Enter(self);
  EXPECT_EQ(damager->damagables.size(), 1u) << "a target at the owner's place is the owner";
  GameObject* wall = GameObject::Create("wall");
  auto* plain = wall->AddComponent<engine::BoxCollider>();
  // A collider without a damagable changes neither the list nor the two caches checked below.
  damager->OnTriggerEnter(plain);
  damager->OnTriggerExit(plain);
  EXPECT_EQ(damager->damagables.size(), 1u);
  // The cache holds the last damagable that entered, even though that one was the owner and was
  // not listed.
  EXPECT_EQ(damager->enterDamagableCache.Get(), self);
  EXPECT_EQ(damager->exitDamagableCache.Get(), a);
}

TEST_F(CharacterDamagerFixture, a_target_destroyed_inside_the_volume_is_skipped_not_reached) {
  Target* gone = MakeTarget("gone", {0, 0, 1});
  Target* b = MakeTarget("B", {0, 0, 2});
  Enter(gone), Enter(b);
  engine::Destroy(gone->gameObject());
  // The step carries out the destruction before the attack. No exit callback is sent by hand, so
  // the attack itself has to cope with the stale entry, and drops it.
  engine.Step(kFrame);
  damager->Attack(nullptr, 2);
  EXPECT_EQ(b->hits, 1);
  EXPECT_EQ(damager->damagables.size(), 1u);
}

// A character standing on a floor with one ground probe at its feet and a weapon volume in front.
struct CharacterFixture : ::testing::Test {
  // Declared first because the sound probe and the constructor create their objects in it.
  engine::Engine engine;
  testing::SoundProbe sounds{{"get_hit", "jump", "robotAttack"}};
  Character* character = nullptr;
  CharacterStats* stats = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::Animator* animator = nullptr;

  CharacterFixture() {
    GameObject* floor = GameObject::Create("floor");
    // The box is 1 high and centred at -0.5, which puts the walking surface at y = 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});

    // Created inactive so that stats, animator, weapon and ground probe are all in place when the
    // components wake at SetActive(true).
    GameObject* o = GameObject::Create("robot", false);
    o->SetLayer(8);
    body = o->AddComponent<engine::Rigidbody>();
    body->SetMass(2);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    o->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
    // Half of the 1.8 height, so the object's origin lies at the feet.
    o->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.9f, 0});
    stats = o->AddComponent<CharacterStats>();
    stats->maxHealth = 20, stats->health = 10, stats->speed = 2, stats->damage = 4, stats->jumpForce = 10;
    animator = o->AddComponent<engine::Animator>();
    o->AddComponent<ChracterAnimator>();
    GameObject* foot = GameObject::Create("foot", o->transform());
    foot->transform()->SetLocalPosition({0, 0.05f, 0});
    GameObject* weapon = GameObject::Create("weapon", o->transform());
    weapon->SetLayer(8);
    // With a depth of 0.8 the volume reaches from 0.5 to 1.3 in front of the character.
    weapon->transform()->SetLocalPosition({0, 0.9f, 0.9f});
    auto* volume = weapon->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({0.8f, 1, 0.8f});
    auto* damager = weapon->AddComponent<CharacterDamager>();
    damager->character = o->transform();
    character = o->AddComponent<Character>();
    character->checkGroundPos = {foot->transform()};
    o->SetActive(true);
    // Lets the body settle on the floor and the ground probe report it before a test begins.
    engine.StepSeconds(0.3f, kFrame);
  }

  void Run(float seconds) { engine.StepSeconds(seconds, kFrame); }
  Vector3 Where() const { return character->transform()->position(); }
};

TEST_F(CharacterFixture, hits_lower_health_to_below_zero_and_play_the_hit_sound) {
  character->GetHit(nullptr, 3);
  EXPECT_FLOAT_EQ(stats->Health(), 7);
  // The capped 20 is the starting point for the next hit: 20 - 30 = -10.
  stats->SetHealth(25);
  EXPECT_FLOAT_EQ(stats->Health(), 20);
  character->GetHit(nullptr, 30);
  EXPECT_FLOAT_EQ(stats->Health(), -10);
  EXPECT_TRUE(character->IsDead());
  auto played = sounds.Played();
  ASSERT_EQ(played.size(), 2u);
  // Volume and pitch vary from hit to hit, so only their range is checked.
  for (const auto& s : played) {
    EXPECT_EQ(s.name, "get_hit");
    EXPECT_GE(s.volume, 0.8f);
    EXPECT_LE(s.volume, 1.2f);
    EXPECT_GE(s.pitch, 0.8f);
    EXPECT_LE(s.pitch, 1.2f);
  }
  character->SetVertical(1);
  Run(0.5f);
  EXPECT_GT(Where().z, 0.5f) << "a dead character keeps acting";
}

TEST_F(CharacterFixture, small_deflections_stand_and_moving_follows_the_forward_axis) {
  EXPECT_TRUE(character->grounded);
  struct Case {
    float h, v;
    bool moves;
  };
  // 0.15 on both axes stands although its combined length, about 0.212, exceeds the 0.21 that
  // moves, so the two axes are not judged by their combined length.
  for (Case c : {Case{0.15f, 0.15f, false}, Case{0, 0.21f, true}, Case{0, -1, true}}) {
    SCOPED_TRACE(::testing::Message() << c.h << ", " << c.v);
    character->SetHorizontal(c.h);
    character->SetVertical(c.v);
    // The first half second is left out of the measurement so that the speed is steady. At 0.21
    // the distance expected in the next second is 2 * 0.21 = 0.42.
    Run(0.5f);
    float z = Where().z;
    Run(1);
    EXPECT_EQ(animator->GetBool("Running"), c.moves);
    // Ground friction takes a few centimetres a second off the speed set.
    EXPECT_NEAR(Where().z - z, c.moves ? stats->speed * c.v : 0, 0.07f);
  }
}

TEST_F(CharacterFixture, turning_needs_more_than_a_quarter_of_the_axis) {
  character->SetHorizontal(0.25f);
  Run(1);
  EXPECT_NEAR(Yaw(character->transform()), 0, 0.01f);
  // Just past the threshold the full value counts, not the excess: 0.26 * 90 = 23.4 degrees in one
  // second.
  character->SetHorizontal(0.26f);
  Run(1);
  EXPECT_NEAR(Yaw(character->transform()), 23.4f, 0.5f) << "90 degrees a second at full input";
}

TEST_F(CharacterFixture, attack_hits_the_target_in_the_weapon_volume_then_holds_everything_for_half_a_second) {
  // At 1.1 ahead and 0.9 up, the target lies within the weapon volume.
  Target* target = MakeTarget("target", Where() + Vector3(0, 0.9f, 1.1f), false, true);
  // Gives the physics steps to report the overlap, so the damager has the target listed before the
  // attack.
  Run(0.1f);
  character->SetAttack(true);
  engine.Step(kFrame);
  EXPECT_EQ(target->hits, 1);
  EXPECT_FLOAT_EQ(target->lastDamage, 4);
  EXPECT_FALSE(character->Attack()) << "the input is used up";
  EXPECT_TRUE(character->justAttacked);
  EXPECT_TRUE(animator->GetBool("Attacking"));
  bool seenRobotSound = false;
  for (const auto& s : sounds.Played()) seenRobotSound |= s.name == "robotAttack";
  EXPECT_TRUE(seenRobotSound);

  character->SetVertical(1);
  character->SetJump(true);
  // Still inside the half second of the attack; the 0.2 s further down carry it past the end.
  Run(0.4f);
  EXPECT_LT(std::abs(Where().z), 0.02f) << "neither moves";
  EXPECT_TRUE(character->Jump()) << "nor jumps; the jump waits";
  EXPECT_TRUE(animator->GetBool("Attacking")) << "nor changes the animator";
  Run(0.2f);
  EXPECT_FALSE(character->justAttacked);
}

TEST_F(CharacterFixture, attack_cooldown_runs_on_game_time) {
  character->SetAttack(true);
  engine.Step(kFrame);
  // A full second of steps passes with game time stopped, longer than the cooldown, and it must
  // not run down.
  engine::Time::SetTimeScale(0);
  Run(1);
  EXPECT_TRUE(character->justAttacked);
  engine::Time::SetTimeScale(1);
  Run(0.6f);
  EXPECT_FALSE(character->justAttacked);
}

TEST_F(CharacterFixture, jump_is_an_impulse_forward_and_up_and_the_next_waits_out_the_cooldown) {
  character->SetJump(true);
  engine.Step(kFrame);
  EXPECT_FALSE(character->Jump());
  EXPECT_TRUE(character->justJumped);
  Run(0.05f);
  Vector3 v = body->velocity();
  // Forward plus twice up gives z / y = 1 / 2; the tolerance leaves room for gravity, which has
  // already slowed the rise.
  EXPECT_NEAR(v.z / v.y, 0.5f, 0.1f) << "along forward + 2 x up";
  EXPECT_GT(Where().y, 0.05f);
  Run(0.5f);
  // About 0.57 s after the first jump. The check after 0.1 s falls at about 0.67 s, before the 0.8
  // s are over, and the last one at about 1.17 s.
  character->SetJump(true);
  Run(0.1f);
  EXPECT_TRUE(character->Jump()) << "still in the 0.8 s after the first";
  Run(0.5f);
  EXPECT_FALSE(character->Jump()) << "taken once the cooldown is over and the character stands";
}

TEST(CharacterAnimatorBridgeTest, states_write_their_parameters_and_unknown_states_write_nothing) {
  engine::Engine engine;
  GameObject* o = GameObject::Create("unit");
  auto* unit = o->AddComponent<Character>();
  auto* animator = o->AddComponent<engine::Animator>();
  auto* bridge = o->AddComponent<ChracterAnimator>();
  o->AddComponent<CharacterStats>();
  // All components are added before this step, so the bridge finds its neighbours when it starts.
  engine.Step(kFrame);
  ASSERT_TRUE(animator->hasController());
  EXPECT_FALSE(animator->GetBool("Death"));

  unit->SetVertical(0.7f), unit->SetHorizontal(-0.3f);
  bridge->SetState(ChracterAnimator::State::Move);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.7f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), -0.3f);
  EXPECT_TRUE(animator->GetBool("Running"));
  EXPECT_TRUE(animator->GetBool("Run")) << "fired when starting to run";
  // A trigger nobody consumes stays set, so it is cleared by hand; otherwise a second firing could
  // not be told from the first.
  animator->ResetTrigger("Run");
  bridge->SetState(ChracterAnimator::State::Move);
  EXPECT_FALSE(animator->GetBool("Run")) << "not fired again while running";

  // Leaving Move also clears its parameters: Running goes off and Speed returns to 0.
  bridge->SetState(ChracterAnimator::State::InAir);
  EXPECT_TRUE(animator->GetBool("Jumping"));
  EXPECT_FALSE(animator->GetBool("Running"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
  EXPECT_GE(animator->GetInteger("Rnd"), 0);
  EXPECT_LE(animator->GetInteger("Rnd"), 4);

  bridge->SetState(ChracterAnimator::State::Death);
  EXPECT_TRUE(animator->GetBool("Death"));
  EXPECT_FALSE(animator->GetBool("Jumping"));

  // A marker value: had the unhandled state 6 reset the parameters, Speed would no longer be 0.5.
  animator->SetFloat("Speed", 0.5f);
  bridge->SetState(static_cast<ChracterAnimator::State>(6));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  EXPECT_TRUE(animator->GetBool("Death"));
}

}  // namespace
}  // namespace Quorvane::Game
