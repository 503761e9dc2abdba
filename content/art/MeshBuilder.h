#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Quorvane::Art {

using engine::BoneWeight;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// One corner of a triangle as the builders hand it in: where it is and which bones carry it.
struct Corner {
  Vector3 position{0};
  BoneWeight weight{};
};

// A cross-section of a tube: an ellipse around `center`, perpendicular to the tube's direction there.
// A ring with both radii 0 is a point (the tube ends in a cone tip).
struct Ring {
  Vector3 center{0};
  float radiusSide = 0;  // across the tube, horizontally
  float radiusUp = 0;    // across the tube, vertically
  BoneWeight weight{};
};

// Collects flat-shaded low-poly geometry: every triangle gets its own three vertices, so each face shows
// one normal and one colour. Each vertex also keeps a tag (which part of a model it belongs to) and an
// anchor (the point it bulges away from), which the animal builder uses to make its morph targets.
class MeshBuilder {
 public:
  // Tag and anchor given to the vertices added from now on.
  void SetTag(int tag) { tag_ = tag; }
  void SetColor(const Color& c) { color_ = c; }

  // A triangle facing the side that cross(b - a, c - a) points to. Degenerate triangles are dropped.
  void AddTriangle(const Corner& a, const Corner& b, const Corner& c, const Vector3& anchor);
  // A triangle turned so that it faces away from `inside` (for closed convex pieces).
  void AddTriangleFacingAway(const Corner& a, const Corner& b, const Corner& c, const Vector3& inside);
  void AddQuadFacingAway(const Corner& a, const Corner& b, const Corner& c, const Corner& d, const Vector3& inside);

  // A tube through the rings, `sides` faces around; ends that are not points are capped flat unless the
  // cap would be hidden inside a neighbouring piece.
  void AddTube(const std::vector<Ring>& rings, int sides, bool capStart = true, bool capEnd = true);
  // An ellipsoid along `axis` (its half-length is the axis length), `sides` around and `slices` along.
  void AddEllipsoid(const Vector3& center, const Vector3& axis, float radiusSide, float radiusUp, int sides, int slices,
                    const BoneWeight& weight = {});
  void AddBox(const Vector3& center, const Vector3& halfSize, const BoneWeight& weight = {});
  // A cone from a ring at `base` to `apex`.
  void AddCone(const Vector3& base, float radius, const Vector3& apex, int sides, const BoneWeight& weight = {});

  // Another builder's geometry, moved by `offset` and scaled by `scale`.
  void Append(const MeshBuilder& other, const Vector3& offset = Vector3(0), float scale = 1);

  int vertexCount() const { return static_cast<int>(positions.size()); }

  // An engine mesh of what was built (bone weights only when asked; UVs when given).
  std::shared_ptr<engine::Mesh> ToMesh(const std::string& name, bool withBoneWeights) const;

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<BoneWeight> weights;
  std::vector<int> tags;
  std::vector<Vector3> anchors;
  std::vector<std::uint32_t> triangles;

 private:
  int tag_ = 0;
  Color color_ = Color::White();
};

// Two unit vectors perpendicular to `direction`: `side` follows `previousSide` when given (a tube's rings
// stay untwisted), else it lies level across the direction (along +X for upright directions).
void PerpendicularFrame(const Vector3& direction, Vector3& side, Vector3& up, const Vector3* previousSide = nullptr);

}  // namespace Quorvane::Art
