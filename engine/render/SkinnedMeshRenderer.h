#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

// Draws a mesh bent by bones (transforms) and blend shapes. Blend-shape weights run 0..100 (100 = the full
// morph target) and are clamped to that range; the mesh's bind poses map mesh space to each bone.
class SkinnedMeshRenderer : public Renderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // Keeps the weights of shapes that still exist by index.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  const std::vector<Ref<Transform>>& bones() const { return bones_; }
  void SetBones(const std::vector<Transform*>& bones);
  Transform* rootBone() const { return rootBone_.Get(); }
  void SetRootBone(Transform* t) { rootBone_ = t; }
  // The bone with this object name, or none.
  Transform* FindBone(std::string_view name) const;

  int blendShapeCount() const { return mesh_ ? mesh_->blendShapeCount() : 0; }
  // An index outside the mesh's shapes logs an error and changes nothing.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  std::uint64_t weightsVersion() const { return weightsVersion_; }

  // The mesh as drawn now (shapes and bones applied), in this renderer's local space.
  void BakeMesh(Mesh& out) const;
  // Positions and normals as drawn now, in world space, or with `local` in this renderer's own space (what
  // the back end draws, placed by the renderer's transform).
  void Deform(std::vector<Vector3>& positions, std::vector<Vector3>& normals, bool local = false) const;

  Bounds bounds() const override;

 private:
  bool CheckIndex(int index, const char* call) const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  std::vector<float> weights_;
  std::uint64_t weightsVersion_ = 0;
};

}  // namespace engine
