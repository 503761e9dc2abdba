#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace Quorvane::Art {

// A picture of an animal taken from its own body in the world: a camera set in front of it at `eye`
// (in the body's space), looking at its head, renders once into a texture of `size` pixels.
std::shared_ptr<engine::Texture> RenderPortrait(engine::Transform* body, int size,
                                                engine::Vector3 eye = {0, 1.0f, 2.2f}, float fieldOfView = 35);

}  // namespace Quorvane::Art
