// The engine's systems, named once, in the order they run in each phase of the frame. Every engine makes
// all of them when it starts; lookups only find them.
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

namespace engine {

SystemList FrameSystems() {
  SystemList systems;
  // Frame start: the host's messages, then input, then the UI's layout, so that Update sees all three.
  systems.push_back(std::make_unique<HostMessageDelivery>());
  systems.push_back(std::make_unique<InputSystem>());
  systems.push_back(std::make_unique<UiSystem>());
  systems.push_back(std::make_unique<EventSystem>());
  // Fixed steps: the physics step, then the animators that run on it. After Update: the bodies' drawn
  // poses, then the agents' moves, the animators and the tweens.
  systems.push_back(std::make_unique<PhysicsSystem>());
  systems.push_back(std::make_unique<NavigationSystem>());
  systems.push_back(std::make_unique<AnimationSystem>());
  systems.push_back(std::make_unique<TweenSystem>());
  // After LateUpdate and at the frame's end: the picture of the laid-out UI and the world, then the sound.
  systems.push_back(std::make_unique<RenderSystem>());
  systems.push_back(std::make_unique<AudioSystem>());
  return systems;
}

Engine::Engine(EngineConfig config) : Engine(config, FrameSystems) {}

}  // namespace engine
