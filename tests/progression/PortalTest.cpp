/*
 * Follows the player through the portal to the home and back. Entering starts a load of the scene
 * registered as "home", an overlay covers the wait, and the arrival object stores the player's old
 * position and rotation before the exit uses them for the return. Coming back puts the player
 * inside the entrance again, so the tests also check that this does not start another load. Two
 * tests set the player down directly and step frames, while the last one walks by input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animal/AnimalInput.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "progression/home/OnLevelLoadTeleport.h"
#include "progression/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Progression::test {
namespace {

using Data::Home::OnLevelLoadTeleport;
using Data::Home::WhenPlayerEnterAsyncLevelLoad;

// The world with an entrance portal and the real home scene registered under its name.
class PortalTrip : public ProgressionWorld {
 protected:
  // Registering the scene by name lets the portal's load build the real home inside the test. The
  // player waits six units outside the portal, facing 30 degrees while the portal faces 90, so a
  // turn made by the portal can be noticed.
  PortalTrip() {
    engine::SceneManager::Register("home", [](engine::Scene& scene) { BuildHomeScene(scene); });
    entrance = PlaceHomePortal(kPortalAt, 90);
    data->homeData->homeTutorialFinished = true;
    Stand(kPortalAt + engine::Vector3(-6, 0, 0), 30);
  }
  // The registry is static and outlives the fixture, so it is cleared to keep this home out of
  // later tests.
  ~PortalTrip() override { engine::SceneManager::ClearRegistry(); }

  void Stand(const engine::Vector3& at, float yaw) {
    Data::Home::TeleportPlayer(player->transform(), at + engine::Vector3(0, 0.05f, 0), engine::math::Euler(0, yaw, 0));
  }
  // Frames until `done` holds (at most `limit`); how many it took.
  template <class F>
  int FramesUntil(F done, int limit = 120) {
    // The condition is checked after each step, so even one that already holds takes a frame and
    // gives 1. Running out of frames gives -1, which is why callers assert a result above 0.
    for (int i = 1; i <= limit; ++i) {
      engine.Step();
      if (done()) return i;
    }
    return -1;
  }
  static bool HomeLoaded() { return engine::SceneManager::GetSceneByName("home") != nullptr; }
  float Yaw() const { return player->transform()->eulerAngles().y; }
  engine::Vector3 Position() const { return player->transform()->position(); }
  OnLevelLoadTeleport* Arrival() const { return engine::GameObject::FindObjectOfType<OnLevelLoadTeleport>(); }

  static constexpr engine::Vector3 kPortalAt{5, 0, 5};
  WhenPlayerEnterAsyncLevelLoad* entrance = nullptr;
};

TEST_F(PortalTrip, walking_in_loads_the_home_behind_the_overlay_and_sets_the_player_at_the_arrival_point) {
  ASSERT_FALSE(entrance->loading->activeSelf());
  Stand(kPortalAt + engine::Vector3(0, 0, 0.3f), 30);
  ASSERT_GT(FramesUntil([&] { return entrance->asyncLevelLoad != nullptr; }, 10), 0);
  EXPECT_TRUE(entrance->loading->activeSelf()) << "the overlay shows while the home loads";
  EXPECT_TRUE(entrance->blockReturningFromLevel);

  std::vector<float> fills;
  // The bar is sampled in frames where the overlay is visible. Waiting ends when the load is done
  // and the overlay has gone, not at the first of the two.
  ASSERT_GT(FramesUntil([&] {
              if (entrance->loading->activeSelf()) fills.push_back(entrance->loadingProgress->fillAmount());
              return entrance->asyncLevelLoad->isDone() && !entrance->loading->activeSelf();
            }),
            0);
  EXPECT_TRUE(HomeLoaded());
  for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "the bar only fills";

  OnLevelLoadTeleport* arrival = Arrival();
  ASSERT_NE(arrival, nullptr);
  engine.StepFrames(2);
  EXPECT_NEAR(glm::distance(Position(), arrival->transform()->position()), 0, 0.5f);
  EXPECT_NEAR(glm::distance(arrival->initialPlayerPos, kPortalAt + engine::Vector3(0, 0.05f, 0)), 0, 0.5f)
      << "the way back is the entrance, where the portal put the player";
}

TEST_F(PortalTrip, leaving_puts_the_player_back_facing_as_before_and_unloads_the_home_a_frame_later_without_reloading) {
  Stand(kPortalAt, 30);
  // The order of the checks matters: the arrival object can be null until the home is there, and
  // its player transform is read last.
  ASSERT_GT(FramesUntil([&] { return HomeLoaded() && Arrival() && Arrival()->plTransform; }), 0);
  engine.StepFrames(3);
  OnLevelLoadTeleport* arrival = Arrival();
  // Copied now, because the arrival object goes away with the home and could not be asked after
  // the return.
  const engine::Vector3 back = arrival->initialPlayerPos;
  const float backYaw = engine::math::EulerAngles(arrival->initialPlayerRot).y;
  EXPECT_NEAR(backYaw, 90, 0.5f) << "the entrance turned the player to face as the portal does";
  // Kept to compare by address: the same pointer later means that no new load was started.
  auto* load = entrance->asyncLevelLoad.get();

  // Walk into the exit portal.
  engine::GameObject* exit = engine::GameObject::Find("ExitPortal");
  ASSERT_NE(exit, nullptr);
  Stand(exit->transform()->position(), 180);
  const int framesToLeave = FramesUntil([&] { return glm::distance(Position(), back) < 0.5f; }, 20);
  ASSERT_GT(framesToLeave, 0) << "the player is back at the entrance";
  EXPECT_NEAR(Yaw(), backYaw, 0.5f);
  EXPECT_TRUE(HomeLoaded()) << "the home stays for the frame of the teleport";
  const int framesToUnload = FramesUntil([] { return !HomeLoaded(); }, 5);
  EXPECT_TRUE(framesToUnload == 1 || framesToUnload == 2) << "unloaded a frame later, took " << framesToUnload;

  engine.StepFrames(30);  // standing in the entrance again
  EXPECT_EQ(entrance->asyncLevelLoad.get(), load) << "returning into the entrance loads nothing";
  // The flag was set on the way in and is clear again after the return. The player still has to
  // step out before the entrance loads the home a second time, as the next steps show.
  EXPECT_FALSE(entrance->blockReturningFromLevel);
  EXPECT_FALSE(HomeLoaded());
  EXPECT_FALSE(entrance->loading->activeSelf());

  // Out of the entrance and in again: a new visit.
  Stand(kPortalAt + engine::Vector3(-6, 0, 0), 0);
  engine.StepFrames(5);
  Stand(kPortalAt, 0);
  ASSERT_GT(FramesUntil([&] { return HomeLoaded(); }), 0);
  EXPECT_NE(entrance->asyncLevelLoad.get(), load);
}

// The walk the outside script tests/progression/cli/home_trip.txt plays, here through the animal's own
// input: six metres ahead into the portal, then half a turn in the home and back out through the exit.
TEST_F(PortalTrip, a_player_walking_by_input_goes_home_and_comes_back_out) {
  engine::Input::Reset();
  player->gameObject()->AddComponent<engine::AnimalInput>();
  // This start lies well away from the fixture's portal at x 5, z 5, and the test sets its own
  // portal six units ahead, so a straight walk along +z meets that one.
  const engine::Vector3 start(0, 0, -20);
  Stand(start, 0);
  PlaceHomePortal(start + engine::Vector3(0, 0, 6), 0);
  engine.StepSeconds(1);

  engine::Input::SetAxis("Vertical", 1);
  engine.StepSeconds(1.6f);
  engine::Input::SetAxis("Vertical", 0);
  // The axis is released before this wait, which gives the home time to load and take the player
  // in.
  engine.StepSeconds(2);
  ASSERT_TRUE(HomeLoaded());
  EXPECT_GT(Position().x, 1000) << "in the home, far from the world";

  engine::Input::SetAxis("Horizontal", 1);
  // Half a turn in 0.67 seconds means a turning speed of about 270 degrees a second. A change to
  // that speed would make the player miss the exit.
  engine.StepSeconds(0.67f);
  engine::Input::SetAxis("Horizontal", 0);
  engine::Input::SetAxis("Vertical", 1);
  engine.StepSeconds(2);
  engine::Input::SetAxis("Vertical", 0);
  engine.StepSeconds(2);
  EXPECT_FALSE(HomeLoaded());
  // Put back in the entrance facing on, the still-running player carries on out of it, without a reload.
  const engine::Vector3 entrance = start + engine::Vector3(0, 0, 6);
  EXPECT_LT(glm::distance(Position(), entrance), 12.f) << "back in the world by the entrance";
  EXPECT_GT(Position().z, entrance.z - 0.5f) << "leaving it forwards, as it faced when it went in";
  // Input state is static, so the axes are reset here as at the start, to keep them out of other
  // tests.
  engine::Input::Reset();
}

}  // namespace
}  // namespace Quorvane::Progression::test
