#include "engine/nav/NavigationWorld.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {
namespace {

// A 40 x 40 flat field from (0, 0, 0) with a 4 x 4 box in its middle.
NavMeshBuildInput FieldWithBox() {
  NavMeshBuildInput input;
  input.terrains.push_back({HeightField::Flat(40, 40, 21), Vector3(0)});
  input.obstacles.push_back({Vector3(20, 1, 20), Vector3(2, 1, 2), math::Identity()});
  return input;
}

const NavMeshBlob& BakedField() {
  static const NavMeshBlob blob = *NavMeshBuilder::Build(FieldWithBox(), NavMeshBuildSettings{});
  return blob;
}

TEST(NavMeshBake, is_deterministic_and_survives_serialization) {
  auto again = NavMeshBuilder::Build(FieldWithBox(), NavMeshBuildSettings{});
  ASSERT_TRUE(again);
  auto bytes = BakedField().Serialize();
  EXPECT_EQ(again->Serialize(), bytes);
  auto parsed = NavMeshBlob::Parse(bytes);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Serialize(), bytes);
  EXPECT_EQ(parsed->inputHash, NavMeshInputHash(FieldWithBox(), NavMeshBuildSettings{}));
}

TEST(NavMeshBake, damaged_or_truncated_bytes_are_rejected) {
  auto bytes = BakedField().Serialize();
  auto flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x40;
  EXPECT_FALSE(NavMeshBlob::Parse(flipped));
  EXPECT_FALSE(NavMeshBlob::Parse(std::span(bytes).first(bytes.size() - 9)));
  EXPECT_FALSE(NavMeshBlob::Parse({}));
}

TEST(NavMeshBake, input_hash_follows_input_and_settings) {
  auto input = FieldWithBox();
  NavMeshBuildSettings settings;
  std::uint64_t base = NavMeshInputHash(input, settings);
  input.obstacles[0].center.x += 0.5f;
  EXPECT_NE(NavMeshInputHash(input, settings), base);
  settings.agentRadius = 0.3f;
  EXPECT_NE(NavMeshInputHash(FieldWithBox(), settings), base);
  EXPECT_EQ(NavMeshInputHash(FieldWithBox(), NavMeshBuildSettings{}), base);
}

TEST(NavSamplePosition, finds_the_mesh_within_range_and_fails_beyond_it) {
  NavigationWorld nav;
  ASSERT_TRUE(nav.Load(BakedField()));
  auto above = nav.SamplePosition({10, 3, 10}, 5, NavArea::kAllAreas);
  ASSERT_TRUE(above.Found());
  EXPECT_NEAR(above.position.x, 10, 0.01f);
  EXPECT_NEAR(above.position.y, 0, 0.3f);
  EXPECT_NEAR(above.distance, 3, 0.3f);

  struct Case {
    Vector3 point;
    float range;
    int mask;
    NavQueryStatus expected;
  } cases[] = {
      {{10, 3, 10}, 2, NavArea::kAllAreas, NavQueryStatus::NotFound},  // mesh 3 below, range 2
      {{-6, 0, 10}, 8, NavArea::kAllAreas, NavQueryStatus::Found},     // beside the field
      {{-6, 0, 10}, 5, NavArea::kAllAreas, NavQueryStatus::NotFound},
      {{20, 2, 20}, 1, NavArea::kAllAreas, NavQueryStatus::NotFound},  // on the obstacle's top
      {{10, 0, 10}, 1, 1 << 3, NavQueryStatus::NotFound},              // no ground of area 3
      {{10, 0, 10}, -1, NavArea::kAllAreas, NavQueryStatus::InvalidArgument},
      {{10, 0, 10}, 1, 0, NavQueryStatus::InvalidArgument},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nav.SamplePosition(c.point, c.range, c.mask).status, c.expected)
        << c.point.x << "," << c.point.y << "," << c.point.z << " range " << c.range;
}

TEST(NavSamplePosition, without_a_mesh_reports_no_nav_mesh_and_agents_stand_off) {
  NavigationWorld nav;
  EXPECT_EQ(nav.SamplePosition({0, 0, 0}, 100, NavArea::kAllAreas).status, NavQueryStatus::NoNavMesh);
  auto agent = nav.AddAgent({5, 0, 5}, {});
  auto state = nav.State(agent);
  EXPECT_FALSE(state.onNavMesh);
  EXPECT_EQ(state.position, Vector3(5, 0, 5));
  EXPECT_FALSE(nav.SetDestination(agent, {10, 0, 10}));
  nav.Update(0.02f);
  EXPECT_EQ(nav.State(agent).position, Vector3(5, 0, 5));
  EXPECT_FALSE(NavMeshBuilder::Build(NavMeshBuildInput{}, NavMeshBuildSettings{}));

  // Loading a mesh later places the waiting agent on it.
  ASSERT_TRUE(nav.Load(BakedField()));
  EXPECT_TRUE(nav.State(agent).onNavMesh);
}

float RunUntilArrived(NavigationWorld& nav, NavigationWorld::AgentId agent, float seconds) {
  float t = 0;
  for (; t < seconds; t += 0.02f) {
    nav.Update(0.02f);
    auto s = nav.State(agent);
    if (s.hasPath && s.remainingDistance < 0.05f) break;
  }
  return t;
}

TEST(NavAgent, reaches_destination_around_the_obstacle_and_remaining_distance_falls_to_zero) {
  NavigationWorld nav;
  ASSERT_TRUE(nav.Load(BakedField()));
  NavigationWorld::AgentParams params;
  params.speed = 4;
  auto agent = nav.AddAgent({20, 0, 5}, params);
  ASSERT_TRUE(nav.State(agent).onNavMesh);
  EXPECT_EQ(nav.State(agent).remainingDistance, 0.f) << "no path yet";
  ASSERT_TRUE(nav.SetDestination(agent, {20, 0, 35}));
  EXPECT_TRUE(nav.State(agent).pathPending);
  EXPECT_NEAR(nav.State(agent).remainingDistance, 30, 0.5f);

  nav.Update(0.02f);
  auto started = nav.State(agent);
  EXPECT_TRUE(started.hasPath);
  EXPECT_GT(started.remainingDistance, 30.2f) << "the path bends around the box";

  float seconds = RunUntilArrived(nav, agent, 20);
  auto end = nav.State(agent);
  EXPECT_LT(seconds, 12.f);
  EXPECT_LT(end.remainingDistance, 0.05f);
  EXPECT_NEAR(end.position.x, 20, 0.1f);
  EXPECT_NEAR(end.position.z, 35, 0.1f);
}

TEST(NavAgent, stops_at_stopping_distance_and_halts_when_stopped) {
  NavigationWorld nav;
  ASSERT_TRUE(nav.Load(BakedField()));
  NavigationWorld::AgentParams params;
  params.stoppingDistance = 3;
  auto agent = nav.AddAgent({5, 0, 5}, params);
  ASSERT_TRUE(nav.SetDestination(agent, {5, 0, 25}));
  for (int i = 0; i < 500; ++i) nav.Update(0.02f);
  auto s = nav.State(agent);
  EXPECT_NEAR(s.remainingDistance, 3, 0.3f);
  EXPECT_LT(glm::length(s.velocity), 0.05f);

  params.stoppingDistance = 0;
  params.stopped = true;
  nav.SetParams(agent, params);
  for (int i = 0; i < 100; ++i) nav.Update(0.02f);
  EXPECT_NEAR(nav.State(agent).remainingDistance, 3, 0.3f) << "a stopped agent keeps its path but stays";
  params.stopped = false;
  nav.SetParams(agent, params);
  RunUntilArrived(nav, agent, 5);
  EXPECT_LT(nav.State(agent).remainingDistance, 0.05f);
}

TEST(NavAgent, warp_places_on_mesh_or_leaves_the_agent_off) {
  NavigationWorld nav;
  ASSERT_TRUE(nav.Load(BakedField()));
  auto agent = nav.AddAgent({5, 0, 5}, {});
  ASSERT_TRUE(nav.SetDestination(agent, {30, 0, 30}));
  EXPECT_TRUE(nav.Warp(agent, {30, 0.5f, 10}));
  auto s = nav.State(agent);
  EXPECT_TRUE(s.onNavMesh);
  EXPECT_FALSE(s.hasPath || s.pathPending) << "warping drops the path";
  EXPECT_NEAR(s.position.x, 30, 0.01f);

  EXPECT_FALSE(nav.Warp(agent, {100, 0, 100}));
  s = nav.State(agent);
  EXPECT_FALSE(s.onNavMesh);
  EXPECT_EQ(s.position, Vector3(100, 0, 100));
  EXPECT_TRUE(std::isinf(s.remainingDistance));
  EXPECT_FALSE(nav.SetDestination(agent, {10, 0, 10}));
  EXPECT_TRUE(nav.Warp(agent, {10, 0, 10}));

  // A failed search handed on unchecked is refused rather than sending the agent to the origin.
  auto miss = nav.SamplePosition({200, 0, 200}, 5, NavArea::kAllAreas);
  ASSERT_FALSE(miss.Found());
  EXPECT_FALSE(nav.SetDestination(agent, miss.position));
  EXPECT_FALSE(nav.State(agent).pathPending);
}

// Two agents walk side by side to the far edge, one advancing every frame, one every fourth frame over the
// time gathered: the second moves only on its turns, yet both arrive at the same time and place. An
// agent walking alone every frame is not changed by them sharing the crowd.
TEST(NavAgent, an_agent_stepped_every_fourth_frame_keeps_pace_over_the_time_gathered) {
  NavigationWorld nav, alone;
  ASSERT_TRUE(nav.Load(BakedField()));
  ASSERT_TRUE(alone.Load(BakedField()));
  auto every = nav.AddAgent({5, 0, 5}, {});
  auto fourth = nav.AddAgent({35, 0, 5}, {});
  auto solo = alone.AddAgent({5, 0, 5}, {});
  nav.SetUpdateEvery(fourth, 4);
  ASSERT_TRUE(nav.SetDestination(every, {5, 0, 35}));
  ASSERT_TRUE(nav.SetDestination(fourth, {35, 0, 35}));
  ASSERT_TRUE(alone.SetDestination(solo, {5, 0, 35}));
  const float dt = 1.f / 60;
  int turns = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const Vector3 before = nav.State(fourth).position;
    nav.Update(dt);
    alone.Update(dt);
    EXPECT_FLOAT_EQ(nav.SteppedSeconds(every), dt);
    EXPECT_EQ(nav.State(every).position, alone.State(solo).position) << frame;
    const float stepped = nav.SteppedSeconds(fourth);
    if (frame < 8) continue;  // while its path comes, the agent goes every frame
    if (stepped > 0) {
      ++turns;
      EXPECT_NEAR(stepped, 4 * dt, 1e-5f) << frame;
    } else {
      EXPECT_EQ(nav.State(fourth).position, before) << "between turns the agent stays where it was";
    }
  }
  EXPECT_EQ(turns, 58);
  EXPECT_NEAR(nav.State(fourth).position.z, nav.State(every).position.z, 0.3f);

  nav.SetUpdateEvery(fourth, 1);
  nav.Update(dt);
  EXPECT_GT(nav.SteppedSeconds(fourth), 0) << "back to every frame, the agent's time gathered is spent at once";
  nav.Update(dt);
  EXPECT_FLOAT_EQ(nav.SteppedSeconds(fourth), dt);
}

// Long ways through a field of pillars for a dozen agents at once: more than the crowd's quick search
// covers, so most full paths come through its path queue updates later, one after another. Agents stepped
// every fourth frame still get theirs (a finished path is not dropped while its agent waits for its turn)
// about as soon as agents stepped every frame, and walk them to the end.
TEST(NavAgent, agents_stepped_every_fourth_frame_get_paths_that_take_the_queue) {
  NavMeshBuildInput pillars;
  pillars.terrains.push_back({HeightField::Flat(120, 120, 61), Vector3(0)});
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z)
      pillars.obstacles.push_back({Vector3(8 + x * 11.5f, 1, 8 + z * 11.5f), Vector3(3, 1, 3), math::Identity()});
  auto blob = NavMeshBuilder::Build(pillars, NavMeshBuildSettings{});
  ASSERT_TRUE(blob);
  constexpr int kAgents = 12;
  for (int every : {1, 4}) {
    NavigationWorld nav;
    ASSERT_TRUE(nav.Load(*blob));
    NavigationWorld::AgentParams params;
    params.speed = 6;
    std::vector<NavigationWorld::AgentId> agents;
    nav.AddAgent({60, 0, 2}, params);  // one standing by, stepped every frame, as the animals in sight are
    for (int i = 0; i < kAgents; ++i) {
      agents.push_back(nav.AddAgent({2 + i * 1.2f, 0, 2}, params));
      nav.SetUpdateEvery(agents.back(), every);
      ASSERT_TRUE(nav.SetDestination(agents.back(), {118 - i * 3.f, 0, 118}));
    }
    auto allHavePaths = [&] {
      for (auto agent : agents)
        if (!nav.State(agent).hasPath) return false;
      return true;
    };
    int frames = 0;
    while (!allHavePaths() && frames < 240) nav.Update(1.f / 60), ++frames;
    EXPECT_LT(frames, 60) << "every " << every << " frames: every full path came";
    for (int i = 0; i < 60 * 40; ++i) nav.Update(1.f / 60);
    for (int i = 0; i < kAgents; ++i)
      EXPECT_LT(glm::distance(nav.State(agents[i]).position, Vector3(118 - i * 3.f, 0, 118)), 1.f)
          << "every " << every << ", agent " << i;
  }
}

}  // namespace
}  // namespace engine
