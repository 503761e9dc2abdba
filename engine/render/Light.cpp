#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace engine {

Light* Light::Sun() {
  for (Light* l : GameObject::FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled() && l->type() == LightType::Directional) return l;
  return nullptr;
}

}  // namespace engine
