/*
 * Holds one set of look settings for the whole process, which the static accessors read and write
 * in place. The sky is the one part made on demand: it stays null in the stored settings until
 * skybox() is asked for it. Reset replaces the whole set at once.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
// These initial values are also what Reset restores, so a new setting added here is reset without
// further code.
struct Settings {
  Color ambient{0.45f, 0.5f, 0.58f, 1};
  bool fog = false;
  Color fogColor{0.6f, 0.7f, 0.8f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStart = 60, fogEnd = 300;
  std::shared_ptr<Material> sky;
};
// A function-local static is built on the first call, so the settings can be used even while other
// globals are being initialised.
Settings& S() {
  static Settings s;
  return s;
}
}  // namespace

// Makes a new material on each call, so changing one default sky leaves others alone.
std::shared_ptr<Material> RenderSettings::MakeDefaultSky() {
  auto m = std::make_shared<Material>("Skybox", "Default Sky");
  m->SetColor("_SkyTint", {0.5f, 0.5f, 0.5f, 1});
  m->SetColor("_GroundColor", {0.37f, 0.35f, 0.34f, 1});
  m->SetFloat("_AtmosphereThickness", 1);
  m->SetFloat("_Exposure", 1.3f);
  return m;
}

Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { S().ambient = c; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }

// Fills an empty slot, which also happens after SetSkybox is given null or after Reset. The caller
// shares the stored material, so edits to it change the scene's sky.
std::shared_ptr<Material> RenderSettings::skybox() {
  if (!S().sky) S().sky = MakeDefaultSky();
  return S().sky;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) { S().sky = std::move(m); }
void RenderSettings::Reset() { S() = Settings{}; }

}  // namespace engine
