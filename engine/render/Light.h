#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point };

// A light. The windowed back end lights the world with the first enabled directional light (shining along
// its transform's +Z) plus the ambient colour of RenderSettings.
class Light : public Component {
 public:
  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }

  // The first enabled directional light on an active object, or none.
  static Light* Sun();
  // Where sunlight travels: the sun's +Z, or the default sun's direction when the scene has none.
  static Vector3 SunDirection();
  // The same for a sun already found (Sun() walks every object of the scene).
  static Vector3 SunDirection(const Light* sun);

 private:
  LightType type_ = LightType::Directional;
  Color color_ = {1, 0.96f, 0.88f, 1};
  float intensity_ = 1;
  float range_ = 10;
};

}  // namespace engine
