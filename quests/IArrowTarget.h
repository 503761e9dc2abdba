#pragma once

namespace engine {
class Transform;
}

namespace Quorvane::Data::Levels {

// Something the quest arrow may point at.
class IArrowTarget {
 public:
  virtual ~IArrowTarget() = default;
  virtual engine::Transform* GetTransform() = 0;
  virtual bool IsActive() const = 0;
  // Switching off may be ignored by targets whose activity follows their object.
  virtual void SetIsActive(bool value) = 0;
  // Nearer than this the arrow hides: the player can see the target.
  virtual float DistDrawArrow() const = 0;
};

}  // namespace Quorvane::Data::Levels
