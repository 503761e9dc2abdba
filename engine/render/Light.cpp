/*
 * Finds the scene's sun and the direction its light travels. Sun() searches anew on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Light* Light::Sun() {
  for (Light* l : GameObject::FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled() && l->type() == LightType::Directional) return l;
  return nullptr;
}

Vector3 Light::SunDirection() { return SunDirection(Sun()); }

Vector3 Light::SunDirection(const Light* sun) {
  if (sun) return sun->transform()->forward();
  // Without a sun, light slants downward in this fixed direction, at unit length.
  return glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
}

}  // namespace engine
