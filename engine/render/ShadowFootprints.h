#pragma once
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

// Where the sun's shadows of one frame's casters may fall: each caster's bounds swept along the light, as
// far as the light goes. A renderer looks its shadow map up only on what lies in one of them; the rest of
// the world (most of the ground) is lit without the look-up.
class ShadowFootprints {
 public:
  void Clear() { footprints_.clear(); }
  // A caster's bounds and the light on it (where the light travels; need not be of unit length).
  void Add(const Bounds& caster, const Vector3& light) {
    footprints_.push_back({caster.center, caster.extents, light});
  }
  bool empty() const { return footprints_.empty(); }
  // Whether some caster's shadow may fall on part of `box`.
  bool Touch(const Bounds& box) const;
  // The footprints that touch `box`, into `near` (fewer to test the parts of `box` against).
  void Near(const Bounds& box, ShadowFootprints& near) const;

 private:
  struct Footprint {
    Vector3 centre, half, light;
  };
  static bool Touches(const Footprint& footprint, const Bounds& box);
  std::vector<Footprint> footprints_;
};

}  // namespace engine
