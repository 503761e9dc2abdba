/*
 * Computes the body-shape morph targets as offsets from the rest geometry. Each shape is a Delta,
 * a function of a vertex's part, position and anchor; AddBodyBlendShapes lists them by name and
 * Deltas runs each over the builder's vertices. The mesh passed in must keep the builder's vertex
 * order, since offsets are matched to vertices by index alone.
 */
#include <cmath>
#include <functional>
#include <string>

#include "content/art/AnimalParts.h"
#include "content/art/AnimalRig.h"

namespace Quorvane::Art {

namespace {

bool IsHeadPart(AnimalPart p) {
  return p == AnimalPart::Head || p == AnimalPart::Jaw || p == AnimalPart::Tongue || p == AnimalPart::Nose;
}
// Parts that ride on the head: they move with it but keep their own size.
bool RidesOnHead(AnimalPart p) { return p == AnimalPart::Eye || p == AnimalPart::Ear || p == AnimalPart::Horn; }

using Delta = std::function<Vector3(AnimalPart part, const Vector3& position, const Vector3& anchor)>;

// Tags and anchors are read in parallel with positions, so the builder must hold one of each per
// vertex.
std::vector<Vector3> Deltas(const AnimalGeometry& g, const Delta& delta) {
  const MeshBuilder& b = g.builder;
  std::vector<Vector3> out(b.positions.size(), Vector3(0));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = delta(static_cast<AnimalPart>(b.tags[i]), b.positions[i], b.anchors[i]);
  return out;
}

// The head grows or changes shape about its centre by `offset(d)` for d = point - centre; parts riding on
// the head follow their anchor.
Delta HeadShape(const AnimalGeometry& g, std::function<Vector3(const Vector3&)> offset) {
  // Copied so that the returned closure does not depend on the geometry's lifetime.
  Vector3 c = g.headCenter;
  return [c, offset](AnimalPart part, const Vector3& p, const Vector3& a) {
    if (IsHeadPart(part)) return offset(p - c);
    // Measuring from the anchor gives vertices with the same anchor the same shift: under "head1"
    // an eye anchored 0.2 from the centre moves 0.05 outward without growing.
    if (RidesOnHead(part)) return offset(a - c);
    return Vector3(0);
  };
}

Delta Radial(AnimalPart only, float amount) {
  return [only, amount](AnimalPart part, const Vector3& p, const Vector3& a) {
    // Scales the part about its anchors: at 0.45 a vertex 0.1 away moves out 0.045, and a negative
    // amount pulls it in.
    return part == only ? (p - a) * amount : Vector3(0);
  };
}

// Swelling (or thinning) of the belly, strongest halfway along the body.
Delta Belly(const AnimalGeometry& g, float amount, float sag) {
  float zc = g.bellyCenterZ, half = g.bodyLength * 0.6f;
  return [zc, half, amount, sag](AnimalPart part, const Vector3& p, const Vector3& a) {
    if (part != AnimalPart::Body) return Vector3(0);
    // The weight is 1 at the belly's centre and falls to 0 at `half` on either side; bodyLength
    // must not be zero.
    float w = engine::math::Clamp01(1.f - std::fabs(p.z - zc) / half);
    // Smoothstep flattens both ends of the falloff so the swelling has no crease: 0.25 becomes
    // about 0.16.
    w = w * w * (3 - 2 * w);
    Vector3 r = p - a;
    Vector3 d = r * (amount * w);
    // The underside drops further. At full weight "bellyFat" moves a vertex 0.2 below its anchor
    // by -0.06 - 0.08 = -0.14.
    if (r.y < 0) d.y += r.y * sag * w;
    return d;
  };
}

}  // namespace

void AddBodyBlendShapes(engine::Mesh& mesh, const AnimalGeometry& g) {
  Vector3 f = g.headForward, base = g.snoutBase;
  float snout = g.snoutLength;
  std::vector<std::pair<std::string_view, Delta>> shapes = {
      {"eyes", [](AnimalPart part, const Vector3& p,
                  const Vector3& a) { return part == AnimalPart::Eye ? (p - a) * 0.9f : Vector3(0); }},
      {"head1", HeadShape(g, [](const Vector3& d) { return d * 0.25f; })},
      {"head2",
       [f, base, snout](AnimalPart part, const Vector3& p, const Vector3&) {
         // The length check also guards the division below. Eyes, ears and horns stay in place
         // while the snout stretches.
         if (!IsHeadPart(part) || snout <= 0) return Vector3(0);
         // Runs from 0 at or behind the snout's base to 1 at its tip; halfway along a 0.3 snout
         // the shift is 0.7 * 0.3 * 0.5 = 0.105.
         float along = engine::math::Clamp01(glm::dot(p - base, f) / snout);
         // The nose takes the full shift as one piece, so it keeps its shape.
         if (part == AnimalPart::Nose) along = 1;
         return f * (0.7f * snout * along);
       }},
      {"head3", HeadShape(g, [](const Vector3& d) { return Vector3(d.x * 0.35f, -d.y * 0.18f, 0); })},
      {"ears", [](AnimalPart part, const Vector3& p,
                  const Vector3& a) { return part == AnimalPart::Ear ? (p - a) * 0.8f : Vector3(0); }},
      {"bellyThin", Belly(g, -0.28f, 0.1f)},
      {"bellyFat", Belly(g, 0.3f, 0.4f)},
      {"neckThick", Radial(AnimalPart::Neck, 0.45f)},
      {"neckThin", Radial(AnimalPart::Neck, -0.35f)},
      {"armsThick", Radial(AnimalPart::FrontLeg, 0.5f)},
      {"armsThin", Radial(AnimalPart::FrontLeg, -0.4f)},
      {"legsThick", Radial(AnimalPart::HindLeg, 0.5f)},
      {"legsThin", Radial(AnimalPart::HindLeg, -0.4f)},
      {"tail", [](AnimalPart part, const Vector3& p,
                  const Vector3& a) { return part == AnimalPart::Tail ? (p - a) * 0.7f : Vector3(0); }},
  };
  for (auto& [name, delta] : shapes) mesh.AddBlendShape(std::string(name), Deltas(g, delta));
}

}  // namespace Quorvane::Art
