/*
 * Checks the camera that follows the player: how fingers, mouse, stick and wheel turn and zoom it,
 * how it swings to a foe and back, and how bodies in its way fade. The tests change input or move
 * objects, step the engine, and then read the camera's place, its viewport projection or a
 * renderer's fade. Drags on the free screen pass through CameraDragArea to FollowCamera. One fight
 * test sets the camera's fightTarget by hand; the last test lets FightFocus choose it from bites
 * and hits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/FadeWhenBlockingView.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/testworld/CameraDragArea.h"
#include "game/testworld/FightFocus.h"
#include "game/testworld/FollowCamera.h"
#include "shared/IDamagable.h"

namespace Quorvane::Game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Not 0, because pointer 0 stands for the mouse's left button, which must not drag the view.
constexpr int kFinger = 7;

// A player standing at the origin facing +Z, the camera rig behind it, and the free screen behind the UI.
struct CameraFixture : ::testing::Test {
  engine::Engine engine;
  GameObject* player = nullptr;
  engine::Camera* camera = nullptr;
  FollowCamera* follow = nullptr;
  CameraDragArea* drag = nullptr;

  CameraFixture() {
    engine::Canvas::SetScreenSize({1280, 720});
    engine::Input::Reset();
    player = GameObject::Create("Player");
    GameObject* rig = GameObject::Create("Main Camera");
    camera = rig->AddComponent<engine::Camera>();
    follow = rig->AddComponent<FollowCamera>();
    follow->target = player->transform();
    // Starts the camera in its resting place, so the tests do not measure it easing in.
    follow->SnapBehindTarget();
    GameObject* area = GameObject::Create("CameraDragArea");
    drag = area->AddComponent<CameraDragArea>();
    drag->followCamera = follow;
    // There is no canvas in this scene; presses reach the drag area through this call.
    engine::EventSystem::SetBackground(area);
    Run(0.1f);
  }
  void Run(float seconds, float frame = 1.f / 60) {
    // The slack keeps rounding from adding a frame: six steps of 1/60 may sum to a hair under 0.1,
    // and a seventh would then run.
    for (float t = 0; t < seconds - 1e-4f; t += frame) engine.Step(frame);
  }
  // The camera's heading round the player: 0 straight behind.
  float CameraBearing() const {
    // Both parts are negated so that a camera at -Z, behind a player facing +Z, gives 0, and one
    // at -X gives 90 degrees. World axes are used, so this holds only while the player faces +Z.
    const Vector3 away = follow->transform()->position() - player->transform()->position();
    return glm::degrees(std::atan2(-away.x, -away.z));
  }
  bool InView(const Vector3& world) const {
    // A point behind the camera can also project into the 0 to 1 square, so its depth must be
    // positive too.
    const Vector3 p = camera->WorldToViewportPoint(world);
    return p.z > 0 && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1;
  }
};

TEST_F(CameraFixture, by_default_it_looks_down_on_the_player_from_behind_higher_and_farther_than_close_behind) {
  const Vector3 at = follow->transform()->position();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_LT(at.z, -7.f) << "well behind";
  EXPECT_GT(at.y, 4.f) << "well above";
  EXPECT_TRUE(InView(Vector3(0, 0.5f, 0)));
}

TEST_F(CameraFixture, a_finger_dragging_the_free_screen_turns_the_view_which_eases_back_behind_when_let_go) {
  engine::EventSystem::PointerDown({700, 400}, kFinger);
  engine::EventSystem::PointerMove({900, 400}, kFinger);  // 200 pixels right
  Run(0.1f);
  const float turned = CameraBearing();
  EXPECT_GT(turned, 40.f) << "the view swung round";
  Run(3);
  EXPECT_NEAR(CameraBearing(), turned, 1.f) << "held: it stays where the finger put it";

  engine::EventSystem::PointerUp({900, 400}, kFinger);
  Run(0.5f);
  EXPECT_GT(CameraBearing(), turned * 0.8f) << "a moment's pause before it goes back";
  Run(4);
  EXPECT_NEAR(CameraBearing(), 0, 2.f) << "back behind the animal";
  EXPECT_NEAR(follow->pitchNow(), follow->pitch, 1.f);
}

TEST_F(CameraFixture, the_mouse_does_not_turn_the_view_by_its_left_button_but_by_the_right_button_and_the_pad_stick) {
  engine::EventSystem::PointerDown({700, 400}, 0);
  engine::EventSystem::PointerMove({900, 400}, 0);
  Run(0.1f);
  EXPECT_NEAR(CameraBearing(), 0, 0.5f) << "the left button bites; it does not drag the view";
  engine::EventSystem::PointerUp({900, 400}, 0);

  // One frame reads this delta, while the axis below is held for a whole second. The stick has to
  // take the bearing from above 20 to below -60 degrees, a turn of more than 80.
  engine::Input::AddDelta("Mouse X", 100);
  Run(1.f / 60);
  EXPECT_GT(CameraBearing(), 20.f);
  engine::Input::SetAxis("Camera Horizontal", -1, engine::Input::Source::Device);
  Run(1);
  EXPECT_LT(CameraBearing(), -60.f) << "the right stick turns the other way";
}

TEST_F(CameraFixture, easing_back_follows_the_same_path_at_any_frame_rate) {
  float after[2] = {};
  const float frames[2] = {1.f / 30, 1.f / 144};
  for (int i = 0; i < 2; ++i) {
    follow->Turn(90, 0);
    // Stops 0.8 s into the return, where a difference between the frame rates would show. The
    // check for more than 10 degrees below matters: two views already back at 0 would agree
    // whatever path they took.
    Run(follow->returnDelay + 0.8f, frames[i]);
    after[i] = follow->yawOffset();
    // Lets the return finish, so the second pass starts from the same rest as the first.
    Run(6);
  }
  EXPECT_GT(after[0], 10.f) << "still on its way back";
  EXPECT_NEAR(after[0], after[1], 3.f);
}

struct ZoomCase {
  const char* what;
  float pinchFrom, pinchTo;  // fingers' spread in pixels; 0: the wheel instead
  float wheelSteps;
  bool closer;
};

TEST_F(CameraFixture, pinching_and_the_wheel_zoom_within_the_limits) {
  // The amounts are large enough to run into a limit. Near and far alternate, so no case can pass
  // by staying where the one before it ended.
  const ZoomCase cases[] = {
      {"fingers spread far apart", 100, 1200, 0, true},
      {"fingers pinched together", 1200, 40, 0, false},
      {"the wheel rolled far forward", 0, 0, 40, true},
      {"the wheel rolled far back", 0, 0, -40, false},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    follow->SnapBehindTarget();
    if (c.pinchFrom > 0) {
      engine::EventSystem::PointerDown({640 - c.pinchFrom / 2, 300}, kFinger);
      engine::EventSystem::PointerDown({640 + c.pinchFrom / 2, 300}, kFinger + 1);
      // The second finger slides out (or in) in small moves, as a real pinch does.
      for (int step = 1; step <= 10; ++step)
        engine::EventSystem::PointerMove({640 + c.pinchFrom / 2 + (c.pinchTo - c.pinchFrom) * step / 10.f, 300},
                                         kFinger + 1);
      engine::EventSystem::PointerUp({640 - c.pinchFrom / 2, 300}, kFinger);  // lifted where they are
      // The place where the last move left this finger, so lifting it adds no movement: for 100 to
      // 1200 the loop ends at 690 + 1100 = 1790, and here 590 + 1200 = 1790.
      engine::EventSystem::PointerUp({640 - c.pinchFrom / 2 + c.pinchTo, 300}, kFinger + 1);
      EXPECT_NEAR(CameraBearing(), 0, 0.5f) << "a pinch zooms; it does not turn";
    } else {
      engine::Input::AddDelta("Mouse ScrollWheel", c.wheelSteps);
    }
    Run(3);
    // The wanted distance sits exactly on the limit. The actual distance eases towards it, hence
    // the 3 s and the wider tolerance below.
    EXPECT_FLOAT_EQ(follow->zoomedDistance(), c.closer ? follow->minDistance : follow->maxDistance);
    EXPECT_NEAR(follow->distanceNow(), follow->zoomedDistance(), 0.2f);
  }
}

TEST_F(CameraFixture, in_a_fight_it_swings_round_to_keep_the_player_and_the_foe_in_the_picture) {
  GameObject* foe = GameObject::Create("Wolf");
  foe->transform()->SetPosition({9, 0, -2});  // off to the right, level with the camera
  Run(0.5f);
  ASSERT_FALSE(InView(foe->transform()->position())) << "out of the picture before the fight";
  follow->fightTarget = foe->transform();
  Run(3);
  EXPECT_TRUE(InView(foe->transform()->position() + Vector3(0, 0.5f, 0)));
  EXPECT_TRUE(InView(Vector3(0, 0.5f, 0)));
  // Clearing the target is what ends the fight for the camera; the foe itself stays where it is.
  follow->fightTarget = nullptr;
  Run(4);
  EXPECT_NEAR(CameraBearing(), 0, 2.f) << "behind the animal again once the fight is over";

  // A foe straight ahead is seen beside the player, not hidden behind its body.
  foe->transform()->SetPosition({0, 0, 2.5f});
  follow->fightTarget = foe->transform();
  Run(3);
  // Both points are taken at the same height, and the 0.05 below is a twentieth of the picture's
  // width.
  const Vector3 mine = camera->WorldToViewportPoint({0, 0.5f, 0}), its = camera->WorldToViewportPoint({0, 0.5f, 2.5f});
  EXPECT_GT(std::fabs(mine.x - its.x), 0.05f) << "the two apart across the picture";
  EXPECT_TRUE(InView(foe->transform()->position() + Vector3(0, 0.5f, 0)));
}

TEST_F(CameraFixture, a_family_member_between_the_camera_and_the_player_fades_and_comes_back_when_it_moves_away) {
  auto cube = std::make_shared<engine::Mesh>();
  // One triangle is enough: its corners span a box one unit wide, high and deep that stands on the
  // object's origin.
  cube->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {0.5f, 0, -0.5f}});
  cube->SetTriangles({0, 1, 2});
  auto member = [&](const char* name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    GameObject* body = GameObject::Create("Body", o->transform());
    // The renderer sits on a child, so the fading component has to find it below its own object.
    body->AddComponent<engine::MeshRenderer>()->SetSharedMesh(cube);
    return std::make_pair(o->AddComponent<FadeWhenBlockingView>(), body->GetComponent<engine::MeshRenderer>());
  };
  // On the line from the camera down to the player's back, and one beside the player.
  const Vector3 eye = follow->transform()->position(), body = Vector3(0, 0.66f, 0);
  // Six tenths of the way from the camera to the player's back, lowered by 0.5 so that the middle
  // of the unit-high body lies on the line.
  auto [between, betweenBody] = member("Mate", eye + (body - eye) * 0.6f - Vector3(0, 0.5f, 0));
  auto [beside, besideBody] = member("Baby", {3, 0, 1});
  Run(1);
  EXPECT_NEAR(betweenBody->fade(), follow->fadedAlpha, 0.02f);
  EXPECT_EQ(besideBody->fade(), 1.f);
  between->transform()->SetPosition({-3, 0, 1});
  Run(1);
  EXPECT_EQ(betweenBody->fade(), 1.f) << "drawn whole again";
  // A part drawn on the line that a body gains after the camera first looked at it fades it all the same.
  GameObject* late = GameObject::Create("Late", beside->transform());
  // Only the new part is moved onto the line; the member itself stays beside the player. Its first
  // body must fade all the same, since a member fades as a whole.
  late->transform()->SetPosition(eye + (body - eye) * 0.6f - Vector3(0, 0.5f, 0));
  late->AddComponent<engine::MeshRenderer>()->SetSharedMesh(cube);
  Run(1);
  EXPECT_NEAR(besideBody->fade(), follow->fadedAlpha, 0.02f);
}

// A wild animal as the fight focus sees one.
struct Foe : engine::Component, IDamagable {
  bool dead = false;
  // Hits change nothing here, so a foe dies only when the test sets the flag.
  void GetHit(IDamagable*, float) override {}
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return dead; }
};

TEST_F(CameraFixture,
       the_fight_focus_follows_the_last_bite_or_hit_while_the_foe_lives_stays_near_and_the_fight_is_fresh) {
  auto* me = player->AddComponent<Player>();
  auto* jaws = GameObject::Create("Jaws", player->transform())->AddComponent<PlayerAttackTrigger>();
  auto* focus = follow->gameObject()->AddComponentWith<FightFocus>([&](FightFocus& f) {
    f.followCamera = follow;
    f.player = me;
    f.triggers = {jaws};
  });
  auto foe = [&](const char* name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    return o->AddComponent<Foe>();
  };
  Foe* hare = foe("Hare", {2, 0, 3});
  Foe* wolf = foe("Wolf", {-3, 0, 2});
  Run(0.1f);
  EXPECT_EQ(follow->fightTarget.Get(), nullptr) << "no fight yet";

  // The event is raised directly, without a collision, so this tests only how the focus listens.
  jaws->EnemyAttacked.Invoke(hare);
  Run(0.1f);
  EXPECT_EQ(follow->fightTarget.Get(), hare->transform()) << "the animal just bitten";
  me->GetHit(wolf, 1);
  Run(0.1f);
  EXPECT_EQ(follow->fightTarget.Get(), wolf->transform()) << "the one that hit the player since";
  // Falling back to the hare shows that the focus remembers earlier foes and not just the latest
  // one.
  wolf->dead = true;
  Run(0.1f);
  EXPECT_EQ(follow->fightTarget.Get(), hare->transform()) << "a dead foe no longer counts";
  // Straight ahead of the player at the origin, so the distance is exactly range + 2.
  hare->transform()->SetPosition({0, 0, focus->range + 2});
  Run(0.1f);
  EXPECT_EQ(follow->fightTarget.Get(), nullptr) << "run off out of range";
  hare->transform()->SetPosition({2, 0, 3});
  // The hare is back in range, so only age can rule it out. The bite is already about 0.4 s old,
  // and holdSeconds more takes it past the limit.
  Run(focus->holdSeconds);
  EXPECT_EQ(follow->fightTarget.Get(), nullptr) << "an old fight is over";
}

}  // namespace
}  // namespace Quorvane::Game
