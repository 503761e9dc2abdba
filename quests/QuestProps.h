#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {

// Small pieces the quest templates are made of: coloured low-poly shapes, triggers and animals.
namespace QuestProps {

inline constexpr int kTriggerLayer = 2;  // not hit by the animals' ground probes
inline constexpr int kAnimalLayer = 9;

std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, const engine::Vector3& size, const engine::Color& c);
std::shared_ptr<engine::Mesh> ConeMesh(const std::string& name, float radius, float height, const engine::Color& c);
std::shared_ptr<engine::Mesh> SphereMesh(const std::string& name, float radius, const engine::Color& c);
// A pole `height` tall with a cloth flying from its top, in `cloth` colour.
std::shared_ptr<engine::Mesh> FlagMesh(const std::string& name, float height, const engine::Color& cloth);
// An old oak: a thick, forked trunk under a broad crown of leaves.
std::shared_ptr<engine::Mesh> OakMesh();
// One paw print: a pad and four toes pressed into the ground.
std::shared_ptr<engine::Mesh> PawPrintMesh();
// An arrow pointing along +Z: a shaft and a head.
std::shared_ptr<engine::Mesh> ArrowMesh(const engine::Color& c);
// A child object of `parent` drawing the mesh with a material of its own (so it can be recoloured).
engine::GameObject* Visual(engine::Transform* parent, const std::shared_ptr<engine::Mesh>& mesh,
                           const engine::Vector3& localPosition = engine::Vector3(0));
// An object at world position `at` (on the ground of the world) below `parent`, with a sphere trigger.
engine::GameObject* TriggerAt(engine::Transform* parent, const std::string& name, float x, float z, float radius);
// The ground height of the game world at (x, z).
float Ground(float x, float z);
// An animal that walks by the animal controller and plans by navigation (contestants, companions).
engine::GameObject* AnimalActor(engine::Transform* parent, const std::string& name, const std::string& species, float x,
                                float z);

}  // namespace QuestProps
}  // namespace Quorvane::Data::Levels
