#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential };

// Scene-wide look: ambient light, fog and the sky. The sky is a "Skybox" material whose
// "_AtmosphereThickness" darkens (toward 0) or thickens the sky; the back end reads it every frame.
class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static FogMode fogMode();
  static void SetFogMode(FogMode m);
  static float fogDensity();
  static void SetFogDensity(float d);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
  // Never null: a default day sky is made on first use.
  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> m);
  // Back to the defaults (a fresh world).
  static void Reset();
  static std::shared_ptr<Material> MakeDefaultSky();
};

}  // namespace engine
