/*
 * Turns a shared mesh, blend shape weights and a list of bones into the vertices to draw. Deform
 * does the work in a fixed order: copy the mesh's arrays, add the weighted shape deltas, then move
 * each vertex by its bones, or by the renderer's transform alone when there is no rig. BakeMesh
 * runs Deform and brings the result back to local space, while bounds() only estimates a box and
 * deforms nothing. Weight changes and mesh swaps raise weightsVersion_, but bone changes do not.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // New slots start at 0, and weights past the new shape count are dropped. Without a mesh the
  // list becomes empty.
  weights_.resize(mesh_ ? static_cast<size_t>(mesh_->blendShapeCount()) : 0, 0.f);
  ++weightsVersion_;
}

// Order matters: the mesh's bone indices and bind poses refer to bones by their position in this
// list.
void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) { bones_.assign(bones.begin(), bones.end()); }

Transform* SkinnedMeshRenderer::FindBone(std::string_view name) const {
  // A linear search in list order, so the first of several bones with the same name wins. Empty
  // references are skipped.
  for (const Ref<Transform>& b : bones_)
    if (b && b->name() == name) return b.Get();
  return nullptr;
}

bool SkinnedMeshRenderer::CheckIndex(int index, const char* call) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Log::Error(std::string(call) + ": blend shape index " + std::to_string(index) + " is out of range (mesh '" +
             (mesh_ ? mesh_->name() : std::string("none")) + "' has " + std::to_string(blendShapeCount()) + ")");
  return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckIndex(index, "SetBlendShapeWeight")) return;
  // The mesh can hold more shapes than it did when it was set, so the list grows here before it is
  // indexed.
  if (weights_.size() < static_cast<size_t>(blendShapeCount())) weights_.resize(blendShapeCount(), 0.f);
  weights_[static_cast<size_t>(index)] = math::Clamp(weight, 0.f, 100.f);
  ++weightsVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!CheckIndex(index, "GetBlendShapeWeight")) return 0.f;
  // A shape that has no slot yet counts as weight 0.
  return static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.f;
}

void SkinnedMeshRenderer::Deform(std::vector<Vector3>& positions, std::vector<Vector3>& normals, bool local) const {
  positions.clear();
  normals.clear();
  if (!mesh_) return;
  positions = mesh_->vertices();
  normals = mesh_->normals();
  // Normals that do not match the vertices one to one are replaced by straight up, so the loops
  // below can index both arrays together.
  if (normals.size() != positions.size()) normals.assign(positions.size(), math::Up);

  for (int s = 0; s < mesh_->blendShapeCount() && static_cast<size_t>(s) < weights_.size(); ++s) {
    // Weights are stored as 0..100, so 50 adds half of each delta. Shapes add up independently,
    // and a weight of 0 skips the whole pass over the vertices.
    float w = weights_[static_cast<size_t>(s)] / 100.f;
    if (w == 0) continue;
    const BlendShape& shape = mesh_->GetBlendShape(s);
    for (size_t i = 0; i < positions.size(); ++i) positions[i] += shape.deltaVertices[i] * w;
    if (!shape.deltaNormals.empty())
      for (size_t i = 0; i < normals.size(); ++i) normals[i] += shape.deltaNormals[i] * w;
  }

  const auto& weights = mesh_->boneWeights();
  const auto& bindposes = mesh_->bindposes();
  bool skinned = !weights.empty() && !bones_.empty() && !bindposes.empty();
  const Matrix4 self = local ? Matrix4(1) : transform()->drawnLocalToWorldMatrix();
  if (!skinned) {
    if (local) {
      for (auto& n : normals) n = math::Normalized(n);
      return;
    }
    // The inverse transpose keeps normals perpendicular to the surface when the scale is uneven.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(self)));
    for (auto& p : positions) p = Vector3(self * Vector4(p, 1));
    for (auto& n : normals) n = math::Normalized(nm * n);
    return;
  }
  // One skin matrix per bone: bone world pose after the bind pose (and back into this renderer's space when
  // asked). A missing bone falls back to the renderer's own transform, so a broken rig still draws in place.
  thread_local std::vector<Matrix4> skin;
  // The buffer is kept per thread between calls to save allocations. Each entry is overwritten
  // below, so nothing carries over from another renderer.
  skin.resize(bones_.size());
  const Matrix4 toSpace = local ? transform()->worldToLocalMatrix() : Matrix4(1);
  for (size_t b = 0; b < bones_.size(); ++b) {
    // A bone without a bind pose gets the identity, as if mesh space were already its own space.
    Matrix4 bind = b < bindposes.size() ? bindposes[b] : Matrix4(1);
    skin[b] = bones_[b]
                  ? (local ? toSpace * bones_[b]->localToWorldMatrix() : bones_[b]->drawnLocalToWorldMatrix()) * bind
                  : self;
  }
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vector4 p(positions[i], 1);
    const Vector3& n = normals[i];
    Vector3 position(0), normal(0);
    float total = 0;
    for (int k = 0; k < 4; ++k) {
      float w = weights[i].weight[static_cast<size_t>(k)];
      int b = weights[i].boneIndex[static_cast<size_t>(k)];
      // Skipped influences are left out of total as well, so the remaining ones can be rescaled
      // below.
      if (w <= 0 || b >= static_cast<int>(skin.size())) continue;
      const Matrix4& m = skin[static_cast<size_t>(b)];
      position += Vector3(m * p) * w;
      normal += glm::mat3(m) * n * w;
      total += w;
    }
    // No usable influence: the vertex follows the renderer's transform. Otherwise weights of 0.5
    // and 0.25 sum to 0.75, and dividing by that restores a full average. The normal needs no
    // division because it is normalized afterwards.
    if (total <= 0) {
      position = Vector3(self * p), normal = glm::mat3(self) * n;
    } else if (total != 1.f) {
      position /= total;
    }
    positions[i] = position;
    normals[i] = math::Normalized(normal);
  }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  std::vector<Vector3> p, n;
  Deform(p, n);
  Matrix4 toLocal = glm::inverse(transform()->drawnLocalToWorldMatrix());
  glm::mat3 nl = glm::mat3(toLocal);
  for (auto& v : p) v = Vector3(toLocal * Vector4(v, 1));
  for (auto& v : n) v = math::Normalized(nl * v);
  // Cleared before the mesh check, so a renderer without a mesh bakes to an empty mesh.
  out.Clear();
  if (!mesh_) return;
  out.SetVertices(std::move(p));
  out.SetNormals(std::move(n));
  out.SetColors(mesh_->colors());
  out.SetUVs(mesh_->uv());
  out.SetTriangles(mesh_->triangles());
}

Bounds SkinnedMeshRenderer::bounds() const {
  Transform* anchor = rootBone_ ? rootBone_.Get() : transform();
  if (!mesh_) return Bounds(anchor->drawnPosition(), Vector3(0));
  // Bones move the skin within about the mesh's own size; a generous box keeps animated limbs counted.
  // The drawn matrix's last column is where the object is drawn: one walk up the parents instead of two.
  const Matrix4 drawn = transform()->drawnLocalToWorldMatrix();
  // The box is computed at the renderer, then shifted by the distance to the root bone. With the
  // renderer at the origin, a box centred at (0, 1, 0) and a root bone at (5, 0, 0) give a centre
  // of (5, 1, 0).
  Bounds b = mesh_->bounds().Transformed(drawn);
  // The root bone's place from its kept matrix: a walk of quaternions up a deep skeleton otherwise.
  if (anchor != transform()) b.center = b.center - Vector3(drawn[3]) + Vector3(anchor->drawnLocalToWorldMatrix()[3]);
  b.extents *= 1.5f;
  return b;
}

}  // namespace engine
