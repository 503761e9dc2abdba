#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/HostMessageDelivery.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

template <char Name>
struct Phases : EngineSystem {
  void Say(const char* phase) { calls.push_back(std::string(1, Name) + "." + phase); }
  void FrameStart() override { Say("FrameStart"); }
  void FixedStep(float) override { Say("FixedStep"); }
  void AfterUpdate(float) override { Say("AfterUpdate"); }
  void AfterLateUpdate() override { Say("AfterLateUpdate"); }
  void Render() override { Say("Render"); }
  void EndFrame() override { Say("EndFrame"); }
};
using A = Phases<'A'>;
using B = Phases<'B'>;
using Unlisted = Phases<'U'>;

SystemList TwoSystems() {
  SystemList list;
  list.push_back(std::make_unique<A>());
  list.push_back(std::make_unique<B>());
  return list;
}

TEST(EngineSystems, EachPhaseRunsTheListedSystemsInListOrderWhateverTheLookupOrder) {
  calls.clear();
  Engine engine({}, TwoSystems);
  engine.System<B>();  // looked up first: runs second all the same
  engine.System<A>();
  engine.Step(0.02f);  // exactly one fixed step
  const std::vector<std::string> expected = {"A.FrameStart",  "B.FrameStart",  "A.FixedStep",       "B.FixedStep",
                                             "A.AfterUpdate", "B.AfterUpdate", "A.AfterLateUpdate", "B.AfterLateUpdate",
                                             "A.Render",      "B.Render",      "A.EndFrame",        "B.EndFrame"};
  EXPECT_EQ(calls, expected);
}

TEST(EngineSystems, ALookupNeverCreatesASystem) {
  Engine engine({}, TwoSystems);
  EXPECT_EQ(engine.FindSystem<Unlisted>(), nullptr);
  EXPECT_THROW(engine.System<Unlisted>(), std::logic_error);
  EXPECT_EQ(engine.Systems().size(), 2u);
}

TEST(EngineSystems, TwoSystemsOfOneTypeAreRefused) {
  auto twice = [] {
    SystemList list;
    list.push_back(std::make_unique<A>());
    list.push_back(std::make_unique<A>());
    return list;
  };
  EXPECT_THROW(Engine({}, twice), std::logic_error);
}

// The engine's own list holds every system from the start, in the order the frame needs: the host's
// messages and input before the UI's layout at frame start; the physics step before the animators on it;
// the bodies' drawn poses, the agents, the animators and the tweens in that order after Update; the UI laid
// out before the picture is drawn.
TEST(EngineSystems, TheEnginesOwnSystemsRunInTheirDeclaredFrameOrder) {
  Engine engine;
  std::vector<std::type_index> order;
  for (EngineSystem* s : engine.Systems()) order.emplace_back(typeid(*s));
  auto position = [&](std::type_index type) {
    auto it = std::find(order.begin(), order.end(), type);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
  };
  const std::vector<std::pair<std::type_index, std::type_index>> before = {
      {typeid(HostMessageDelivery), typeid(InputSystem)},
      {typeid(InputSystem), typeid(UiSystem)},
      {typeid(UiSystem), typeid(EventSystem)},
      {typeid(PhysicsSystem), typeid(NavigationSystem)},
      {typeid(NavigationSystem), typeid(AnimationSystem)},
      {typeid(AnimationSystem), typeid(TweenSystem)},
      {typeid(UiSystem), typeid(RenderSystem)},
      {typeid(RenderSystem), typeid(AudioSystem)},
  };
  for (const auto& [first, second] : before) {
    SCOPED_TRACE(std::string(first.name()) + " before " + second.name());
    ASSERT_GE(position(first), 0);
    ASSERT_GE(position(second), 0);
    EXPECT_LT(position(first), position(second));
  }
  EXPECT_EQ(order.size(), 10u);
}

}  // namespace
