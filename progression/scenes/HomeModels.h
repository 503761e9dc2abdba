#pragma once
#include <memory>

#include "data/HomeData.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

// The home's low-poly props, made in code: flat-shaded, coloured per face.
namespace Quorvane::Progression::HomeModels {

// A square of posts and rails around a spot of `size` (x, z).
std::shared_ptr<engine::Mesh> Fence(engine::Vector2 size);
// The finished improvement of a kind.
std::shared_ptr<engine::Mesh> Improvement(Data::Home::HomeData::ImprovementType type);
// The den's doorway: a mound of earth with a dark passage through it, the mouth `width` x `height`.
std::shared_ptr<engine::Mesh> PortalArch(float width, float height);
// The den's walls of earth around a floor of `floor` (x, z) with boulders and roots at their foot, and its
// furnishing: straw, logs, bones and mushrooms, all clear of the middle where the spots are.
std::shared_ptr<engine::Mesh> DenInterior(engine::Vector2 floor, float wallHeight);
// A box of the given full size, its top at y = 0 when `topAtOrigin`.
std::shared_ptr<engine::Mesh> Slab(engine::Vector3 size, engine::Color colour, bool topAtOrigin);

std::shared_ptr<engine::Material> PropMaterial();

// A child object drawing `mesh` with the prop material.
engine::GameObject* AddModel(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh);

}  // namespace Quorvane::Progression::HomeModels
