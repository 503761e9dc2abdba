#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;

// Holds the Rigidbody on its object to another body (or to the world without one). The joint is made at
// the next physics step after it is enabled or any of its settings change, from the bodies' poses at that
// moment: both anchors are made to meet and the present relative turn is kept. When the connected body
// goes, the joint is made again against the world, holding the body where it is.
class Joint : public Component {
 public:
  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  // In the local space of this object's body.
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  // In the connected body's local space (world space without one). With the automatic anchor on, it is
  // worked out when the joint is made so that the two anchors coincide, and reads back that value.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);

  enum class Kind { Fixed, Hinge };
  virtual Kind kind() const = 0;
  virtual Vector3 hingeAxis() const { return {1, 0, 0}; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void SettingsChanged();

 private:
  friend class PhysicsSystem;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{0};
  Vector3 connectedAnchor_{0};
  bool autoConfigureConnectedAnchor_ = true;
};

// Welds two bodies together.
class FixedJoint : public Joint {
 public:
  Kind kind() const override { return Kind::Fixed; }
};

// Lets the bodies turn about one axis through the anchor.
class HingeJoint : public Joint {
 public:
  Kind kind() const override { return Kind::Hinge; }
  Vector3 axis() const { return axis_; }
  void SetAxis(const Vector3& axis) {
    axis_ = axis;
    SettingsChanged();
  }
  Vector3 hingeAxis() const override { return axis_; }

 private:
  Vector3 axis_{1, 0, 0};
};

}  // namespace engine
