#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Up to four bones move a vertex; weights add up to 1 (unused slots have weight 0).
struct BoneWeight {
  std::array<int, 4> boneIndex{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

// A named morph target: per-vertex offsets applied at full weight (100).
struct BlendShape {
  std::string name;
  std::vector<Vector3> deltaVertices;
  std::vector<Vector3> deltaNormals;  // empty or one per vertex
};

// Geometry as plain data, shared by renderers (and uploaded by the windowed back end when its version
// changes). Set vertices first: attribute arrays must hold one entry per vertex, and triangle indices must
// name existing vertices; anything else throws std::invalid_argument and leaves the mesh as it was.
// Triangles are front-facing when their corners run clockwise as seen by the viewer; back faces are culled
// unless the material says "_Cull" 0.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  // A copy is a new mesh with its own id.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique per mesh; with version() it tells a back end when to re-upload.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  // Inverse of each bone's local-to-mesh matrix at bind time, indexed like the renderer's bones.
  const std::vector<Matrix4>& bindposes() const { return bindposes_; }

  // A vertex count different from the current one drops the attributes, triangles and blend shapes
  // that no longer fit.
  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetColors(std::vector<Color> colors);
  void SetUVs(std::vector<Vector2> uv);
  void SetTriangles(std::vector<std::uint32_t> triangles);
  void SetBoneWeights(std::vector<BoneWeight> weights);
  void SetBindposes(std::vector<Matrix4> bindposes);
  void Clear();

  // Flat-enough smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  const BlendShape& GetBlendShape(int index) const { return blendShapes_.at(static_cast<size_t>(index)); }
  const std::string& GetBlendShapeName(int index) const { return GetBlendShape(index).name; }
  // -1 when no shape has that name.
  int GetBlendShapeIndex(std::string_view name) const;
  // Appends a shape; names must be unique and the deltas one per vertex.
  void AddBlendShape(std::string name, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals = {});
  void ClearBlendShapes();

 private:
  void Touch() { ++version_; }
  void CheckPerVertex(size_t count, const char* what) const;

  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<std::uint32_t> triangles_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4> bindposes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
};

}  // namespace engine
