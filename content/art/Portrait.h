#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace Quorvane::Art {

// A picture of an animal taken from its own body in the world: a camera set in front of it at `eye`
// (in the body's space), looking at its head, renders once into a texture of `size` pixels. Only the layers
// in `cullingMask` are drawn: what stands behind the animal and is not part of the picture stays out.
std::shared_ptr<engine::Texture> RenderPortrait(engine::Transform* body, int size, std::uint32_t cullingMask,
                                                engine::Vector3 eye = {0, 1.0f, 2.2f}, float fieldOfView = 35);

}  // namespace Quorvane::Art
