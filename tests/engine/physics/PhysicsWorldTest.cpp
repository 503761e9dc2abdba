/*
 * Drives PhysicsWorld directly, with no game objects: bodies are made from specs, moved on by
 * explicit Step calls, and then read back as poses, velocities, trigger pairs and query hits. Two
 * kinds of handle are in play: the BodyId returned on creation addresses a body, while the
 * collider ids picked by the tests are what hits, overlaps and trigger pairs report. Steps are
 * 0.02 s throughout, so 50 of them make a second, and the expected positions and times follow from
 * that. Trigger pairs are read after a Step, which is what brings them up to date.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using BodyType = PhysicsWorld::BodyType;

// Takes half extents, so Box({1, 1, 1}) is 2 wide and spans -1 to 1 about its body.
PhysicsWorld::ShapeSpec Box(Vector3 half, std::uint64_t id, int layer = 0, bool trigger = false) {
  PhysicsWorld::ShapeSpec s;
  s.shape.kind = ColliderShape::Kind::Box;
  s.shape.halfExtents = half;
  s.colliderId = id;
  s.layer = layer;
  s.isTrigger = trigger;
  return s;
}

PhysicsWorld::ShapeSpec Sphere(float radius, std::uint64_t id, int layer = 0) {
  PhysicsWorld::ShapeSpec s;
  s.shape.kind = ColliderShape::Kind::Sphere;
  s.shape.radius = radius;
  s.colliderId = id;
  s.layer = layer;
  return s;
}

// Makes a body of one shape and copies the shape's layer to the body, so the two cannot disagree.
// Gravity is on unless turned off, which matters for a kinematic body that is later made dynamic.
PhysicsWorld::BodyId AddBody(PhysicsWorld& world, BodyType type, Vector3 at, PhysicsWorld::ShapeSpec shape,
                             bool gravity = true) {
  PhysicsWorld::BodySpec desc;
  desc.type = type;
  desc.pose.position = at;
  desc.layer = shape.layer;
  desc.useGravity = gravity;
  desc.shapes = {shape};
  return world.CreateBody(desc);
}

// The height field as a static ground at the origin's corner (a field of 20 x 20 spans -10..10).
void AddGround(PhysicsWorld& world, const HeightField& field, std::uint64_t id) {
  PhysicsWorld::ShapeSpec ground;
  ground.shape.kind = ColliderShape::Kind::HeightField;
  ground.shape.heightField = &field;
  ground.colliderId = id;
  AddBody(world, BodyType::Static, {-10, 0, -10}, ground);
}

TEST(PhysicsWorld, impulse_changes_velocity_by_impulse_over_mass_and_moves_the_body) {
  PhysicsWorld world;
  auto body = AddBody(world, BodyType::Dynamic, {0, 0, 0}, Sphere(0.5f, 1), false);
  world.SetMass(body, 2);
  // 4 over a mass of 2 gives 2 m/s, and 50 steps make one second, so the body ends near x = 2.
  world.AddForce(body, {4, 0, 0}, ForceMode::Impulse);
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_NEAR(world.Velocity(body).x, 2.f, 0.05f);
  EXPECT_NEAR(world.GetPose(body).position.x, 2.f, 0.1f);
}

TEST(PhysicsWorld, dynamic_body_comes_to_rest_on_height_field) {
  PhysicsWorld world;
  HeightField field = HeightField::Flat(20, 20, 11, 1.5f);
  AddGround(world, field, 7);
  auto ball = AddBody(world, BodyType::Dynamic, {0, 5, 0}, Sphere(0.5f, 1));
  for (int i = 0; i < 150; ++i) world.Step(0.02f);
  // The ground's height of 1.5 plus the radius of 0.5. The drop of 3 m takes about 0.8 s of the 3
  // s stepped, leaving time to settle.
  EXPECT_NEAR(world.GetPose(ball).position.y, 2.0f, 0.1f);
  // Cast at x = z = 3, well away from the ball resting at the middle, so that the ground is the
  // first thing below.
  auto hit = world.Raycast({3, 10, 3}, {0, -1, 0}, 100, PhysicsWorld::kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->colliderId, 7u);
  EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);
}

// An animal standing about asks its body for no velocity every step; a body held so on the ground sleeps,
// and one still falling is held and goes on falling as before.
TEST(PhysicsWorld, a_body_held_still_on_the_ground_falls_asleep_and_wakes_when_asked_to_move) {
  PhysicsWorld world;
  AddBody(world, BodyType::Static, {0, 0, 0}, Box({10, 0.5f, 10}, 1));
  auto resting = AddBody(world, BodyType::Dynamic, {0, 1, 0}, Sphere(0.5f, 2));
  auto falling = AddBody(world, BodyType::Dynamic, {5, 30, 0}, Sphere(0.5f, 3));
  auto holdBoth = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      // Set before each Step, so a body without support keeps just the speed that gravity adds
      // within that one step.
      world.SetVelocity(resting, Vector3(0));
      world.SetVelocity(falling, Vector3(0));
      world.Step(0.02f);
    }
  };
  holdBoth(200);
  EXPECT_TRUE(world.IsSleeping(resting));
  EXPECT_NEAR(world.GetPose(resting).position.y, 1.f, 0.01f);
  // A low speed alone must not put a body to sleep, or an animal held in mid-air would hang there.
  EXPECT_FALSE(world.IsSleeping(falling));
  // One step of gravity adds about 0.2 m/s, or 4 mm of fall. Over 200 steps that is nearly 0.8 m,
  // from 30 to about 29.2.
  EXPECT_LT(world.GetPose(falling).position.y, 29.5f) << "held at each step, it still sinks a little every step";

  world.SetVelocity(resting, {1, 0, 0});
  world.Step(0.02f);
  EXPECT_FALSE(world.IsSleeping(resting));
  // With the step above this makes one second at 1 m/s. The bound of 0.5 leaves room for what
  // contact with the ground takes away.
  for (int i = 0; i < 49; ++i) world.Step(0.02f);
  EXPECT_GT(world.GetPose(resting).position.x, 0.5f) << "asked to move, it moves";
}

// A ground box on layer 8 below a trigger volume on layer 4, both in the ray's path.
struct RayScene {
  PhysicsWorld world;
  RayScene() {
    // The ground's top is at y = 0.5, and the trigger spans 2 to 4 above it.
    AddBody(world, BodyType::Static, {0, 0, 0}, Box({5, 0.5f, 5}, 1, 8));
    AddBody(world, BodyType::Static, {0, 3, 0}, Box({1, 1, 1}, 2, 4, true));
  }
  // Returns 0 for a miss, so no shape in the scene may have the id 0.
  std::uint64_t Hit(std::uint32_t mask, bool triggers) {
    auto hit = world.Raycast({0, 10, 0}, {0, -1, 0}, 50, mask, triggers);
    return hit ? hit->colliderId : 0;
  }
};

TEST(PhysicsWorld, raycast_honours_layer_mask_and_trigger_flag) {
  RayScene scene;
  struct Case {
    std::uint32_t mask;
    bool triggers;
    std::uint64_t expected;
  } cases[] = {
      {PhysicsWorld::kAllLayers, true, 2},   // the trigger lies first on the ray
      {PhysicsWorld::kAllLayers, false, 1},  // triggers skipped: the ground
      {1u << 8, true, 1},                    // the trigger's layer is outside the mask
      {1u << 4, false, 0},                   // only the trigger's layer, but triggers skipped
      {1u << 4, true, 2},
      {1u << 3, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scene.Hit(c.mask, c.triggers), c.expected) << "mask " << c.mask << " triggers " << c.triggers;
  auto hit = scene.world.Raycast({0, 10, 0}, {0, -1, 0}, 50, PhysicsWorld::kAllLayers, false);
  ASSERT_TRUE(hit);
  // From y = 10 down to the ground's top at 0.5. The next ray, 9.4 long, ends just short of it.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_FALSE(scene.world.Raycast({0, 10, 0}, {0, -1, 0}, 9.4f, PhysicsWorld::kAllLayers, false));
  // A direction of zero length gives no hit, even with all layers and triggers let in.
  EXPECT_FALSE(scene.world.Raycast({0, 10, 0}, {0, 0, 0}, 50, PhysicsWorld::kAllLayers, true));
  auto all = scene.world.RaycastAll({0, 10, 0}, {0, -1, 0}, 50, PhysicsWorld::kAllLayers, true);
  ASSERT_EQ(all.size(), 2u);
  // Hits come nearest first: the trigger's top at distance 6, then the ground at 9.5. The ids run
  // the other way, so an order by id would fail here.
  EXPECT_EQ(all[0].colliderId, 2u);
  EXPECT_EQ(all[1].colliderId, 1u);
}

TEST(PhysicsWorld, overlap_sphere_finds_shapes_on_masked_layers) {
  RayScene scene;
  // This sphere spans 0.4 to 1.6 in y and touches only the ground. The one at 1.8 spans 1.3 to 2.3
  // and touches only the trigger.
  EXPECT_EQ(scene.world.OverlapSphere({0, 1, 0}, 0.6f, PhysicsWorld::kAllLayers, true),
            (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(scene.world.OverlapSphere({0, 1.8f, 0}, 0.5f, PhysicsWorld::kAllLayers, true),
            (std::vector<std::uint64_t>{2}));
  EXPECT_TRUE(scene.world.OverlapSphere({0, 1.8f, 0}, 0.5f, PhysicsWorld::kAllLayers, false).empty());
  EXPECT_TRUE(scene.world.OverlapSphere({0, 1, 0}, 0.6f, 1u << 4, true).empty());
  EXPECT_TRUE(scene.world.OverlapSphere({0, 8, 0}, 1, PhysicsWorld::kAllLayers, true).empty());
}

TEST(PhysicsWorld, trigger_pair_exists_only_while_a_body_overlaps_the_volume) {
  PhysicsWorld world;
  AddBody(world, BodyType::Static, {0, 0, 0}, Box({1, 1, 1}, 10, 0, true));
  auto ball = AddBody(world, BodyType::Dynamic, {-4, 0, 0}, Sphere(0.5f, 20), false);
  world.SetVelocity(ball, {4, 0, 0});
  std::vector<bool> inside;
  // The ball touches the volume from x = -1.5 to 1.5, that is from about 0.63 s to 1.38 s of the 2
  // s stepped.
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    bool paired = world.TriggerPairs() == std::vector<std::pair<std::uint64_t, std::uint64_t>>{{10, 20}};
    EXPECT_TRUE(paired || world.TriggerPairs().empty());
    // Only changes are kept, so the list shows one unbroken overlap. A pair that flickered would
    // add entries.
    if (inside.empty() || inside.back() != paired) inside.push_back(paired);
  }
  EXPECT_EQ(inside, (std::vector<bool>{false, true, false}));
  EXPECT_NEAR(world.Velocity(ball).x, 4.f, 1e-3f) << "a trigger volume must not push";
}

TEST(PhysicsWorld, static_trigger_ignores_static_solids_and_ignored_layers) {
  PhysicsWorld world;
  AddBody(world, BodyType::Static, {0, 0, 0}, Box({1, 1, 1}, 10, 0, true));
  AddBody(world, BodyType::Static, {0, 0, 0}, Box({1, 1, 1}, 11, 0));
  auto kinematic = AddBody(world, BodyType::Kinematic, {0, 0, 0}, Sphere(0.5f, 12, 3));
  world.Step(0.02f);
  // The static solid 11 fills the same space as the trigger, yet makes no pair with it. The
  // kinematic sphere does.
  EXPECT_EQ(world.TriggerPairs(), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{10, 12}}));
  world.IgnoreLayerCollision(0, 3);
  world.Step(0.02f);
  EXPECT_TRUE(world.TriggerPairs().empty());
  // Collision between the layers is turned on again before the move, so that the missing pair
  // below is due to distance and not to the ignored layers.
  world.IgnoreLayerCollision(0, 3, false);
  world.MoveTo(kinematic, {{5, 0, 0}, math::Identity()});
  world.Step(0.02f);
  EXPECT_TRUE(world.TriggerPairs().empty());
}

// A trigger on a body at rest (a carcass on the ground) is not measured again each step, yet its pairs must
// hold while it rests and change as soon as something moves into it, appears in it, or it is moved away.
TEST(PhysicsWorld, a_resting_trigger_keeps_its_pairs_and_notices_what_moves_or_appears) {
  using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
  PhysicsWorld world;
  HeightField field = HeightField::Flat(20, 20, 11, 1.5f);
  AddGround(world, field, 7);
  auto carcass = AddBody(world, BodyType::Kinematic, {0, 1.5f, 0}, Box({1, 1, 1}, 30, 0, true));
  for (int i = 0; i < 20; ++i) {
    world.Step(0.02f);
    // The box reaches down to 0.5, into the ground at 1.5. On a kinematic body a trigger does pair
    // with static ground, unlike a static trigger. The smaller id stands first in a pair,
    // whichever of the two is the trigger.
    ASSERT_EQ(world.TriggerPairs(), (Pairs{{7, 30}})) << "step " << i;
  }
  auto ball = AddBody(world, BodyType::Dynamic, {-5, 2, 0}, Sphere(0.5f, 40), false);
  world.SetVelocity(ball, {5, 0, 0});
  std::vector<bool> inside;
  // The ball overlaps the box from x = -1.5 to 1.5, about 0.7 s to 1.3 s, and by the end is at x =
  // 5, clear of the checks that follow.
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    const bool paired = world.TriggerPairs() == Pairs{{7, 30}, {30, 40}};
    ASSERT_TRUE(paired || (world.TriggerPairs() == Pairs{{7, 30}})) << "step " << i;
    if (inside.empty() || inside.back() != paired) inside.push_back(paired);
  }
  EXPECT_EQ(inside, (std::vector<bool>{false, true, false}));
  // Nothing moves here, so the new body's appearance alone must make the resting trigger be
  // measured again.
  AddBody(world, BodyType::Static, {0.5f, 2, 0}, Box({0.2f, 0.2f, 0.2f}, 50));
  world.Step(0.02f);
  EXPECT_EQ(world.TriggerPairs(), (Pairs{{7, 30}, {30, 50}})) << "a solid placed inside the resting trigger";
  // At y = 8 the box spans 7 to 9, above both the ground and the small solid, so both pairs must
  // go in one step.
  world.MoveTo(carcass, {{0, 8, 0}, math::Identity()});
  world.Step(0.02f);
  EXPECT_TRUE(world.TriggerPairs().empty()) << "lifted off the ground";
}

TEST(PhysicsWorld, kinematic_body_follows_moves_and_ignores_forces) {
  PhysicsWorld world;
  auto body = AddBody(world, BodyType::Kinematic, {0, 0, 0}, Sphere(0.5f, 1));
  world.AddForce(body, {100, 0, 0}, ForceMode::Impulse);
  world.MoveTo(body, {{1, 2, 3}, math::Identity()});
  world.Step(0.02f);
  EXPECT_NEAR(glm::distance(world.GetPose(body).position, Vector3(1, 2, 3)), 0.f, 1e-4f);
  world.SetType(body, BodyType::Dynamic);
  world.Step(0.02f);
  EXPECT_LT(world.GetPose(body).position.y, 2.f) << "released body falls from where it was moved";
  // Moving 1 m in x within a 0.02 s step amounts to 50 m/s. Had that speed stayed, this first
  // dynamic step would have carried the body on to about x = 2.
  EXPECT_NEAR(world.GetPose(body).position.x, 1.f, 1e-4f) << "the kinematic move leaves no velocity behind";
}

// A kinematic body left standing is no longer refreshed each step; it must still hold up what lands on it,
// wake when moved, and be found where it went by triggers and rays.
TEST(PhysicsWorld, a_kinematic_body_left_standing_still_holds_and_is_found_where_it_is_moved) {
  PhysicsWorld world;
  auto platform = AddBody(world, BodyType::Kinematic, {0, 0, 0}, Box({2, 0.5f, 2}, 1));
  // Lets the platform stand for some steps before the ball exists, so the ball lands on a body
  // that is no longer refreshed.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  auto ball = AddBody(world, BodyType::Dynamic, {0, 3, 0}, Sphere(0.5f, 2));
  for (int i = 0; i < 150; ++i) world.Step(0.02f);
  EXPECT_NEAR(world.GetPose(ball).position.y, 1.f, 0.1f) << "rests on the still platform";
  AddBody(world, BodyType::Static, {20, 0, 0}, Box({1, 1, 1}, 3, 0, true));
  world.MoveTo(platform, {{20, 0, 0}, math::Identity()});
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(world.TriggerPairs(), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 3}}));
  // Triggers are skipped, so the ray passes through volume 3, whose top is higher, and must find
  // the platform itself at its new place.
  auto hit = world.Raycast({20, 5, 0}, {0, -1, 0}, 10, ~0u, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->colliderId, 1u);
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  // Twelve steps after the move, 0.24 s, free fall covers nearly 0.3 m, from 1 to about 0.7.
  EXPECT_LT(world.GetPose(ball).position.y, 0.9f) << "the ball falls once its platform has gone";
}

TEST(PhysicsWorld, fixed_joint_keeps_connected_bodies_together) {
  PhysicsWorld world;
  auto anchor = AddBody(world, BodyType::Kinematic, {0, 5, 0}, Sphere(0.2f, 1));
  auto hanging = AddBody(world, BodyType::Dynamic, {0, 4, 0}, Sphere(0.2f, 2));
  PhysicsWorld::JointSpec joint;
  joint.body = hanging;
  joint.connectedBody = anchor;
  auto id = world.CreateJoint(joint);
  // An id of 0 would mean that no joint was made.
  ASSERT_NE(id, 0u);
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  EXPECT_NEAR(world.GetPose(hanging).position.y, 4.f, 0.05f);
  world.DestroyBody(anchor);
  // At this level a joint ends with its connected body and does not hold on to the world instead,
  // as the FixedJoint component does. The body then falls almost 0.8 m in the 0.4 s that follow.
  EXPECT_FALSE(world.JointActive(id));
  for (int i = 0; i < 20; ++i) world.Step(0.02f);
  EXPECT_LT(world.GetPose(hanging).position.y, 3.5f);
}

}  // namespace
}  // namespace engine
