/*
 * Keeps a mesh's arrays consistent with its vertex list and raises its version when they change.
 * Setters validate first, then move the data in and call Touch, so a rejected call leaves both
 * data and version alone. Vertices come first, because the other checks compare against their
 * count. Bounds follow SetVertices by themselves, while normals change only when set, recalculated
 * or dropped.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

#include "engine/core/AssetId.h"

namespace engine {

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextAssetId()) {}

// The version is left out and starts at 1, which is enough because the copy's id is new.
Mesh::Mesh(const Mesh& o)
    : name_(o.name_),
      id_(NextAssetId()),
      vertices_(o.vertices_),
      normals_(o.normals_),
      colors_(o.colors_),
      uv_(o.uv_),
      triangles_(o.triangles_),
      boneWeights_(o.boneWeights_),
      bindposes_(o.bindposes_),
      blendShapes_(o.blendShapes_),
      bounds_(o.bounds_) {}

// A count of 0 passes, which lets a caller remove an attribute. On a mesh without vertices, any
// other count throws.
void Mesh::CheckPerVertex(size_t count, const char* what) const {
  if (count != 0 && count != vertices_.size())
    throw std::invalid_argument("Mesh '" + name_ + "': " + what + " count " + std::to_string(count) +
                                " does not match vertex count " + std::to_string(vertices_.size()));
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // With an equal count everything is kept, so moving vertices each frame doesn't lose colours or
  // triangles. Normals are kept too and go stale until they are set or recalculated.
  if (vertices.size() != vertices_.size()) {
    normals_.clear();
    colors_.clear();
    uv_.clear();
    boneWeights_.clear();
    blendShapes_.clear();
    // Triangles survive if all their indices still fit: going from 4 vertices to 6 keeps them,
    // while going to 3 drops the whole list if any corner uses index 3.
    for (std::uint32_t i : triangles_)
      if (i >= vertices.size()) {
        triangles_.clear();
        break;
      }
  }
  vertices_ = std::move(vertices);
  // Must follow the move, since it reads the stored vertices.
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  CheckPerVertex(normals.size(), "normal");
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  CheckPerVertex(colors.size(), "colour");
  colors_ = std::move(colors);
  Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  CheckPerVertex(uv.size(), "uv");
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("Mesh '" + name_ + "': triangle index count is not a multiple of 3");
  // All indices are checked before the move, so RecalculateNormals can index the vertices without
  // checks of its own.
  for (std::uint32_t i : triangles)
    if (i >= vertices_.size())
      throw std::invalid_argument("Mesh '" + name_ + "': triangle index " + std::to_string(i) +
                                  " is past the last vertex");
  triangles_ = std::move(triangles);
  Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  CheckPerVertex(weights.size(), "bone weight");
  for (const BoneWeight& w : weights)
    for (int b : w.boneIndex)
      if (b < 0) throw std::invalid_argument("Mesh '" + name_ + "': negative bone index");
  boneWeights_ = std::move(weights);
  Touch();
}

void Mesh::SetBindposes(std::vector<Matrix4> bindposes) {
  bindposes_ = std::move(bindposes);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  blendShapes_.clear();
  // The name and id stay, so the emptied mesh is still the same mesh with a newer version.
  bounds_ = {};
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0));
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // Front faces wind clockwise as seen by the viewer (the back end culls the others).
    Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is left unnormalized, as its length is twice the triangle's area: legs of
    // 2 and 2 add a vector of length 4, so larger triangles weigh more.
    n[a] += face, n[b] += face, n[c] += face;
  }
  // Vertices in no triangle, or whose faces cancel out, have a sum near zero that can't be
  // normalized, so they point up.
  for (Vector3& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : math::Up;
  normals_ = std::move(n);
  Touch();
}

// Doesn't raise the version itself; SetVertices does so after calling it.
void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex, not zero, keeps the origin out of the box of a mesh that lies
  // away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
  bounds_.SetMinMax(lo, hi);
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals) {
  // The checks run before the name and deltas are moved, so the messages can still use the name.
  if (GetBlendShapeIndex(name) >= 0)
    throw std::invalid_argument("Mesh '" + name_ + "': blend shape '" + name + "' already exists");
  // Stricter than CheckPerVertex: an empty list is refused here if the mesh has vertices, while
  // the normals below may be empty.
  if (deltaVertices.size() != vertices_.size())
    throw std::invalid_argument("Mesh '" + name_ + "': blend shape '" + name + "' needs one delta per vertex");
  CheckPerVertex(deltaNormals.size(), "blend shape normal");
  blendShapes_.push_back({std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
  Touch();
}

void Mesh::ClearBlendShapes() {
  blendShapes_.clear();
  Touch();
}

}  // namespace engine
