#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Quorvane::Data::Levels {

// Night for the quest: a dark sky and ambient light and a black horizon on the water.
class QuestNoSunlight : public engine::Component {
 public:
  engine::Color noLightAmbientColor{0.05f, 0.05f, 0.12f, 1};
  engine::Color startAmbientColor;
  float noLightAtmosphereThickness = 0;
  float startAtmosphereThickness = 1;
  std::shared_ptr<engine::Material> waterMaterial;
  engine::Color waterColor;

  static constexpr const char* kWaterSurface = "WaterSurface";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool changed_ = false;
};

}  // namespace Quorvane::Data::Levels
