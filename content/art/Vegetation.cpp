/*
 * Builds low-poly meshes for trees, bushes and rocks from seeded random numbers, and decides where
 * such props stand on a height field. PropLibrary builds a few meshes per kind up front, while
 * ScatterProps walks a grid over the field and returns placements holding a kind and a raw variant
 * number. The two meet in PropLibrary::Mesh, which folds that number into the range the library
 * really has. Shapes and layouts depend on the sequence of ArtRng draws, so adding, removing or
 * reordering a draw changes what later draws produce for the same seed.
 */
#include "content/art/Vegetation.h"

#include <cmath>
#include <numbers>

#include "content/art/ArtRng.h"
#include "content/art/MeshBuilder.h"
#include "content/art/Noise.h"

namespace Quorvane::Art {

using engine::Color;

namespace {

// One factor scales all three channels, so the shade varies but the hue holds unless a channel is
// clamped at 1.
Color Jitter(ArtRng& rng, Color c, float amount) {
  float k = 1.f + rng.Signed() * amount;
  return {engine::math::Clamp01(c.r * k), engine::math::Clamp01(c.g * k), engine::math::Clamp01(c.b * k), 1};
}

// The top ring is shifted a little sideways and narrowed to 70 percent, which gives each trunk its
// own lean and taper.
void AddTrunk(MeshBuilder& b, ArtRng& rng, float height, float radius) {
  b.SetColor(Jitter(rng, {0.42f, 0.29f, 0.18f, 1}, 0.1f));
  b.AddTube({{Vector3(0, 0, 0), radius, radius},
             {Vector3(rng.Signed() * 0.1f, height, rng.Signed() * 0.1f), radius * 0.7f, radius * 0.7f}},
            6);
}

std::shared_ptr<engine::Mesh> Conifer(ArtRng& rng) {
  MeshBuilder b;
  float height = rng.Range(6.f, 9.f);
  AddTrunk(b, rng, height * 0.35f, 0.22f);
  int tiers = rng.Range(3, 5);
  float base = height * 0.22f;
  for (int i = 0; i < tiers; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(tiers);
    float radius = (1.f - t * 0.7f) * rng.Range(1.7f, 2.1f);
    // Tiers climb by less than a cone's length, so each cone overlaps the one below. With height 8
    // and four tiers, base is 1.76, cones are 2.81 long and start 1.25 apart; the trunk ends at
    // 2.8, hidden in the first cone.
    float bottom = base + t * (height - base) * 0.8f;
    float top = bottom + (height - base) * 0.45f;
    b.SetColor(Jitter(rng, {0.13f, 0.36f, 0.20f, 1}, 0.12f));
    b.AddCone(Vector3(0, bottom, 0), radius, Vector3(0, top, 0), 7);
  }
  return b.ToMesh("Conifer", false);
}

std::shared_ptr<engine::Mesh> Broadleaf(ArtRng& rng) {
  MeshBuilder b;
  float height = rng.Range(5.f, 7.f);
  AddTrunk(b, rng, height * 0.55f, 0.25f);
  int blobs = rng.Range(2, 4);
  for (int i = 0; i < blobs; ++i) {
    // For a height of 6 the trunk ends at 3.3 and the crown's centres lie between 3.72 and 4.8.
    Vector3 c(rng.Signed() * 0.9f, height * rng.Range(0.62f, 0.8f), rng.Signed() * 0.9f);
    float r = rng.Range(1.5f, 2.2f);
    b.SetColor(Jitter(rng, {0.28f, 0.55f, 0.20f, 1}, 0.15f));
    b.AddEllipsoid(c, Vector3(0, r * 0.85f, 0), r, r, 7, 5);
  }
  return b.ToMesh("Broadleaf", false);
}

std::shared_ptr<engine::Mesh> Bush(ArtRng& rng) {
  MeshBuilder b;
  int blobs = rng.Range(2, 4);
  for (int i = 0; i < blobs; ++i) {
    Vector3 c(rng.Signed() * 0.5f, 0.5f, rng.Signed() * 0.5f);
    float r = rng.Range(0.6f, 0.9f);
    b.SetColor(Jitter(rng, {0.25f, 0.48f, 0.18f, 1}, 0.15f));
    b.AddEllipsoid(c, Vector3(0, r * 0.75f, 0), r, r, 6, 4);
  }
  return b.ToMesh("Bush", false);
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildRockMesh(std::uint32_t seed) {
  ArtRng rng(seed * 7919u + 17u);
  // An icosahedron with every corner pushed in or out: a boulder in twenty faces.
  const float t = (1.f + std::sqrt(5.f)) / 2.f;
  std::vector<Vector3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                            {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  Vector3 stretch(rng.Range(0.8f, 1.3f), rng.Range(0.45f, 0.75f), rng.Range(0.8f, 1.2f));
  // Scaling along rays from the centre keeps that centre inside the lumpy shape, so after the lift
  // of 0.25 the same point can tell AddTriangleFacingAway which side of a face is outward.
  for (Vector3& p : v) p = glm::normalize(p) * rng.Range(0.75f, 1.15f) * stretch * 0.6f + Vector3(0, 0.25f, 0);
  MeshBuilder b;
  Vector3 inside(0, 0.25f, 0);
  for (const auto& f : faces) {
    b.SetColor(Jitter(rng, {0.52f, 0.50f, 0.47f, 1}, 0.12f));
    b.AddTriangleFacingAway({v[f[0]]}, {v[f[1]]}, {v[f[2]]}, inside);
  }
  return b.ToMesh("Rock", false);
}

std::shared_ptr<engine::Mesh> BuildTreeMesh(PropKind kind, std::uint32_t seed) {
  // Adding the kind gives a conifer and a bush of the same seed different draws. The product wraps
  // as unsigned arithmetic. A rock ignores this generator and seeds its own.
  ArtRng rng(seed * 2654435761u + static_cast<std::uint32_t>(kind));
  switch (kind) {
    case PropKind::Conifer:
      return Conifer(rng);
    case PropKind::Broadleaf:
      return Broadleaf(rng);
    case PropKind::Bush:
      return Bush(rng);
    case PropKind::Rock:
      break;
  }
  return BuildRockMesh(seed);
}

std::shared_ptr<engine::Mesh> BuildPropMesh(PropKind kind, std::uint32_t seed) {
  return kind == PropKind::Rock ? BuildRockMesh(seed) : BuildTreeMesh(kind, seed);
}

// At least one variant is kept, so the modulo in Mesh never divides by zero. Kinds stay below 31,
// so v * 31 + k is different for each pair: variant 1 of kind 2 uses seed + 33.
PropLibrary::PropLibrary(std::uint32_t seed, int variantsPerKind) : variants_(std::max(1, variantsPerKind)) {
  for (int k = 0; k < kPropKindCount; ++k)
    for (int v = 0; v < variants_; ++v)
      meshes_[k].push_back(BuildPropMesh(static_cast<PropKind>(k), seed + static_cast<std::uint32_t>(v * 31 + k)));
  material_ = std::make_shared<engine::Material>("Standard", "Props");
  material_->SetColor(Color::White());
}

const std::shared_ptr<engine::Mesh>& PropLibrary::Mesh(PropKind kind, int variant) const {
  // The second modulo handles negative numbers: with 3 variants, -1 gives -1, then 2, and 2 stays
  // 2.
  int v = ((variant % variants_) + variants_) % variants_;
  return meshes_[static_cast<size_t>(kind)][static_cast<size_t>(v)];
}

std::vector<PropPlacement> ScatterProps(const HeightField& field, std::uint32_t seed, const ScatterSettings& s) {
  std::vector<PropPlacement> out;
  // A spacing of zero would never advance the loops below.
  if (field.width < 2 || field.depth < 2 || s.spacing <= 0) return out;
  ArtRng rng(seed ^ 0x5CA77E2u);
  const WorldAreas& areas = field.areas;
  for (float z = s.edgeMargin; z < field.SizeZ() - s.edgeMargin; z += s.spacing)
    for (float x = s.edgeMargin; x < field.SizeX() - s.edgeMargin; x += s.spacing) {
      // One candidate per square, jittered inside it, so props never stack up.
      float px = x + rng.Value() * s.spacing, pz = z + rng.Value() * s.spacing;
      // All draws for a candidate happen before the first rejection, so a changed slope limit or
      // water level doesn't shift the random numbers of later squares.
      float roll = rng.Value();
      int variant = rng.Range(0, 1 << 16);
      float yaw = rng.Range(0.f, 360.f), scale = rng.Range(0.8f, 1.25f);
      // Jitter can carry a candidate past the far border: on a field 100 wide with the default
      // settings, the last square starts at 90 and reaches 97, beyond the limit of 94.
      if (px > field.SizeX() - s.edgeMargin || pz > field.SizeZ() - s.edgeMargin) continue;
      float h = field.HeightAt(px, pz);
      if (h - field.waterLevel < s.dryMargin) continue;
      float slope = field.SlopeAt(px, pz);
      float forest = ForestAmountAt(field, px, pz);
      bool inMeadow = glm::length(Vector2(px, pz) - areas.meadowCenter) < areas.meadowRadius * 0.8f;
      // One roll is compared with stacked thresholds: tree, then bush, then rock. With default
      // chances and a forest amount of 0.5, the tree share is 0.43 and bushes take rolls from 0.43
      // to 0.48.
      float treeChance = inMeadow ? 0.f : s.openTreeChance + (s.forestTreeChance - s.openTreeChance) * forest;
      PropKind kind;
      if (roll < treeChance) {
        // A tree refused for its slope leaves the square empty; it doesn't become a bush or rock.
        if (slope > s.maxTreeSlope) continue;
        // Conifers take the high ground and half the forest; broadleaf trees the low ground.
        float coniferChance = SmoothStep(4.f, 12.f, h - field.waterLevel) * 0.7f + 0.3f * forest;
        // The noise changes slowly over 30 units, so neighbouring trees tend to be of one kind. A
        // noise of 0 becomes 0.5: in full forest that is a broadleaf near the water level (chance
        // 0.3) and a conifer 12 units above it (chance 1).
        kind = ValueNoise(px / 30.f, pz / 30.f, seed) * 0.5f + 0.5f < coniferChance ? PropKind::Conifer
                                                                                    : PropKind::Broadleaf;
      } else if (roll < treeChance + s.bushChance) {
        if (slope > s.maxTreeSlope) continue;
        kind = PropKind::Bush;
      } else if (roll <
                 treeChance + s.bushChance + s.rockChance + (inMeadow ? 0.f : SmoothStep(18.f, 30.f, slope) * 0.1f)) {
        if (slope > s.maxRockSlope) continue;
        kind = PropKind::Rock;
      } else {
        continue;
      }
      out.push_back({kind, variant, Vector3(px, h, pz), yaw, scale});
    }
  return out;
}

}  // namespace Quorvane::Art
