/*
 * Checks the map window and the icons shown on it. MapWorld puts an overhead camera straight above
 * the player, so the player falls in the middle of the camera's picture and the expected scroll
 * position can be worked out by hand. Opening through the button stops game time, switches the
 * camera on and turns the flat icons a frame later; closing gives up the map's own hold on time.
 * The icon tests build MapObject and MapObjectRotation directly and step frames to see them follow
 * a target or a heading.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/MapController.h"
#include "game/MapObject.h"
#include "game/MapObjectRotation.h"
#include "tests/game/hub/HubWorld.h"

namespace Quorvane::Game::test {
namespace {

// A player at (40, 0, -20) and a top-down map camera centred over it, rendering into a 512 x 512 picture
// inside a 600 x 400 view.
class MapWorld : public HubWorld {
 protected:
  // The map's object stays inactive until its camera, window, view, content and buttons are set,
  // and the closing step lets it start. map->player is left unset on purpose, as a test checks
  // that the map finds the player itself.
  MapWorld() {
    player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({40, 0, -20});

    auto* cam = engine::GameObject::Create("MapCamera");
    // Shares x and z with the player and looks straight down, which puts the player at (256, 256)
    // in the 512 x 512 picture.
    cam->transform()->SetPosition({40, 200, -20});
    cam->transform()->SetEulerAngles({90, 0, 0});
    camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(150);
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(512, 512));

    auto* go = engine::GameObject::Create("Map", false);
    map = go->AddComponent<MapController>();
    map->renderCamera = camera;
    auto* window = engine::UiFactory::CreateImage("MapWindow", canvas->transform(), {0, 0}, {700, 500});
    map->mapGameobject = window->gameObject();
    map->mapRect = window->rectTransform();
    map->skrollView = engine::UiFactory::CreateRect("View", window->transform(), {0, 0}, {600, 400});
    map->content = engine::UiFactory::CreateRect("Content", map->skrollView->transform(), {0, 0}, {1024, 1024});
    map->openButton = engine::UiFactory::CreateButton("MapButton", canvas->transform(), {-600, 320}, {60, 60});
    map->closeButton = engine::UiFactory::CreateButton("Close", window->transform(), {320, 220}, {40, 40});
    go->SetActive(true);

    auto* icon = engine::GameObject::Create("PlayerIcon");
    flatIcon = icon->AddComponent<MapObjectRotation>();
    engine.Step();
  }

  engine::GameObject* player = nullptr;
  engine::Camera* camera = nullptr;
  MapController* map = nullptr;
  MapObjectRotation* flatIcon = nullptr;
};

using MapTest = MapWorld;

// Needs no world, since MapContentPosition is static and works from its arguments alone.
TEST(MapAlignmentTest, the_picture_moves_so_the_player_sits_in_the_middle_of_the_view) {
  // The content is twice the camera picture's size, so a picture point is doubled first. Then x =
  // 300 - px * 2 and y = 1024 - py * 2 - 200, where 300 and 200 are half the view. For (128, 384)
  // that gives 300 - 256 = 44 and 1024 - 768 - 200 = 56.
  const engine::Vector2 cam(512, 512), content(1024, 1024), view(600, 400);
  struct Case {
    engine::Vector2 p, expected;
  } cases[] = {
      {{256, 256}, {0.5f * 600 - 0.5f * 1024, 0.5f * 1024 - 0.5f * 400}},  // the middle of the camera's view
      {{0, 0}, {300, 1024 - 200}},                                         // bottom-left corner
      {{512, 512}, {300 - 1024, -200}},                                    // top-right corner
      {{128, 384}, {300 - 256, 256 - 200}},
  };
  for (const Case& c : cases) {
    engine::Vector2 got = MapController::MapContentPosition(c.p, cam, content, view);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.p.x << "," << c.p.y;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.p.x << "," << c.p.y;
  }
}

TEST_F(MapTest, the_map_starts_closed_with_its_camera_off) {
  EXPECT_FALSE(map->mapGameobject->activeSelf());
  // A closed map must not spend a render of the world on a picture nobody sees.
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(map->player, player->transform());
}

TEST_F(MapTest, opening_stops_time_turns_the_camera_on_and_centres_the_player) {
  map->openButton->Press();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(map->mapGameobject->activeSelf());
  EXPECT_TRUE(camera->enabled());
  const engine::Vector2 at = map->content->anchoredPosition();
  // The middle of the picture gives 300 - 512 = -212 and, below, 512 - 200 = 312, the same as the
  // first case of the alignment test.
  EXPECT_NEAR(at.x, 0.5f * 600 - 0.5f * 1024, 0.5f);
  EXPECT_NEAR(at.y, 0.5f * 1024 - 0.5f * 400, 0.5f);
  // Read in the frame of the press, before the growth has begun. Game time is stopped by then, so
  // an animation on game time would stay at this size for good.
  EXPECT_EQ(map->mapRect->localScale(), engine::Vector3(0));
  StepRealSeconds(0.6f);  // grows in on real time
  EXPECT_EQ(map->mapRect->localScale(), engine::Vector3(1));
}

TEST_F(MapTest, opening_turns_every_flat_icon_one_frame_later) {
  map->openButton->Press();
  // Still unturned right after the press; the turn comes with the next step.
  EXPECT_LT(engine::math::Angle(flatIcon->transform()->rotation(), engine::math::Identity()), 1e-3f);
  engine.Step();
  EXPECT_LT(engine::math::Angle(flatIcon->transform()->rotation(), engine::math::Euler(-90, -180, 0)), 0.01f);
}

TEST_F(MapTest, closing_leaves_time_stopped_while_another_window_holds_it) {
  map->openButton->Press();
  // Serves just as a distinct address to hold the pause under; its value is not used.
  const int otherWindow = 0;
  GameTimeController::Pause(&otherWindow);
  map->closeButton->Press();
  // Two holders had stopped time and the map gave up its own, so time stays at 0 until the other
  // resumes. The window and its camera go off regardless.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(map->mapGameobject->activeSelf());
  EXPECT_FALSE(camera->enabled());
  GameTimeController::Resume(&otherWindow);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MapTest, a_flat_icon_follows_the_players_heading_only_while_it_is_drawn) {
  player->transform()->SetEulerAngles({0, 30, 0});
  auto* hubPlayer = engine::GameObject::Create("HubPlayerIcon")->AddComponent<MapObjectRotation>();
  hubPlayer->player = player->transform();
  engine.StepSeconds(1);
  EXPECT_LT(engine::math::Angle(hubPlayer->transform()->rotation(), engine::math::Identity()), 1e-3f);  // off screen
  // The visibility callbacks are called by hand, which lets the test decide when the icon counts
  // as drawn.
  hubPlayer->OnBecameVisible();
  engine.StepFrames(2);
  // The icon lies flat at -90 and turns to the player's heading plus 180: 30 becomes 210.
  EXPECT_LT(engine::math::Angle(hubPlayer->transform()->rotation(), engine::math::Euler(-90, 210, 0)), 0.01f);
  hubPlayer->OnBecameInvisible();
  player->transform()->SetEulerAngles({0, 90, 0});
  engine.StepSeconds(1);
  // A heading of 90 would give 270; the icon keeps 210 because it is no longer drawn.
  EXPECT_LT(engine::math::Angle(hubPlayer->transform()->rotation(), engine::math::Euler(-90, 210, 0)), 0.01f);
}

TEST_F(MapTest, an_icon_floats_above_its_target_with_the_targets_heading) {
  auto* target = engine::GameObject::Create("Wolf");
  target->transform()->SetPosition({5, 1, 7});
  target->transform()->SetEulerAngles({20, 135, 10});
  auto* go = engine::GameObject::Create("WolfIcon", false);
  auto* icon = go->AddComponent<MapObject>();
  icon->target = target->transform();
  go->SetActive(true);
  engine.Step();
  // The icon floats 55 above its target: 1 + 55 = 56.
  EXPECT_EQ(go->transform()->position(), engine::Vector3(5, 56, 7));
  // The target's heading of 135 carries over, while its pitch of 20 and roll of 10 are dropped so
  // the icon stays level.
  EXPECT_LT(engine::math::Angle(go->transform()->rotation(), engine::math::Euler(0, 135, 0)), 0.01f);
  target->transform()->SetPosition({9, 1, 7});
  StepRealSeconds(1.1f);
  EXPECT_EQ(go->transform()->position(), engine::Vector3(9, 56, 7));
  // A target standing still is not followed again, but the icon is still put back when it is moved, and
  // follows what carries its target.
  go->transform()->SetPosition({0, 0, 0});
  engine.Step();
  EXPECT_EQ(go->transform()->position(), engine::Vector3(9, 56, 7)) << "put back over a target standing still";
  auto* herd = engine::GameObject::Create("Herd");
  // The herd stands at the origin when the target joins it, so moving the herd by 1 shifts the
  // target from 9 to 10 without a change to the target's own local position.
  target->transform()->SetParent(herd->transform());
  herd->transform()->SetPosition({1, 0, 0});
  engine.Step();
  EXPECT_EQ(go->transform()->position(), engine::Vector3(10, 56, 7)) << "carried by its parent";
}

TEST_F(MapTest, an_icon_marking_what_its_source_names_hides_while_it_names_nothing_parts_added_later_too) {
  auto* goal = engine::GameObject::Create("Goal");
  goal->transform()->SetPosition({3, 0, 4});
  engine::Transform* named = nullptr;
  auto* go = engine::GameObject::Create("GoalIcon", false);
  auto* first = go->AddComponent<engine::MeshRenderer>();
  auto* icon = go->AddComponent<MapObject>();
  // The source is asked again while the icon runs, so changing the captured pointer is enough to
  // show, move or hide it.
  icon->targetSource = [&] { return named; };
  go->SetActive(true);
  engine.StepFrames(2);
  EXPECT_FALSE(first->enabled());
  // Added while the icon is hidden and after it has started, so a list of renderers gathered once
  // at the start would miss it.
  auto* later = engine::GameObject::Create("Ring", go->transform())->AddComponent<engine::MeshRenderer>();
  named = goal->transform();
  engine.StepFrames(2);
  EXPECT_TRUE(first->enabled());
  EXPECT_TRUE(later->enabled());
  EXPECT_EQ(go->transform()->position(), engine::Vector3(3, 55, 4));
  // Both renderers have to go off again, the late one included.
  named = nullptr;
  engine.StepFrames(2);
  EXPECT_FALSE(first->enabled());
  EXPECT_FALSE(later->enabled());
}

}  // namespace
}  // namespace Quorvane::Game::test
