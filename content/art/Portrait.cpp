/*
 * Takes a still picture of a body by hanging a temporary camera on it, rendering once into an
 * offscreen target and copying the pixels into a texture that outlives the camera.
 */
#include "content/art/Portrait.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Quorvane::Art {

std::shared_ptr<engine::Texture> RenderPortrait(engine::Transform* body, int size, std::uint32_t cullingMask,
                                                engine::Vector3 eye, float fieldOfView) {
  if (!body) return nullptr;
  // Scaled bodies (babies) are seen from a matching distance.
  const float scale = body->lossyScale().y > 0 ? body->lossyScale().y : 1;
  engine::GameObject* object = engine::GameObject::Create("PortraitCamera", body);
  object->transform()->SetLocalPosition(eye);
  // The aim point is in world space, so its height is scaled by hand, while the parent's scale
  // already stretches `eye`: a body at scale 0.5 is aimed at 0.275 above its origin.
  object->transform()->LookAt(body->position() + engine::Vector3(0, 0.55f * scale, 0));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetFieldOfView(fieldOfView);
  camera->SetCullingMask(cullingMask);
  auto target = std::make_shared<engine::RenderTexture>(size, size, 24, "Portrait");
  camera->SetTargetTexture(target);
  camera->Render();
  auto picture = std::make_shared<engine::Texture>(size, size, "Portrait");
  picture->ReadPixels(*target, {0, 0, size, size}, 0, 0);
  picture->Apply();
  camera->SetTargetTexture(nullptr);
  camera->SetEnabled(false);  // gone at the frame's end; it must not draw the screen before
  engine::Destroy(object);
  return picture;
}

}  // namespace Quorvane::Art
