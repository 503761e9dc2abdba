#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Quorvane::Data::Levels {

// Night for the quest: a thin atmosphere (a night sky with stars, the sun dimmed to a cool moonlight), a dim
// blue ambient light and a dark blue horizon on the water. Chosen so animals, coins and trees still stand
// out from the ground by their colours.
class QuestNoSunlight : public engine::Component {
 public:
  engine::Color noLightAmbientColor{0.22f, 0.27f, 0.42f, 1};
  engine::Color startAmbientColor;
  float noLightAtmosphereThickness = 0.05f;
  float startAtmosphereThickness = 1;
  std::shared_ptr<engine::Material> waterMaterial;
  engine::Color waterColor;
  engine::Color noLightWaterColor{0.04f, 0.07f, 0.16f, 1};

  static constexpr const char* kWaterSurface = "WaterSurface";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool changed_ = false;
};

}  // namespace Quorvane::Data::Levels
