/*
 * Builds a skinned animal mesh from a species' proportions. The skeleton is laid out first, in
 * model space, and tubes, cones, boxes and ellipsoids are then placed around its bones, each
 * vertex weighted to one or two of them. Every part also records a tag and an anchor for each
 * vertex; texture coordinates are worked out from tags and positions once all parts exist. The
 * final step turns this geometry into a mesh, adds bind poses from the same skeleton and then the
 * body blend shapes.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "content/art/AnimalParts.h"
#include "content/art/AnimalRig.h"
#include "content/art/CoatTextures.h"
#include "content/art/MeshBuilder.h"

namespace Quorvane::Art {

using engine::Color;

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

// The full weight goes to one bone; the other three slots name bone 0 with weight 0 and so have no
// effect.
BoneWeight W(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }
// Splits the weight between two bones, the shares adding up to 1: with towardB 0.7, bone a gets
// 0.3 and bone b 0.7.
BoneWeight W2(int a, int b, float towardB) { return {{a, b, 0, 0}, {1 - towardB, towardB, 0, 0}}; }

// Projects p on the line and clamps to the ends: for a at z = 0, b at z = 2 and p at z = 3, t is 6
// / 4 = 1.5, clamped to 1, which gives b. A segment of no length gives a instead of dividing by
// zero.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? engine::math::Clamp01(glm::dot(p - a, ab) / len2) : 0.f;
  return a + ab * t;
}

// Needs at least one point, since it starts from line.front(); a single point is returned as it
// is. On a tie the earlier segment wins.
Vector3 ClosestOnPolyline(const Vector3& p, const std::vector<Vector3>& line) {
  Vector3 best = line.front();
  float bestD = 1e30f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    Vector3 c = ClosestOnSegment(p, line[i], line[i + 1]);
    float d = glm::length(c - p);
    if (d < bestD) bestD = d, best = c;
  }
  return best;
}

// Builds one animal part by part. Each part sets the tag and anchor of its vertices for the morph targets.
class AnimalBuilder {
 public:
  // Keeps a reference to the shape, not a copy, so the shape must outlive the builder.
  explicit AnimalBuilder(const SpeciesShape& shape) : s_(shape), bones_(AnimalSkeleton(shape)) {}

  // Head() stores the head and snout points copied out below, and ApplyUVs() comes last because it
  // measures the bounds of all the vertices. The mesh builder is moved into the result, so an
  // AnimalBuilder can build only once.
  AnimalGeometry Build() {
    Torso();
    Neck();
    Head();
    Legs();
    Tail();
    ApplyUVs();
    AnimalGeometry g;
    g.builder = std::move(b_);
    g.headCenter = headCenter_;
    g.headForward = headForward_;
    g.snoutBase = snoutBase_;
    g.snoutLength = s_.snoutLength;
    // Halfway between the two middle spine bones, which lie at -L/6 and +L/6, so at z = 0 in the
    // present skeleton.
    g.bellyCenterZ = P(BoneSpine).z * 0.5f + P(BoneSpine1).z * 0.5f;
    g.bodyLength = s_.bodyLength;
    return g;
  }

 private:
  Vector3 P(int bone) const { return bones_[static_cast<size_t>(bone)].position; }

  // Runs `part` and gives the vertices it added the tag and an anchor computed from each position.
  void Part(AnimalPart tag, const Color& color, const std::function<void()>& part,
            const std::function<Vector3(const Vector3&)>& anchor) {
    // Vertices are only appended, so those from this index on belong to the part. Tag and colour
    // are set before part() runs, the anchors after it, when the positions are known.
    size_t from = b_.positions.size();
    b_.SetTag(static_cast<int>(tag));
    b_.SetColor(color);
    part();
    for (size_t i = from; i < b_.positions.size(); ++i) b_.anchors[i] = anchor(b_.positions[i]);
  }

  // Six rings run from behind the pelvis to in front of the shoulders, the end ones narrowed to
  // round off the trunk. For the wolf they reach from z = -0.607 to 0.595. Each ring follows a
  // single bone, so the bending is spread over the faces between rings.
  void Torso() {
    float side = s_.bodySide, up = s_.bodyUp;
    std::vector<Ring> rings = {
        {P(BonePelvis) + Vector3(0, 0.05f * up, -0.55f * up), side * 0.55f, up * 0.55f, W(BonePelvis)},
        {P(BonePelvis), side * 0.95f, up * 0.92f, W(BonePelvis)},
        {P(BoneSpine) + Vector3(0, -0.04f * up, 0), side * 1.0f, up * 1.02f, W(BoneSpine)},
        {P(BoneSpine1) + Vector3(0, -0.03f * up, 0), side * 1.04f, up * 1.04f, W(BoneSpine1)},
        {P(BoneSpine2), side * 0.98f, up * 1.0f, W(BoneSpine2)},
        {P(BoneSpine2) + Vector3(0, 0.1f * up, 0.5f * up), side * 0.6f, up * 0.62f, W(BoneSpine2)},
    };
    // The ring centres form the trunk's middle line. Anchoring each vertex to its nearest point
    // there makes the offset from anchor to vertex point outwards from the trunk.
    std::vector<Vector3> axis;
    for (const Ring& r : rings) axis.push_back(r.center);
    Part(
        AnimalPart::Body, Color::White(), [&] { b_.AddTube(rings, 8); },
        [axis](const Vector3& p) { return ClosestOnPolyline(p, axis); });
  }

  // The first ring sits back towards the trunk and is shared equally by the last spine bone and
  // the neck, and the last ring leans 70% to the head. Both joints therefore bend without a hard
  // crease.
  void Neck() {
    Vector3 base = P(BoneNeck), head = P(BoneHead);
    Vector3 dir = engine::math::Normalized(head - base);
    float r = s_.neckRadius;
    std::vector<Ring> rings = {{base - dir * (r * 0.8f), r * 1.35f, r * 1.35f, W2(BoneSpine2, BoneNeck, 0.5f)},
                               {base, r * 1.1f, r * 1.15f, W(BoneNeck)},
                               {(base + head) * 0.5f, r, r * 1.05f, W(BoneNeck)},
                               {head, r * 0.95f, r, W2(BoneNeck, BoneHead, 0.7f)}};
    Part(
        AnimalPart::Neck, Color::White(), [&] { b_.AddTube(rings, 7); },
        [base, head](const Vector3& p) { return ClosestOnSegment(p, base, head); });
  }

  void Head() {
    Vector3 h = P(BoneHead);
    // The face points 12 degrees below level whatever the pitch of the neck.
    Vector3 f = glm::normalize(Vector3(0, -std::sin(12.f * kDegrees), std::cos(12.f * kDegrees)));
    Vector3 upv = glm::normalize(glm::cross(f, engine::math::Right));
    // Keeps the vector pointing up whichever sign the cross product's operand order gives; the
    // eyes, antlers and jaw are offset along it.
    if (upv.y < 0) upv = -upv;
    Vector3 side = engine::math::Right;
    float r = s_.headRadius, len = s_.headLength, snout = s_.snoutLength;
    headForward_ = f;
    // Distances run forward from the head bone. For the wolf, with a head of 0.24 m and a snout of
    // 0.17 m, the centre lies at 0.096, the snout base at 0.192 and the tip at 0.362.
    headCenter_ = h + f * (len * 0.4f);
    snoutBase_ = h + f * (len * 0.8f) - upv * (r * 0.1f);
    Vector3 tip = snoutBase_ + f * snout;
    std::vector<Ring> skull = {{h - f * (r * 0.55f), r * 0.5f, r * 0.5f, W(BoneHead)},
                               {h + f * (len * 0.15f), r, r, W(BoneHead)},
                               {h + f * (len * 0.5f), r * 0.95f, r * 0.88f, W(BoneHead)},
                               {snoutBase_, r * 0.62f, r * 0.55f, W(BoneHead)},
                               {tip, r * 0.36f, r * 0.3f, W(BoneHead)}};
    // The skull, jaw, tongue and nose share this one anchor. Eyes, ears, antlers and tusks use
    // points of their own.
    Vector3 hc = headCenter_;
    Part(
        AnimalPart::Head, Color::White(), [&] { b_.AddTube(skull, 7); }, [hc](const Vector3&) { return hc; });

    // Weighted wholly to the jaw bone, so turning that bone opens the mouth while the skull stays
    // still. The chin ends at 85% of the snout, behind the nose.
    Vector3 hinge = P(BoneJaw), chin = snoutBase_ + f * (snout * 0.85f) - upv * (r * 0.38f);
    Part(
        AnimalPart::Jaw, Color::White(),
        [&] {
          b_.AddTube({{hinge, r * 0.45f, r * 0.25f, W(BoneJaw)}, {chin, r * 0.28f, r * 0.14f, W(BoneJaw)}}, 6);
        },
        [hc](const Vector3&) { return hc; });
    // The tongue has its own bone, a child of the jaw, so it follows the mouth and can also move
    // by itself.
    Vector3 tongue = P(BoneTongue);
    Part(
        AnimalPart::Tongue, {0.86f, 0.42f, 0.46f, 1},
        [&] { b_.AddBox(tongue, Vector3(r * 0.22f, r * 0.04f, snout * 0.35f), W(BoneTongue)); },
        [hc](const Vector3&) { return hc; });
    Vector3 nose = tip + f * (r * 0.04f) + upv * (r * 0.05f);
    Part(
        AnimalPart::Nose, {0.12f, 0.10f, 0.10f, 1},
        [&] { b_.AddEllipsoid(nose, f * (r * 0.12f), r * 0.2f, r * 0.15f, 5, 3, W(BoneHead)); },
        [hc](const Vector3&) { return hc; });

    // The left side is -1 and lies at negative x, the same convention as in AnimalSkeleton, so
    // each ear meets its own bone.
    for (float sgn : {-1.f, 1.f}) {
      Vector3 eye = h + f * (len * 0.55f) + side * (sgn * r * 0.78f) + upv * (r * 0.32f);
      Part(
          AnimalPart::Eye, {0.04f, 0.04f, 0.05f, 1},
          [&] { b_.AddEllipsoid(eye, side * (sgn * r * 0.12f), r * 0.17f, r * 0.17f, 6, 3, W(BoneHead)); },
          [eye](const Vector3&) { return eye; });
      int earBone = sgn < 0 ? BoneEarL : BoneEarR;
      Vector3 earBase = P(earBone);
      // The tip leans outwards and back: for the wolf's 0.13 m ear, 0.026 m out, 0.13 m up and
      // about 0.02 m back.
      Vector3 earTip = earBase + Vector3(sgn * s_.earLength * 0.2f, s_.earLength, -s_.earLength * 0.15f);
      Part(
          AnimalPart::Ear, Color::White(), [&] { b_.AddCone(earBase, s_.earWidth * 0.5f, earTip, 4, W(earBone)); },
          [earBase](const Vector3&) { return earBase; });
      if (s_.antlers) Antler(h + upv * (r * 0.8f) + side * (sgn * r * 0.35f) + f * (len * 0.2f), sgn);
      if (s_.tusks) {
        // Tusks grow from the side of the snout but are weighted to the jaw, so they move with the
        // mouth.
        Vector3 root = snoutBase_ + f * (snout * 0.7f) + side * (sgn * r * 0.4f) - upv * (r * 0.2f);
        Vector3 point = root + f * (r * 0.25f) + upv * (r * 0.45f) + side * (sgn * r * 0.1f);
        Part(
            AnimalPart::Horn, {0.93f, 0.90f, 0.80f, 1}, [&] { b_.AddCone(root, r * 0.08f, point, 4, W(BoneJaw)); },
            [root](const Vector3&) { return root; });
      }
    }
  }

  // One stem forks at `mid` into a rear point and a forward prong, all sized by the head radius.
  // With the deer's 0.10 m, the fork is 0.12 m out, 0.22 m up and 0.06 m back from the base.
  // Everything follows the head bone and shares the base as anchor.
  void Antler(const Vector3& base, float sgn) {
    Color c{0.58f, 0.47f, 0.33f, 1};
    float r = s_.headRadius;
    Vector3 mid = base + Vector3(sgn * r * 1.2f, r * 2.2f, -r * 0.6f);
    Vector3 top = mid + Vector3(sgn * r * 0.6f, r * 1.8f, r * 0.5f);
    Vector3 prong = mid + Vector3(0, r * 1.2f, r * 1.2f);
    Part(
        AnimalPart::Horn, c,
        [&] {
          b_.AddTube({{base, r * 0.12f, r * 0.12f, W(BoneHead)}, {mid, r * 0.09f, r * 0.09f, W(BoneHead)}}, 4);
          b_.AddCone(mid, r * 0.09f, top, 4, W(BoneHead));
          b_.AddCone(mid, r * 0.07f, prong, 4, W(BoneHead));
        },
        [base](const Vector3&) { return base; });
  }

  // Hip and knee come from the skeleton, but the ankle and foot heights come from the leg's
  // radius, so thicker legs have higher ankles. The knee must stay above the ankle or the tube
  // folds back: the hare's hind leg has them at about 0.084 m and 0.053 m.
  void Leg(int upperBone, int lowerBone, AnimalPart tag, float thickness, bool hind) {
    Vector3 top = P(upperBone), knee = P(lowerBone);
    float r = s_.legRadius * thickness;
    float footZ = knee.z + (hind ? 0.02f : 0.01f);
    Vector3 ankle(knee.x, r * 1.6f, footZ);
    Vector3 foot(knee.x, r * 0.25f, footZ + r * 0.4f);  // the tilted sole just touches y = 0
    std::vector<Ring> rings = {{top + Vector3(0, r * 1.2f, 0), r * 1.9f, r * 2.1f, W(upperBone)},
                               {(top + knee) * 0.5f, r * 1.45f, r * 1.5f, W(upperBone)},
                               {knee, r * 1.0f, r * 1.0f, W2(upperBone, lowerBone, 0.5f)},
                               {ankle, r * 0.8f, r * 0.8f, W(lowerBone)}};
    // The line goes on to the foot because the shaft and the foot, built as two parts below, share
    // the same anchor function.
    std::vector<Vector3> axis = {rings[0].center, rings[1].center, knee, ankle, foot};
    auto anchor = [axis](const Vector3& p) { return ClosestOnPolyline(p, axis); };
    // The thigh starts inside the body and the foot continues the ankle: neither cap would show.
    Part(
        tag, Color::White(), [&] { b_.AddTube(rings, 6, false, false); }, anchor);
    Color footColor = s_.hooves ? Color{0.20f, 0.17f, 0.15f, 1} : Color{0.8f, 0.8f, 0.8f, 1};
    // A paw keeps the leg's tag and so gets coat coordinates in ApplyUVs(); a hoof has a tag of
    // its own and is sent to the plain corner.
    Part(
        s_.hooves ? AnimalPart::Hoof : tag, footColor,
        [&] {
          b_.AddTube({{ankle, r * 0.8f, r * 0.8f, W(lowerBone)}, {foot, r * 0.95f, r * 1.0f, W(lowerBone)}}, 6, false);
        },
        anchor);
  }

  void Legs() {
    Leg(BoneThighL, BoneShinL, AnimalPart::HindLeg, s_.hindLegScale, true);
    Leg(BoneThighR, BoneShinR, AnimalPart::HindLeg, s_.hindLegScale, true);
    Leg(BoneArmL, BoneForearmL, AnimalPart::FrontLeg, 1.f, false);
    Leg(BoneArmR, BoneForearmR, AnimalPart::FrontLeg, 1.f, false);
  }

  void Tail() {
    Vector3 root = P(BoneTail), t1 = P(BoneTail1), t2 = P(BoneTail2);
    // One more step of the same length: the tail bones stand at 0, 1/3 and 2/3 of the tail, so the
    // tip lands at its full length. There is no bone at the tip; it follows the last one, and its
    // zero radius closes the tube to a point.
    Vector3 tip = t2 + (t2 - t1);
    float r = s_.tailRadius;
    std::vector<Ring> rings = {{root, r, r, W(BoneTail)},
                               {t1, r * 1.25f, r * 1.2f, W(BoneTail1)},
                               {t2, r * 0.95f, r * 0.9f, W(BoneTail2)},
                               {tip, 0, 0, W(BoneTail2)}};
    Part(
        AnimalPart::Tail, Color::White(), [&] { b_.AddTube(rings, 6); }, [root](const Vector3&) { return root; });
  }

  // Coat coordinates: u from tail to nose, v from the feet to the top of the back; features that keep
  // their own colour point at the coat's plain white corner.
  void ApplyUVs() {
    // The bounds cover every part, nose and tail included, but only their z extent is used.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& p : b_.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // This height gives v = 1 before scaling. For the wolf it is 0.62 + 0.027 + 0.264, about 0.91
    // m.
    float topOfBack = P(BoneSpine1).y + s_.bodyUp * 1.1f;
    b_.uvs.resize(b_.positions.size());
    for (size_t i = 0; i < b_.positions.size(); ++i) {
      auto part = static_cast<AnimalPart>(b_.tags[i]);
      if (KeepsOwnColour(part)) {
        b_.uvs[i] = {kPlainCornerUV, kPlainCornerUV};
        continue;
      }
      const Vector3& p = b_.positions[i];
      // Legs take the colour of the lower flank rather than the belly's.
      bool leg = part == AnimalPart::FrontLeg || part == AnimalPart::HindLeg;
      // On a leg v moves only from 0.4 at the ground to 0.5 at body height: a wolf's vertex at
      // 0.31 m, half its leg height, gets 0.45. Other parts use their height directly.
      float v = leg ? 0.4f + 0.1f * engine::math::Clamp01(p.y / s_.legHeight)
                    : engine::math::InverseLerp(0.f, topOfBack, p.y);
      // The rearmost vertex has u = 0 and the foremost 0.97, so the last 3% of the texture's width
      // is left out.
      b_.uvs[i] = {engine::math::InverseLerp(lo.z, hi.z, p.z) * 0.97f, v * 0.97f};
    }
  }

  const SpeciesShape& s_;
  std::array<BonePlacement, BoneCount> bones_;
  MeshBuilder b_;
  Vector3 headCenter_{0}, headForward_{0, 0, 1}, snoutBase_{0};
};

}  // namespace

// The jaw is not in this list: it wears the coat like the skull.
bool KeepsOwnColour(AnimalPart part) {
  return part == AnimalPart::Eye || part == AnimalPart::Nose || part == AnimalPart::Tongue ||
         part == AnimalPart::Hoof || part == AnimalPart::Horn;
}

// Positions are in model space, not relative to the parent. The order of the calls matters,
// because the neck, legs and tail read back the spine positions set before them. A bone without a
// set() call would stay a nameless entry at its default values.
std::array<BonePlacement, BoneCount> AnimalSkeleton(const SpeciesShape& s) {
  std::array<BonePlacement, BoneCount> b{};
  auto set = [&](int i, std::string_view name, int parent, Vector3 p) {
    b[static_cast<size_t>(i)] = {name, parent, p};
  };
  // The four trunk bones are evenly spaced, L/3 apart and centred on z = 0, each a third of
  // chestRise above the one behind. The hare's negative rise makes its front lower than its hips.
  float legH = s.legHeight, L = s.bodyLength;
  set(BoneCG, "CG", -1, {0, legH, 0});
  set(BonePelvis, "Pelvis", BoneCG, {0, legH, -L / 2});
  set(BoneSpine, "Spine", BonePelvis, {0, legH + s.chestRise / 3, -L / 6});
  set(BoneSpine1, "Spine1", BoneSpine, {0, legH + s.chestRise * 2 / 3, L / 6});
  set(BoneSpine2, "Spine2", BoneSpine1, {0, legH + s.chestRise, L / 2});
  Vector3 neck = b[BoneSpine2].position + Vector3(0, s.bodyUp * 0.45f, s.bodySide * 0.45f);
  set(BoneNeck, "Neck", BoneSpine2, neck);
  float pitch = s.neckPitch * kDegrees;
  // For the wolf, 0.28 m at 35 degrees puts the head 0.161 m above and 0.229 m ahead of the neck
  // bone.
  Vector3 head = neck + Vector3(0, std::sin(pitch), std::cos(pitch)) * s.neckLength;
  set(BoneHead, "Head", BoneNeck, head);
  Vector3 jaw = head + Vector3(0, -s.headRadius * 0.5f, s.headLength * 0.3f);
  set(BoneJaw, "Jaw", BoneHead, jaw);
  set(BoneTongue, "Tongue", BoneJaw,
      jaw + Vector3(0, s.headRadius * 0.12f, s.snoutLength * 0.6f + s.headLength * 0.3f));

  Vector3 pelvis = b[BonePelvis].position, shoulders = b[BoneSpine2].position;
  for (float sgn : {-1.f, 1.f}) {
    bool left = sgn < 0;
    // Legs start inside the trunk, at 55% of its half-width. The lower joint is set at 48% of the
    // hip's or shoulder's height, a little behind it on the hind legs and a little ahead on the
    // front ones, which gives each pair its own bend.
    Vector3 hip = pelvis + Vector3(sgn * s.bodySide * 0.55f, -s.bodyUp * 0.35f, 0.02f);
    set(left ? BoneThighL : BoneThighR, left ? "ThighL" : "ThighR", BonePelvis, hip);
    set(left ? BoneShinL : BoneShinR, left ? "ShinL" : "ShinR", left ? BoneThighL : BoneThighR,
        {hip.x, hip.y * 0.48f, hip.z - 0.04f * L});
    Vector3 shoulder = shoulders + Vector3(sgn * s.bodySide * 0.55f, -s.bodyUp * 0.35f, -0.02f);
    set(left ? BoneArmL : BoneArmR, left ? "ArmL" : "ArmR", BoneSpine2, shoulder);
    set(left ? BoneForearmL : BoneForearmR, left ? "ForearmL" : "ForearmR", left ? BoneArmL : BoneArmR,
        {shoulder.x, shoulder.y * 0.48f, shoulder.z + 0.02f * L});
    set(left ? BoneEarL : BoneEarR, left ? "EarL" : "EarR", BoneHead,
        head + Vector3(sgn * s.headRadius * 0.5f, s.headRadius * 0.72f, s.headLength * 0.05f));
  }
  // Droop counts downwards, so the hare's -20 degrees raises its tail.
  float droop = s.tailDroop * kDegrees;
  Vector3 root = pelvis + Vector3(0, s.bodyUp * 0.45f, -s.bodyUp * 0.5f);
  Vector3 dir(0, -std::sin(droop), -std::cos(droop));
  set(BoneTail, "Tail", BonePelvis, root);
  set(BoneTail1, "Tail1", BoneTail, root + dir * (s.tailLength / 3));
  set(BoneTail2, "Tail2", BoneTail1, root + dir * (s.tailLength * 2 / 3));
  return b;
}

AnimalGeometry BuildAnimalGeometry(Species species) { return AnimalBuilder(ShapeOf(species)).Build(); }

// The skeleton is computed here a second time, apart from the builder's. Both come from the same
// shape, so the bind poses match the vertices.
std::shared_ptr<engine::Mesh> BuildAnimalMesh(Species species) {
  const SpeciesShape& shape = ShapeOf(species);
  AnimalGeometry g = BuildAnimalGeometry(species);
  auto mesh = g.builder.ToMesh(std::string(shape.name), true);
  std::vector<engine::Matrix4> bindposes;
  // Bind poses follow the bone numbering, which the vertex weights use as indices. Bones have no
  // rotation at rest, so each is the opposite translation: the wolf's pelvis at (0, 0.62, -0.475)
  // gives (0, -0.62, 0.475).
  for (const BonePlacement& bone : AnimalSkeleton(shape))
    bindposes.push_back(glm::inverse(glm::translate(engine::Matrix4(1), bone.position)));
  mesh->SetBindposes(std::move(bindposes));
  AddBodyBlendShapes(*mesh, g);
  return mesh;
}

}  // namespace Quorvane::Art
