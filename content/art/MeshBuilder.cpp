/*
 * Builds flat-shaded meshes out of tubes, ellipsoids, boxes and cones, which all end up as single
 * triangles in AddTriangle. Vertex data sits in parallel arrays with one entry per vertex, and
 * each triangle takes the builder's current colour and tag. Callers need not care about winding,
 * because the facing-away methods turn each triangle from a given inside point. Append joins
 * builders together, and ToMesh copies the result into an engine mesh.
 */
#include "content/art/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace Quorvane::Art {

// previousSide may point at the same vector as side, as it does in AddTube. That works because it
// is copied into reference before side is written.
void PerpendicularFrame(const Vector3& direction, Vector3& side, Vector3& up, const Vector3* previousSide) {
  Vector3 d = engine::math::Normalized(direction);
  if (glm::length(d) < 0.5f) d = engine::math::Forward;
  // Continue the previous ring's side where there is one, so that a bending tube never twists; otherwise
  // lean toward +X (level across a level tube, and a steady reference for upright ones such as legs).
  Vector3 reference =
      previousSide ? *previousSide : (std::fabs(d.y) > 0.7f ? engine::math::Right : glm::cross(engine::math::Up, d));
  // Takes out the part of the reference that runs along d, leaving a vector square to it.
  Vector3 s = reference - d * glm::dot(d, reference);
  // Nothing is left when the reference is parallel to d, so another axis is crossed in, chosen not
  // to be nearly parallel itself.
  if (glm::length(s) < 1e-4f) s = glm::cross(d, std::fabs(d.z) < 0.9f ? engine::math::Forward : engine::math::Right);
  side = glm::normalize(s);
  up = glm::normalize(glm::cross(d, side));
}

void MeshBuilder::AddTriangle(const Corner& a, const Corner& b, const Corner& c, const Vector3& anchor) {
  Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
  float area = glm::length(face);
  // Slivers are dropped before anything is pushed, so the arrays stay in step. Written as a
  // negation, the test also rejects NaN.
  if (!(area > 1e-10f)) return;
  Vector3 n = face / area;
  auto base = static_cast<std::uint32_t>(positions.size());
  // Corners are not shared between triangles: each gets its own copy with the face normal, which
  // gives the flat look.
  for (const Corner* k : {&a, &b, &c}) {
    positions.push_back(k->position);
    normals.push_back(n);
    colors.push_back(color_);
    weights.push_back(k->weight);
    tags.push_back(tag_);
    anchors.push_back(anchor);
  }
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

// Swapping b and c reverses the winding, and with it the normal, when the face points toward the
// inside point. That point is also stored as the anchor of the three vertices.
void MeshBuilder::AddTriangleFacingAway(const Corner& a, const Corner& b, const Corner& c, const Vector3& inside) {
  Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
  Vector3 centre = (a.position + b.position + c.position) / 3.f;
  if (glm::dot(face, centre - inside) >= 0)
    AddTriangle(a, b, c, inside);
  else
    AddTriangle(a, c, b, inside);
}

// Split along the diagonal from a to c, so the corners must be given in order around the quad.
void MeshBuilder::AddQuadFacingAway(const Corner& a, const Corner& b, const Corner& c, const Corner& d,
                                    const Vector3& inside) {
  AddTriangleFacingAway(a, b, c, inside);
  AddTriangleFacingAway(a, c, d, inside);
}

void MeshBuilder::AddTube(const std::vector<Ring>& rings, int sides, bool capStart, bool capEnd) {
  if (rings.size() < 2 || sides < 3) return;
  size_t n = rings.size();
  // Each ring's plane is perpendicular to the mean direction of its two neighbouring segments.
  std::vector<std::vector<Corner>> points(n);
  // Declared outside the loop so that each ring can continue from the side of the one before.
  Vector3 side, up;
  for (size_t i = 0; i < n; ++i) {
    // The indexes are clamped at both ends: with three rings the directions run 0 to 1, 0 to 2 and
    // 1 to 2.
    Vector3 dir = rings[std::min(i + 1, n - 1)].center - rings[i > 0 ? i - 1 : 0].center;
    PerpendicularFrame(dir, side, up, i > 0 ? &side : nullptr);
    for (int k = 0; k < sides; ++k) {
      float angle = 2.f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(sides);
      Vector3 p =
          rings[i].center + side * (std::cos(angle) * rings[i].radiusSide) + up * (std::sin(angle) * rings[i].radiusUp);
      points[i].push_back({p, rings[i].weight});
    }
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    Vector3 inside = (rings[i].center + rings[i + 1].center) * 0.5f;
    for (int k = 0; k < sides; ++k) {
      int k1 = (k + 1) % sides;
      const Corner &a = points[i][k], &b = points[i][k1], &c = points[i + 1][k1], &d = points[i + 1][k];
      // Where one ring has shrunk to a point, two of the four corners coincide, and AddTriangle
      // drops the triangle that collapses.
      AddTriangleFacingAway(a, b, d, inside);
      AddTriangleFacingAway(b, c, d, inside);
    }
  }
  auto cap = [&](size_t ring, size_t neighbour) {
    if (rings[ring].radiusSide <= 0 && rings[ring].radiusUp <= 0) return;  // already a point
    Corner centre{rings[ring].center, rings[ring].weight};
    // Halfway toward the neighbouring ring, so the cap faces out of the tube at either end.
    Vector3 inside = rings[ring].center + (rings[neighbour].center - rings[ring].center) * 0.5f;
    for (int k = 0; k < sides; ++k)
      AddTriangleFacingAway(centre, points[ring][k], points[ring][(k + 1) % sides], inside);
  };
  if (capStart) cap(0, 1);
  if (capEnd) cap(n - 1, n - 2);
}

void MeshBuilder::AddEllipsoid(const Vector3& center, const Vector3& axis, float radiusSide, float radiusUp, int sides,
                               int slices, const BoneWeight& weight) {
  std::vector<Ring> rings;
  for (int i = 0; i <= slices; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(slices);  // 0..1 along the axis
    float angle = std::numbers::pi_v<float> * t;
    float r = std::sin(angle);
    // The sine of a float pi is not exactly 0; a true zero puts all points of the pole on one
    // spot.
    if (i == 0 || i == slices) r = 0;
    // The axis length is the half-length of the solid. With 4 slices, the second ring sits 0.707
    // of it before the centre, at 0.707 of the radii.
    rings.push_back({center - axis * std::cos(angle), radiusSide * r, radiusUp * r, weight});
  }
  AddTube(rings, sides);
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& h, const BoneWeight& weight) {
  // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 is +x, -y, +z. Each
  // face below lists its corners around the edge, as AddQuadFacingAway needs.
  auto corner = [&](int i) {
    return Corner{center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), weight};
  };
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) AddQuadFacingAway(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), center);
}

void MeshBuilder::AddCone(const Vector3& base, float radius, const Vector3& apex, int sides, const BoneWeight& weight) {
  AddTube({{base, radius, radius, weight}, {apex, 0, 0, weight}}, sides);
}

void MeshBuilder::Append(const MeshBuilder& other, const Vector3& offset, float scale) {
  // Taken before the vertices are added, as it is both the index shift and the number of vertices
  // that may need padding.
  auto base = static_cast<std::uint32_t>(positions.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(other.positions[i] * scale + offset);
    anchors.push_back(other.anchors[i] * scale + offset);
  }
  // Copied unchanged, since moving and scaling evenly by a positive factor keeps directions.
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  weights.insert(weights.end(), other.weights.begin(), other.weights.end());
  tags.insert(tags.end(), other.tags.begin(), other.tags.end());
  // Once either side has UVs, the other is padded with zeros. Adding 3 vertices with UVs to 6
  // without gives 6 zeros and then the 3.
  if (!other.uvs.empty() || !uvs.empty()) {
    uvs.resize(base, Vector2(0));
    if (other.uvs.size() == other.positions.size())
      uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    else
      uvs.resize(positions.size(), Vector2(0));
  }
  for (std::uint32_t t : other.triangles) triangles.push_back(base + t);
}

std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(const std::string& name, bool withBoneWeights) const {
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(positions);
  mesh->SetNormals(normals);
  mesh->SetColors(colors);
  // UVs are passed on only when there is one for each vertex. Tags and anchors stay in the
  // builder.
  if (uvs.size() == positions.size()) mesh->SetUVs(uvs);
  if (withBoneWeights) mesh->SetBoneWeights(weights);
  mesh->SetTriangles(triangles);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace Quorvane::Art
