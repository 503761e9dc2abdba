/*
 * Drives a player animal and its controls through a running engine and checks the numbers that
 * come out. PlayerFixture builds a floor, the animal and one attack volume and lets a few frames
 * pass; its tests then write health and energy, set input and step time. Two further tests need no
 * player: one puts PlayerInput beside a component that only stores what it is told, the other
 * sends pointer events through a canvas to a recording stick. Input is static state shared between
 * tests, so the player tests and the input test reset it before and after.
 */
#include <gtest/gtest.h>

#include "engine/animal/Animal.h"
#include "engine/animal/AnimalInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/JoystickTouchArea.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/PlayerInput.h"
#include "shared/IControlable.h"
#include "tests/game/CharacterSoundProbe.h"

namespace Quorvane::Game {
namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

// A fixed step turns frame counts into times: 60 steps are one second, which the sprint test
// counts on.
constexpr float kFrame = 1.f / 60.f;

// The player's animal on a floor: body, animal controller, its input and the Player, with one attack volume.
struct PlayerFixture : ::testing::Test {
  // Members are destroyed in reverse order, so the engine outlives the sound probe. The raw
  // pointers below own nothing.
  engine::Engine engine;
  testing::SoundProbe sounds{{"getHit", "jump2", "whoosh1", "whoosh2"}};
  Player* player = nullptr;
  engine::Animal* animal = nullptr;
  PlayerAttackTrigger* jaws = nullptr;

  PlayerFixture() {
    Input::Reset();
    GameObject* floor = GameObject::Create("floor");
    // A box one unit high centred at -0.5 has its top face at y = 0.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    // Created inactive and switched on only once collider, life and input are in place.
    GameObject* o = GameObject::Create("Player", false);
    o->SetTag("Player");
    o->SetLayer(8);
    o->AddComponent<engine::Rigidbody>()->SetMass(25);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.45f);
    capsule->SetHeight(1.6f);
    // The centre is one radius above the origin, so a capsule lying on its side touches the
    // floor's top face.
    capsule->SetCenter({0, 0.45f, 0});
    animal = o->AddComponent<engine::Animal>();
    // Must be set before Player is added, because Player takes its maximum health from it.
    animal->life = 20;
    o->AddComponent<engine::AnimalInput>();
    player = o->AddComponent<Player>();
    o->SetActive(true);
    // Made a child of the player: the attack test expects the trigger to hold that player without
    // being given it.
    GameObject* volume = GameObject::Create("jaws", o->transform());
    volume->transform()->SetLocalPosition({0, 0.5f, 1});
    volume->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    jaws = volume->AddComponent<PlayerAttackTrigger>();
    // About twelve frames let the body come to rest; the dump test expects it to be grounded
    // straight away.
    engine.StepSeconds(0.2f, kFrame);
  }
  // The sprint test ends with the Vertical axis still at 1 and the release test with Sprint still
  // held, so neither may reach the next test.
  ~PlayerFixture() override { Input::Reset(); }

  void Run(float seconds) { engine.StepSeconds(seconds, kFrame); }
};

// Health and the animal's life move together, and only the top is capped: 20 - 5 = 15, a write of
// 30 is stored as 20, and 20 - 25 = -5. These three writes raise HealthChanged three times, the
// capped one included.
TEST_F(PlayerFixture, hits_lower_health_through_the_capped_setter_and_play_the_hit_sound) {
  int changed = 0;
  player->HealthChanged.Add([&] { ++changed; });
  ASSERT_FLOAT_EQ(player->MaxHealth(), 20) << "taken from the animal's life when created";
  player->GetHit(nullptr, 5);
  EXPECT_FLOAT_EQ(player->Health(), 15);
  EXPECT_FLOAT_EQ(animal->life, 15);
  EXPECT_EQ(changed, 1);
  auto played = sounds.Played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "getHit");
  EXPECT_GE(played[0].volume, 0.8f);
  EXPECT_LE(played[0].volume, 1.2f);
  EXPECT_GE(played[0].pitch, 0.8f);
  EXPECT_LE(played[0].pitch, 1.2f);

  player->SetHealth(30);
  EXPECT_FLOAT_EQ(player->Health(), 20);
  player->GetHit(nullptr, 25);
  EXPECT_FLOAT_EQ(player->Health(), -5) << "no lower bound";
  EXPECT_TRUE(player->IsDead());
  EXPECT_EQ(changed, 3);
}

// Health stands at 12 after the hit and jumps to the new maximum of 30. A listener that shows
// health does not hear of this through HealthChanged.
TEST_F(PlayerFixture, a_new_maximum_heals_to_it_without_a_notification) {
  int changed = 0;
  player->HealthChanged.Add([&] { ++changed; });
  player->GetHit(nullptr, 8);
  // Drops the hit's own notification, so the count below belongs to SetMaxHealth alone.
  changed = 0;
  player->SetMaxHealth(30);
  EXPECT_FLOAT_EQ(player->Health(), 30);
  EXPECT_EQ(changed, 0);
  player->SetMaxEnergy(10);
  EXPECT_FLOAT_EQ(player->Energy(), 20) << "a lower energy maximum does not clamp at once";
}

TEST_F(PlayerFixture, energy_stays_within_its_bounds_and_every_write_is_announced) {
  int changed = 0;
  player->EnergyChanged.Add([&] { ++changed; });
  struct Case {
    float write, stored;
  };
  // Unlike health, energy has a floor: -4 is stored as 0, and 25 as the maximum of 20. The clamped
  // writes count among the four notifications.
  for (Case c : {Case{-4, 0}, Case{25, 20}, Case{7.5f, 7.5f}, Case{20, 20}}) {
    player->SetEnergy(c.write);
    EXPECT_FLOAT_EQ(player->Energy(), c.stored) << "writing " << c.write;
  }
  EXPECT_EQ(changed, 4);
}

TEST_F(PlayerFixture, sprint_spends_energy_down_to_two_then_stops_and_energy_returns_after_two_seconds) {
  // One unit above the cutoff of 2, so a single second of sprinting uses it up.
  player->SetEnergy(3);
  Input::SetAxis("Vertical", 1);
  Input::SetButton("Sprint", true);
  engine.Step(kFrame);
  EXPECT_TRUE(player->speedUpActivated);
  EXPECT_TRUE(animal->Sprint());
  // With the step above these make 60 frames, one second, and take energy from 3 to about 2.
  engine.StepFrames(59, kFrame);
  EXPECT_NEAR(player->Energy(), 2, 0.02f) << "one energy a second";
  // Rounding may leave energy a hair above 2, so two more frames carry it past the cutoff. Each
  // costs 1/60, which keeps it above 1.95.
  engine.StepFrames(2, kFrame);
  EXPECT_FALSE(player->speedUpActivated) << "not granted at 2 or less";
  EXPECT_FALSE(animal->Sprint());
  float low = player->Energy();
  EXPECT_GT(low, 1.95f);

  Input::SetButton("Sprint", false);
  int changed = 0;
  player->EnergyChanged.Add([&] { ++changed; });
  Run(1.9f);
  EXPECT_FLOAT_EQ(player->Energy(), low) << "no regeneration within 2 s of the last sprint";
  // Together with the 1.9 s this makes 4 s since the release. The first 2 s are the pause, the
  // other 2 s regenerate 2 * 2.5 = 5 units over about 120 frames. The tolerance of 0.15 is worth
  // between three and four frames of regeneration.
  Run(2.1f);
  EXPECT_NEAR(player->Energy(), low + 2.5f * 2, 0.15f) << "2.5 a second after the pause";
  EXPECT_GT(changed, 100) << "announced every frame that regenerates";
}

TEST_F(PlayerFixture, sprint_ends_when_the_control_is_released_or_the_input_is_disabled) {
  Input::SetButton("Sprint", true);
  Run(0.2f);
  EXPECT_TRUE(player->speedUpActivated) << "holding is enough, standing or not";
  Input::SetButton("Sprint", false);
  Run(0.1f);
  EXPECT_FALSE(player->speedUpActivated);
  Input::SetButton("Sprint", true);
  Run(0.1f);
  // Sprint is still held here, so only the disabled input can end it. Energy must neither fall by
  // the 0.5 the sprint would cost nor rise, as the 2 s pause has not passed yet.
  player->GetComponent<engine::AnimalInput>()->SetEnabled(false);
  float e = player->Energy();
  Run(0.5f);
  EXPECT_FALSE(player->speedUpActivated);
  EXPECT_FLOAT_EQ(player->Energy(), e) << "a player without control spends nothing";
}

TEST_F(PlayerFixture, attack_volume_hits_every_entry_of_a_damagable_and_ignores_plain_colliders) {
  struct Target : engine::Component, IDamagable {
    int hits = 0;
    IDamagable* by = nullptr;
    float damage = 0;
    // Records the last attacker and amount and counts the calls, so a repeated hit shows up in the
    // count.
    void GetHit(IDamagable* d, float amount) override { ++hits, by = d, damage = amount; }
    engine::Transform* Position() const override { return transform(); }
    bool IsDead() const override { return true; }  // dead or not, the player's volumes hit
  };
  GameObject* t = GameObject::Create("target");
  auto* targetCollider = t->AddComponent<engine::BoxCollider>();
  auto* target = t->AddComponent<Target>();
  auto* plain = GameObject::Create("wall")->AddComponent<engine::BoxCollider>();
  int raised = 0;
  jaws->EnemyAttacked.Add([&](IDamagable* e) { raised += e == target; });
  animal->attackStrength = 2.4f;

  EXPECT_EQ(jaws->player, player);
  // OnTriggerEnter is called by hand and no frame is stepped in this test, so the number of
  // entries is exact.
  jaws->OnTriggerEnter(targetCollider);
  EXPECT_EQ(target->hits, 0) << "an idle volume hits nothing";
  jaws->Activate();
  jaws->OnTriggerEnter(plain);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(jaws->enemy);
  jaws->OnTriggerEnter(targetCollider);
  // The same collider enters twice in one activation and is hit twice: the volume does not limit a
  // target to one hit per swing. Both the damage and the event come again.
  jaws->OnTriggerEnter(targetCollider);
  EXPECT_EQ(target->hits, 2);
  EXPECT_EQ(target->by, player);
  EXPECT_FLOAT_EQ(target->damage, 2.4f);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(jaws->enemy.Get(), target);
  jaws->Deactivate();
  // Deactivating switches off the volume's whole GameObject.
  EXPECT_FALSE(jaws->gameObject()->activeSelf());
}

TEST_F(PlayerFixture, jump_and_attack_animation_events_play_the_player_sounds) {
  animal->SetJump(true);
  // Long enough to take off and land again; the attack is asked for only when the animal stands.
  Run(1.3f);
  ASSERT_TRUE(animal->Grounded());
  animal->SetAttack1(true);
  Run(0.2f);
  bool jump = false, whoosh = false;
  // The flags are or-ed over the recorded sounds, so their order and extra sounds do not matter,
  // and either whoosh will do.
  for (const auto& s : sounds.Played()) {
    jump |= s.name == "jump2";
    if (s.name == "whoosh1" || s.name == "whoosh2") {
      whoosh = true;
      EXPECT_GE(s.volume, 0.5f);
      EXPECT_LE(s.volume, 0.7f);
    }
  }
  EXPECT_TRUE(jump);
  EXPECT_TRUE(whoosh);
}

TEST_F(PlayerFixture, dump_section_lives_while_the_player_is_enabled) {
  nlohmann::json section = engine::StateDump::Collect()["player"];
  EXPECT_FLOAT_EQ(section["health"].get<float>(), 20);
  EXPECT_FLOAT_EQ(section["energy"].get<float>(), 20);
  EXPECT_FLOAT_EQ(section["maxHealth"].get<float>(), 20);
  EXPECT_TRUE(section["grounded"].get<bool>());
  EXPECT_EQ(section["position"].size(), 3u);
  player->SetEnabled(false);
  // The dump is collected anew for each check, since the section copied above would not show the
  // change.
  EXPECT_FALSE(engine::StateDump::Collect().contains("player"));
  player->SetEnabled(true);
  EXPECT_TRUE(engine::StateDump::Collect().contains("player"));
}

// An IControlable that only stores what it is told.
struct Unit : engine::Component, IControlable {
  float h = 0, v = 0;
  bool fly = false, jump = false, attack = false;
  float Horizontal() const override { return h; }
  void SetHorizontal(float x) override { h = x; }
  float Vertical() const override { return v; }
  void SetVertical(float x) override { v = x; }
  bool Fly() const override { return fly; }
  void SetFly(bool x) override { fly = x; }
  bool Jump() const override { return jump; }
  void SetJump(bool x) override { jump = x; }
  bool Attack() const override { return attack; }
  void SetAttack(bool x) override { attack = x; }
};

TEST(PlayerInputTest, axes_read_zero_while_time_is_nearly_stopped_but_presses_still_pass) {
  engine::Engine engine;
  Input::Reset();
  GameObject* o = GameObject::Create("unit");
  auto* unit = o->AddComponent<Unit>();
  o->AddComponent<PlayerInput>();
  Input::SetAxis("Horizontal", 1);
  Input::SetAxis("Vertical", -1);
  // A second at normal speed gives an axis that ramps up time to reach 1 or -1 before exact values
  // are compared.
  engine.StepSeconds(1, kFrame);
  struct Case {
    float timeScale;
    bool axesPass;
  };
  // The cases straddle the limit: 0.06 still lets the axes through, 0.05 itself already blocks
  // them.
  for (Case c : {Case{1, true}, Case{0.06f, true}, Case{0.05f, false}, Case{0, false}}) {
    SCOPED_TRACE(c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    // Pressed anew for each case, because a press counts for one frame only.
    Input::PressButton("Fire1");
    Input::PressButton("Jump");
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(unit->h, c.axesPass ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(unit->v, c.axesPass ? -1.f : 0.f);
    EXPECT_TRUE(unit->attack);
    EXPECT_TRUE(unit->jump);
    EXPECT_FALSE(unit->fly);
    engine.Step(kFrame);
    EXPECT_FALSE(unit->attack) << "true only in the frame of the press";
  }
  // The last case leaves time stopped, and the next test must not start that way.
  engine::Time::SetTimeScale(1);
  Input::Reset();
}

}  // namespace
}  // namespace Quorvane::Game

namespace Quorvane::Utils {
namespace {

using engine::Vector2;
using engine::Vector3;

// Stands in for the virtual input's on-screen stick and records what reaches it.
struct RecordingStick : engine::Component, VirtualJoystick {
  // A value that no press in the test produces, so the later comparison holds only if
  // SetStartPosition was called.
  Vector3 start{-1};
  std::vector<Vector2> drags;
  int releases = 0;
  engine::Transform* StickTransform() const override { return transform(); }
  void SetStartPosition(const Vector3& p) override { start = p; }
  void OnDrag(engine::PointerEventData& e) override { drags.push_back(e.position); }
  void OnPointerUp(engine::PointerEventData&) override { ++releases; }
};

TEST(PlayerTouchAreaTest, the_stick_jumps_to_the_finger_and_then_follows_its_drag_and_release) {
  engine::Canvas::SetScreenSize({1280, 720});
  engine::Engine engine;
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Canvas");
  // Measured from the canvas centre this is the left half of the screen, x from 0 to 640, so both
  // pointer positions below fall inside it.
  engine::Image* area = engine::UiFactory::CreateImage("TouchArea", canvas->transform(), {-320, 0}, {640, 720});
  auto* back = engine::UiFactory::CreateImage("StickBack", canvas->transform(), {-500, -250}, {120, 120});
  // The back and the knob lie over the area and would otherwise be able to take the pointer from
  // it.
  back->SetRaycastTarget(false);
  auto* knob = engine::UiFactory::CreateImage("Stick", back->transform(), Vector2(0), {60, 60});
  knob->SetRaycastTarget(false);
  auto* stick = knob->gameObject()->AddComponent<RecordingStick>();
  auto* touch = area->gameObject()->AddComponent<JoystickTouchArea>();
  touch->joystick = stick;
  touch->backJoystick = back->transform();
  engine.Step(1.f / 60);

  engine::EventSystem::PointerDown({200, 150});
  EXPECT_EQ(stick->start, Vector3(200, 150, 0));
  EXPECT_EQ(stick->transform()->position(), Vector3(200, 150, 0));
  EXPECT_EQ(back->transform()->position(), Vector3(200, 150, 0));
  EXPECT_TRUE(stick->drags.empty()) << "the press itself is not passed on";
  engine::EventSystem::PointerMove({260, 190});
  ASSERT_FALSE(stick->drags.empty());
  EXPECT_EQ(stick->drags.back(), Vector2(260, 190));
  engine::EventSystem::PointerUp({260, 190});
  EXPECT_EQ(stick->releases, 1);
}

}  // namespace
}  // namespace Quorvane::Utils
