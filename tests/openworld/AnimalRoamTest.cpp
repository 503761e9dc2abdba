#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/openworld/OpenWorld.h"
#include "game/scenes/GameScene.h"
#include "game/visuals/WorldDressing.h"
#include "tests/support/DressedGameScene.h"
#include "world/AnimalBotBase.h"

namespace Quorvane::Game::test {
namespace {

using engine::Vector3;

// The dressed game scene of a returning player.
class AnimalRoamTest : public Quorvane::test::DressedGameScene {
 protected:
  void PutPlayerAt(Player& player, float x, float z) {
    Vector3 at{x, OpenWorld::GroundHeight(x, z) + 0.2f, z};
    player.transform()->SetPosition(at);
    if (auto* body = player.GetComponent<engine::Rigidbody>()) body->SetPosition(at);
  }
};

// How long a living animal has stood within a metre of one spot while it had somewhere to go (a path
// ahead of it) or stood off the navigation mesh, where it can go nowhere.
struct Stillness {
  Vector3 anchor{0};
  float since = 0;
  float longest = 0;
  Vector3 where{0};
  bool offMesh = false;
};

bool HasSomewhereToGo(const engine::NavMeshAgent& agent) {
  if (!agent.isActiveAndEnabled() || agent.isStopped()) return false;
  return agent.pathPending() || agent.remainingDistance() > agent.stoppingDistance() + 1;
}

// The player is carried round the world (meadow, lake shores, forest, the rim's slopes, the hill) so the
// animals spawn and wander everywhere; it is kept alive so the run goes on.
TEST_F(AnimalRoamTest, over_six_minutes_round_the_world_no_animal_stays_stuck_or_off_the_navigation_mesh) {
  Player* player = GameState::instance->player;
  ASSERT_NE(player, nullptr);
  const engine::Vector2 tour[] = {{0, 0},     {0, 36},   {44, 72},  {68, 1},    {110, -50}, {-70, 60},
                                  {-70, -60}, {30, -65}, {-40, 40}, {120, 120}, {-30, 120}, {0, 0}};
  // Giving up a target that brings no headway, then walking a metre away from the spot, takes a few
  // seconds more than the giving up itself.
  constexpr float kLegSeconds = 30, kLongestAllowed = AnimalBotBase::kGiveUpAfter + 4;
  std::map<AnimalBotBase*, Stillness> watched;
  float now = 0;
  for (engine::Vector2 stop : tour) {
    PutPlayerAt(*player, stop.x, stop.y);
    for (int second = 0; second < kLegSeconds; ++second) {
      player->SetHealth(player->MaxHealth());
      engine.StepSeconds(1);
      now += 1;
      for (AnimalBotBase* bot : engine::GameObject::FindObjectsOfType<AnimalBotBase>()) {
        Stillness& s = watched[bot];
        const Vector3 at = bot->transform()->position();
        const bool off = bot->agent && !bot->agent->isOnNavMesh();
        const bool going = bot->agent && HasSomewhereToGo(*bot->agent);
        if (bot->IsDead() || !(going || off) || glm::length(at - s.anchor) > 1) s.anchor = at, s.since = now - 1;
        if (now - s.since > s.longest) s.longest = now - s.since, s.where = at, s.offMesh = off;
      }
    }
  }
  ASSERT_GE(watched.size(), 20u) << "the spawners kept the world populated";
  std::ostringstream stuck;
  for (const auto& [bot, s] : watched)
    if (s.longest > kLongestAllowed)
      stuck << bot->gameObject()->name() << " " << s.longest << " s at (" << s.where.x << ", " << s.where.y << ", "
            << s.where.z << ")" << (s.offMesh ? " off the mesh" : "") << "\n";
  EXPECT_TRUE(stuck.str().empty()) << stuck.str();
}

}  // namespace
}  // namespace Quorvane::Game::test
