/*
 * Converts between local and world space by walking the parent chain, storing only local values.
 * World position, rotation and scale are computed at each call, while the world matrix is cached:
 * setters call Moved, which marks the subtree stale, and the next reader rebuilds it from the
 * parent's matrix. A separate drawn pose is laid over the real one as a world-space offset,
 * leaving the stored values untouched.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up over repeated turns.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  Moved();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated parent
// with uneven scale.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::MarkStale() {
  worldStale_ = true;
  for (Transform* child : children_) child->Moved();
}

// Translation x rotation x scale, written out: the rotation's columns scaled, the position as the last
// column (the same numbers as multiplying the three matrices, at a fraction of the work). The visibility
// test asks for every renderer's matrix every frame, and most of the world stands still: the matrix is
// worked out again only once something moved it.
const Matrix4& Transform::localToWorldMatrix() const {
  if (!worldStale_) return world_;
  Matrix4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1);
  // Asking the parent first refreshes it too, which keeps the rule that nothing below a stale
  // object is fresh.
  world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  // One counter serves all transforms, so no two rebuilds share a stamp. It advances on a rebuild,
  // not on a move: several moves between two reads give one new stamp.
  static std::uint64_t stamps = 0;
  worldStamp_ = ++stamps;
  worldStale_ = false;
  return world_;
}

void Transform::SetDrawnPose(const Vector3& worldPosition, const Quaternion& worldRotation) {
  const Quaternion rotationNow = rotation();
  drawnTurn_ = glm::normalize(worldRotation * glm::inverse(rotationNow));
  // Turn about the object's own origin, then carry that origin to the drawn position.
  const Vector3 positionNow = position();
  // Read right to left. With no turn, an object at (2,0,0) drawn at (3,0,0) gives a shift of +1 in
  // x, so its child at (2,1,0) is drawn at (3,1,0).
  drawnOffset_ =
      glm::translate(Matrix4(1), worldPosition) * glm::mat4_cast(drawnTurn_) * glm::translate(Matrix4(1), -positionNow);
  hasDrawnPose_ = true;
}

const Transform* Transform::DrawnAnchor() const {
  // The nearest pose wins and those further up are not combined with it, since each offset already
  // leads from the real world pose to the full drawn one.
  for (const Transform* t = this; t; t = t->parent_)
    if (t->hasDrawnPose_) return t;
  return nullptr;
}

Matrix4 Transform::drawnLocalToWorldMatrix() const {
  const Transform* anchor = DrawnAnchor();
  return anchor ? anchor->drawnOffset_ * localToWorldMatrix() : localToWorldMatrix();
}

Vector3 Transform::drawnPosition() const {
  const Transform* anchor = DrawnAnchor();
  return anchor ? Vector3(anchor->drawnOffset_ * glm::vec4(position(), 1)) : position();
}

Quaternion Transform::drawnRotation() const {
  const Transform* anchor = DrawnAnchor();
  return anchor ? glm::normalize(anchor->drawnTurn_ * rotation()) : rotation();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse: parent, position, rotation, scale. For a root at (1,0,0) with
// scale 2 and no rotation, (5,0,0) gives (5-1)/2, so (2,0,0).
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to 0 cannot be inverted; it yields 0 instead of infinity.
  auto safe = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return unrotated * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length is in world units either way.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  Quaternion q = math::Euler(eulerDegrees);
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation is left alone.
  if (glm::length(d) > 1e-6f) SetRotation(math::LookRotation(d, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    // Roots keep creation order inside their scene.
    auto roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the erase, when the list is one shorter. With three children, SetAsLastSibling
  // passes 3, which becomes 2, the end of the remaining two.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  GameObject::StructureChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_)
    if (c->gameObject()->name() == head) {
      if (slash == std::string_view::npos) return c;
      // A failed search below one match moves on to the next sibling of the same name, so "A/B" is
      // found even if only the second A has a B.
      if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf is also true for the object itself, so this refuses any cycle, which would make the
  // walks up the parent chain endless.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // Read before relinking, because afterwards the same local values give a different world pose.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even when the local pose is kept, since the new parent changes the world matrix.
  Moved();
  GameObject::StructureChanged();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // A world scale of 4 under a parent of 2 becomes a local 2; where the parent's axis is 0, the
    // world value is used as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  GameObject* go = gameObject();
  // A child belongs to its parent's scene; detaching to no parent leaves it in its current one.
  if (parent_ && parent_->gameObject()->scene() != go->scene()) go->MoveToScene(parent_->gameObject()->scene());
  // Comes last, once both the parent and the scene that decide whether the object is active are
  // settled.
  go->RefreshHierarchy();
}

}  // namespace engine
