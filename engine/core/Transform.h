#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent. Every GameObject has exactly one,
// created with it. World values are computed from the parent chain when asked; the world matrix is kept
// until the object or one above it moves (see worldStamp).
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Moved();
  }
  Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = math::Euler(e);
    Moved();
  }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * math::Forward; }
  Vector3 right() const { return rotation() * math::Right; }
  Vector3 up() const { return rotation() * math::Up; }
  void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

  // Kept from one call to the next until this object or one above it moves or is reparented.
  const Matrix4& localToWorldMatrix() const;
  // Changes whenever this object or one above it is moved or reparented: while it stays the same, what was
  // worked out from this object's place in the world still holds.
  std::uint64_t worldStamp() const {
    localToWorldMatrix();
    return worldStamp_;
  }

  // Where the object is drawn. A body moved by physics steps is drawn between its last two steps' poses
  // (the physics sets that each frame), and so is everything below it; everything else is drawn where it
  // is. Only drawing and cameras read these: game logic keeps to position() and rotation().
  Matrix4 drawnLocalToWorldMatrix() const;
  Vector3 drawnPosition() const;
  Quaternion drawnRotation() const;
  // For the physics: draws this object at a world pose of its own this frame, until cleared.
  void SetDrawnPose(const Vector3& worldPosition, const Quaternion& worldRotation);
  void ClearDrawnPose() { hasDrawnPose_ = false; }
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const Vector3& delta, bool worldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vector3& target, const Vector3& up = math::Up);

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  // Finds a descendant by a "/"-separated path of names, e.g. "Panel/Button".
  Transform* Find(std::string_view path) const;
  void DetachChildren();

 private:
  friend class GameObject;
  friend class Engine;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // Marks the world matrix of this object and everything below it as stale. A stale object's descendants
  // are all stale (one is worked out only after its parent), so the marking stops at one already stale.
  void Moved() {
    if (!worldStale_) MarkStale();
  }
  void MarkStale();
  mutable Matrix4 world_{1};
  mutable std::uint64_t worldStamp_ = 0;
  mutable bool worldStale_ = true;
  // The nearest of this object and its ancestors that is drawn at a pose of its own, if any.
  const Transform* DrawnAnchor() const;
  bool hasDrawnPose_ = false;
  Matrix4 drawnOffset_{1};  // world-space move from the object's pose to its drawn pose
  Quaternion drawnTurn_{1, 0, 0, 0};
};

}  // namespace engine
