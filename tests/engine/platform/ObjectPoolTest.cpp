/*
 * Checks the life of pooled game objects. Acquire takes a template name and a pose and either
 * revives a free instance of that template or makes a new one; Release deactivates an instance and
 * keeps it for the next request. The fixture gives each test its own engine, two registered
 * templates and a pool living on a game object. Where objects are destroyed, the tests step the
 * engine before looking at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/ObjectPool.h"

namespace engine {
namespace {

// Resets itself on every activation, as pooled game objects must, and counts frames in a routine.
struct PooledBot : Component {
  int enables = 0;
  int ticks = 0;
  // Starts at a position that no test asks for, so an activation that failed to record anything
  // would show.
  Vector3 positionWhenEnabled{-1};
  void OnEnable() override {
    ++enables;
    // Captures the position at the moment of activation, which reveals whether the pool placed the
    // object before or after switching it on.
    positionWhenEnabled = transform()->position();
    StartCoroutine(Tick());
  }
  // Never finishes by itself; it stops only when the object is deactivated or destroyed, which
  // makes the tick count a sign of life.
  Routine Tick() {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Templates::Register("PoolTestBot", [](GameObject& root) { root.AddComponent<PooledBot>(); });
    Templates::Register("PoolTestFood", [](GameObject&) {});
    pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
  }
  // Constructed before SetUp runs, so an engine exists by the time the pool object is created.
  Engine engine;
  // Not owned here: the component belongs to its game object and goes when that is destroyed.
  ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, ReleasedInstanceIsDeactivatedThenReusedAtTheNewPose) {
  Quaternion turned = math::Euler(0, 90, 0);
  GameObject* bot = pool->Acquire("PoolTestBot", Vector3(1, 2, 3), turned);
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->name(), "PoolTestBot");
  EXPECT_TRUE(bot->activeInHierarchy());
  EXPECT_EQ(bot->transform()->position(), Vector3(1, 2, 3));
  // Rotations are compared by the angle between them, because floating-point quaternions seldom
  // match exactly.
  EXPECT_LT(math::Angle(bot->transform()->rotation(), turned), 0.01f);

  engine.StepFrames(3);
  auto* component = bot->GetComponent<PooledBot>();
  int ticksBeforeRelease = component->ticks;
  pool->Release(bot);
  EXPECT_FALSE(bot->activeSelf());
  engine.StepFrames(3);
  EXPECT_EQ(component->ticks, ticksBeforeRelease);  // its routines stopped with it

  GameObject* again = pool->Acquire("PoolTestBot", Vector3(7, 0, 7), math::Identity());
  EXPECT_EQ(again, bot);
  EXPECT_TRUE(again->activeInHierarchy());
  // One activation per Acquire makes two. The recorded position is the new one, so the pose has to
  // be set before the object is activated; otherwise OnEnable would still see (1, 2, 3).
  EXPECT_EQ(component->enables, 2);
  EXPECT_EQ(component->positionWhenEnabled, Vector3(7, 0, 7));
  EXPECT_LT(math::Angle(again->transform()->rotation(), math::Identity()), 0.01f);
  EXPECT_EQ(pool->InstanceCount("PoolTestBot"), 1u);
}

TEST_F(ObjectPoolTest, MakesNewInstancesOnlyWhenNoneOfThatTemplateIsFree) {
  std::vector<GameObject*> bots;
  for (int i = 0; i < 3; ++i) bots.push_back(pool->Acquire("PoolTestBot", Vector3(0), math::Identity()));
  EXPECT_NE(bots[0], bots[1]);
  EXPECT_NE(bots[1], bots[2]);
  EXPECT_EQ(pool->InstanceCount("PoolTestBot"), 3u);

  for (GameObject* bot : bots) pool->Release(bot);
  EXPECT_EQ(pool->FreeCount("PoolTestBot"), 3u);
  GameObject* food = pool->Acquire("PoolTestFood", Vector3(0), math::Identity());
  for (GameObject* bot : bots) EXPECT_NE(food, bot);  // a free bot never stands in for food

  // The three free bots cover these three requests, so the total stays at 3 and none is left free.
  // The food acquired in between counts toward its own template.
  for (int i = 0; i < 3; ++i) pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  EXPECT_EQ(pool->InstanceCount("PoolTestBot"), 3u);
  EXPECT_EQ(pool->FreeCount("PoolTestBot"), 0u);
}

TEST_F(ObjectPoolTest, ReleasingTwiceKeepsTheInstanceOnce) {
  GameObject* bot = pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  pool->Release(bot);
  // If the second release added the bot to the free list again, the two requests below would both
  // receive it.
  pool->Release(bot);
  EXPECT_EQ(pool->FreeCount("PoolTestBot"), 1u);
  GameObject* first = pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  GameObject* second = pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  EXPECT_EQ(first, bot);
  EXPECT_NE(second, bot);  // handed out once, not to two owners
}

TEST_F(ObjectPoolTest, DestroyedInstancesAreNeverHandedOut) {
  GameObject* freeOne = pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  GameObject* inUse = pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  pool->Release(freeOne);
  // One instance is destroyed while free and the other while in use. The pool is not told of
  // either, yet both must vanish from its counts once the engine has stepped.
  Destroy(freeOne);
  Destroy(inUse);
  engine.Step();
  EXPECT_EQ(pool->FreeCount("PoolTestBot"), 0u);
  EXPECT_EQ(pool->InstanceCount("PoolTestBot"), 0u);

  GameObject* fresh = pool->Acquire("PoolTestBot", Vector3(0), math::Identity());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeInHierarchy());
  EXPECT_EQ(pool->InstanceCount("PoolTestBot"), 1u);
  pool->Release(fresh);
  // The pool goes on working normally after the loss: the replacement is released and reused like
  // any other instance.
  EXPECT_EQ(pool->Acquire("PoolTestBot", Vector3(0), math::Identity()), fresh);
}

TEST_F(ObjectPoolTest, UnknownTemplateThrowsAndForeignObjectsAreNotKept) {
  EXPECT_THROW(pool->Acquire("NoSuchTemplate", Vector3(0), math::Identity()), std::out_of_range);
  // A quest's own animal, carried in the player's mouth when it is given back.
  GameObject* carrier = GameObject::Create("Carrier");
  GameObject* stranger = GameObject::Create("Stranger", carrier->transform());
  // A Ref turns false once its object is destroyed, so it can be tested after the step, when the
  // raw pointer must no longer be used.
  Ref<GameObject> handle(stranger);
  Log::Capture log;
  // An object the pool did not make is destroyed instead of stored, and it leaves its carrier's
  // children as well. The log line names it.
  pool->Release(stranger);
  engine.Step();
  EXPECT_FALSE(handle) << "nothing would ever hand it out again: it must not pile up";
  EXPECT_EQ(carrier->transform()->childCount(), 0);
  EXPECT_TRUE(log.Contains("Stranger was not made by the pool"));
  EXPECT_EQ(pool->FreeCount("Stranger"), 0u);
  // Releasing null is accepted and must simply return.
  pool->Release(nullptr);
}

TEST_F(ObjectPoolTest, ReleasedCarriedInstanceLeavesItsCarrier) {
  GameObject* carrier = GameObject::Create("Player");
  GameObject* carcass = pool->Acquire("PoolTestBot", Vector3(1, 0, 0), math::Identity());
  carcass->transform()->SetParent(carrier->transform());
  pool->Release(carcass);
  // Release detaches the instance from its parent. Were it still a child, destroying the carrier
  // would take the carcass along and the pool could not hand it out again.
  EXPECT_EQ(carcass->transform()->parent(), nullptr);
  Destroy(carrier);
  engine.Step();
  EXPECT_EQ(pool->Acquire("PoolTestBot", Vector3(0), math::Identity()), carcass);
}

TEST_F(ObjectPoolTest, InstanceIsThePoolOfTheRunningScene) {
  EXPECT_EQ(ObjectPool::Instance(), pool);
  Destroy(pool->gameObject());
  // After this step the fixture's pool pointer is stale, so the rest of the test uses only
  // Instance and the new pool. A later pool takes the place left empty.
  engine.Step();
  EXPECT_EQ(ObjectPool::Instance(), nullptr);
  ObjectPool* next = GameObject::Create("Pool")->AddComponent<ObjectPool>();
  EXPECT_EQ(ObjectPool::Instance(), next);
}

}  // namespace
}  // namespace engine
