/*
 * Builds tubes and animal bodies with the mesh builder and checks that their faces point outward.
 * One test measures each side face against the nearest point of the tube's own centre line. The
 * other uses the anchors stored beside each vertex and looks only at triangles tagged as body,
 * neck or legs. Both read a triangle's corners as three vertices in a row, so they need a builder
 * that does not share vertices.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/art/AnimalParts.h"
#include "content/art/MeshBuilder.h"
#include "tests/content/ArtMeshChecks.h"

using namespace Quorvane::Art;

namespace {

// Every face of a tube looks away from the tube's axis (a twisted ring folds faces inward).
void ExpectFacesLookAwayFromAnchors(const MeshBuilder& b, const std::vector<int>& tags, const std::string& what) {
  SCOPED_TRACE(what);
  int checked = 0;
  for (size_t t = 0; t + 2 < b.triangles.size(); t += 3) {
    // The first index stands for the whole triangle: its corners are read as i, i + 1 and i + 2.
    std::uint32_t i = b.triangles[t];
    if (std::find(tags.begin(), tags.end(), b.tags[i]) == tags.end()) continue;
    Vector3 centre = (b.positions[i] + b.positions[i + 1] + b.positions[i + 2]) / 3.f;
    Vector3 anchor = (b.anchors[i] + b.anchors[i + 1] + b.anchors[i + 2]) / 3.f;
    ASSERT_GT(glm::dot(b.normals[i], centre - anchor), -1e-5f) << "triangle " << t / 3;  // caps lie across
    ++checked;
  }
  // If no triangle carried one of the tags, the loop would pass without having tested anything.
  EXPECT_GT(checked, 0);
}

}  // namespace

TEST(ArtMeshBuilderTest, a_tube_bending_through_upright_keeps_its_faces_outward) {
  MeshBuilder b;
  // Down a leg whose direction swings from leaning back to leaning forward past the vertical.
  std::vector<Ring> rings = {{Vector3(0, 1, 0), 0.1f, 0.1f},
                             {Vector3(0, 0.6f, -0.03f), 0.08f, 0.08f},
                             {Vector3(0, 0.3f, -0.05f), 0.06f, 0.06f},
                             {Vector3(0, 0.1f, -0.02f), 0.05f, 0.05f},
                             {Vector3(0, 0, 0.03f), 0.05f, 0.05f}};
  b.AddTube(rings, 6);
  std::vector<Vector3> axis;
  for (const Ring& r : rings) axis.push_back(r.center);
  ArtTests::ExpectValidMesh(*b.ToMesh("tube", false));
  for (size_t t = 0; t < b.triangles.size(); t += 3) {
    Vector3 c = (b.positions[t] + b.positions[t + 1] + b.positions[t + 2]) / 3.f;
    // Side faces only: caps lie across the ends.
    if (c.y > 0.99f || c.y < 0.01f) continue;
    Vector3 nearest = axis[0];
    for (size_t i = 0; i + 1 < axis.size(); ++i) {
      Vector3 ab = axis[i + 1] - axis[i];
      // k is the share of the way along the segment, clamped so that a point past an end measures
      // to that end. Two neighbouring rings may not share a centre, or the division is by zero.
      float k = engine::math::Clamp01(glm::dot(c - axis[i], ab) / glm::dot(ab, ab));
      Vector3 p = axis[i] + ab * k;
      if (glm::length(c - p) < glm::length(c - nearest)) nearest = p;
    }
    ASSERT_GT(glm::dot(b.normals[t], c - nearest), -1e-5f) << "face " << t / 3;
  }
}

TEST(ArtMeshBuilderTest, every_species_body_neck_and_legs_face_outward) {
  std::vector<int> tubes = {static_cast<int>(AnimalPart::Body), static_cast<int>(AnimalPart::Neck),
                            static_cast<int>(AnimalPart::FrontLeg), static_cast<int>(AnimalPart::HindLeg)};
  for (int s = 0; s < kSpeciesCount; ++s)
    ExpectFacesLookAwayFromAnchors(BuildAnimalGeometry(static_cast<Species>(s)).builder, tubes,
                                   std::string(SpeciesName(static_cast<Species>(s))));
}
