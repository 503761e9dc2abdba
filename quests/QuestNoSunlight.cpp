/*
 * Turns the scene to night on enable and restores it on disable: ambient light, sky thickness, the
 * water's horizon colour and the music mood. Each old value is read before it is overwritten. The
 * sky and the water are skipped when they are not there.
 */
#include "quests/QuestNoSunlight.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "shared/MusicMood.h"

namespace Quorvane::Data::Levels {

namespace {
constexpr const char* kThickness = "_AtmosphereThickness";
constexpr const char* kHorizon = "_HorizonColor";

std::shared_ptr<engine::Material> WaterMaterial() {
  engine::GameObject* surface = engine::GameObject::Find(QuestNoSunlight::kWaterSurface);
  auto* renderer = surface ? surface->GetComponent<engine::Renderer>() : nullptr;
  return renderer ? renderer->sharedMaterial() : nullptr;
}
}  // namespace

void QuestNoSunlight::OnEnable() {
  Sound::MusicMood::Request(this, Sound::MusicMood::Mood::Night);
  startAmbientColor = engine::RenderSettings::ambientLight();
  engine::RenderSettings::SetAmbientLight(noLightAmbientColor);
  if (auto sky = engine::RenderSettings::skybox()) {
    startAtmosphereThickness = sky->GetFloat(kThickness);
    sky->SetFloat(kThickness, noLightAtmosphereThickness);
  }
  // Kept until OnDisable, so the same material gets its colour back without a second search for
  // the water surface.
  waterMaterial = WaterMaterial();
  if (waterMaterial) {
    waterColor = waterMaterial->GetColor(kHorizon);
    waterMaterial->SetColor(kHorizon, noLightWaterColor);
  }
  changed_ = true;
}

void QuestNoSunlight::OnDisable() {
  Sound::MusicMood::Withdraw(this);
  // Without a completed OnEnable the saved values are just defaults and must not be written to the
  // scene.
  if (!changed_) return;
  changed_ = false;
  engine::RenderSettings::SetAmbientLight(startAmbientColor);
  if (auto sky = engine::RenderSettings::skybox()) sky->SetFloat(kThickness, startAtmosphereThickness);
  if (waterMaterial) waterMaterial->SetColor(kHorizon, waterColor);
  waterMaterial.reset();
}

}  // namespace Quorvane::Data::Levels
