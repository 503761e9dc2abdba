/*
 * Builds hats and magic signs in code and hands them out by catalogue index or by name. A sign is
 * described once, as a pair of left and right edges; from those come both a solid badge mesh and a
 * picture with transparent surroundings. Meshes and textures are built on first request and then
 * shared through static caches, whereas materials are made anew on each call. A worn sign is drawn
 * on a panel that AddMagicSign hangs under the head bone, and the caller then shows it and gives
 * it a material from SignMaterial.
 */
#include "content/art/Wearables.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "content/art/AnimalModel.h"
#include "content/art/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Quorvane::Art {

using engine::Color;

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
// The position in these lists is the index used everywhere below. A new entry also needs its case
// in HatMesh, or in SignOutline and SignMesh along with a colour in kSignColors.
const std::string_view kHats[] = {"", "hat_straw", "hat_crown", "hat_flower_wreath"};
const std::string_view kSigns[] = {"", "sign_moon", "sign_flame", "sign_leaf"};
constexpr Color kSignColors[] = {
    {1, 1, 1, 1}, {0.85f, 0.9f, 1.0f, 1}, {1.0f, 0.55f, 0.12f, 1}, {0.35f, 0.9f, 0.35f, 1}};

Vector3 OnCircle(float radius, float angle, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

std::shared_ptr<engine::Mesh> StrawHat() {
  MeshBuilder b;
  b.SetColor({0.90f, 0.79f, 0.45f, 1});
  b.AddTube({{Vector3(0, 0, 0), 0.2f, 0.2f}, {Vector3(0, 0.015f, 0), 0.2f, 0.2f}}, 12);
  // The crown starts at 0.01, inside the brim's 0.015 thickness, so no gap shows between them.
  b.AddTube({{Vector3(0, 0.01f, 0), 0.1f, 0.1f}, {Vector3(0, 0.1f, 0), 0.085f, 0.085f}}, 10);
  b.SetColor({0.75f, 0.15f, 0.15f, 1});
  // The band is 0.003 to 0.004 wider than the crown at the same height, enough to keep it from
  // being buried in the straw.
  b.AddTube({{Vector3(0, 0.015f, 0), 0.102f, 0.102f}, {Vector3(0, 0.035f, 0), 0.1f, 0.1f}}, 10);
  return b.ToMesh("hat_straw", false);
}

std::shared_ptr<engine::Mesh> Crown() {
  MeshBuilder b;
  b.SetColor({0.95f, 0.75f, 0.2f, 1});
  b.AddTube({{Vector3(0, 0, 0), 0.1f, 0.1f}, {Vector3(0, 0.05f, 0), 0.105f, 0.105f}}, 10);
  for (int i = 0; i < 5; ++i) {
    float a = kTwoPi * static_cast<float>(i) / 5.f;
    // The jewel at the end of each pass leaves the builder red, so gold has to be set again for
    // the next point.
    b.SetColor({0.95f, 0.75f, 0.2f, 1});
    b.AddCone(OnCircle(0.095f, a, 0.045f), 0.025f, OnCircle(0.1f, a, 0.11f), 4);
    b.SetColor({0.8f, 0.1f, 0.2f, 1});
    // Points stand 72 degrees apart and the jewels are turned by a further 36, which puts each one
    // midway between two points.
    b.AddEllipsoid(OnCircle(0.106f, a + kTwoPi / 10.f, 0.025f), Vector3(0, 0.01f, 0), 0.012f, 0.012f, 4, 2);
  }
  return b.ToMesh("hat_crown", false);
}

std::shared_ptr<engine::Mesh> FlowerWreath() {
  MeshBuilder b;
  const Color petals[] = {{1.0f, 0.6f, 0.75f, 1}, {1, 1, 1, 1}, {1.0f, 0.85f, 0.2f, 1}};
  for (int i = 0; i < 12; ++i) {
    float a = kTwoPi * static_cast<float>(i) / 12.f;
    b.SetColor({0.25f, 0.55f, 0.2f, 1});
    // The leaf's long axis is turned a quarter circle from its place on the ring, so it lies along
    // the wreath rather than pointing outward.
    b.AddEllipsoid(OnCircle(0.11f, a, 0.02f), OnCircle(0.02f, a + std::numbers::pi_v<float> / 2, 0), 0.018f, 0.012f, 4,
                   3);
    if (i % 2 == 0) {
      // Every second leaf carries a flower, six in all, and halving i makes the three petal
      // colours take turns: i of 0, 2, 4, 6 picks 0, 1, 2, 0.
      b.SetColor(petals[(i / 2) % 3]);
      b.AddEllipsoid(OnCircle(0.115f, a, 0.04f), Vector3(0, 0.012f, 0), 0.025f, 0.025f, 5, 2);
    }
  }
  return b.ToMesh("hat_flower_wreath", false);
}

// A flat badge between two outlines sampled at the same points (left and right edges of the shape).
std::shared_ptr<engine::Mesh> Badge(const std::string& name, const std::vector<engine::Vector2>& left,
                                    const std::vector<engine::Vector2>& right, const Color& color) {
  // Both edges must have the same number of points, since each step joins point i of one with
  // point i of the other. Fewer than two points give no faces.
  MeshBuilder b;
  b.SetColor(color);
  const float half = 0.008f;
  auto at = [&](const engine::Vector2& p, float z) { return Corner{Vector3(p.x, p.y, z)}; };
  for (size_t i = 0; i + 1 < left.size(); ++i) {
    const engine::Vector2 &l0 = left[i], &l1 = left[i + 1], &r0 = right[i], &r1 = right[i + 1];
    engine::Vector2 mid = (l0 + l1 + r0 + r1) * 0.25f;
    // The reference point lies behind the face being added, on the far side of the badge: the
    // front at 0.008 is turned away from -0.032 and so faces +Z, and the back does the reverse.
    for (float z : {half, -half})
      b.AddQuadFacingAway(at(l0, z), at(r0, z), at(r1, z), at(l1, z), Vector3(mid.x, mid.y, -z * 4));
    Vector3 inside(mid.x, mid.y, 0);
    b.AddQuadFacingAway(at(l0, half), at(l1, half), at(l1, -half), at(l0, -half), inside);
    b.AddQuadFacingAway(at(r0, half), at(r1, half), at(r1, -half), at(r0, -half), inside);
  }
  return b.ToMesh(name, false);
}

struct Outline {
  std::vector<engine::Vector2> left, right;  // the two edges of the shape, sampled at the same points
};

Outline MoonOutline() {
  Outline o;
  for (int i = 0; i <= 12; ++i) {
    float t = static_cast<float>(i) / 12.f;
    float a = std::numbers::pi_v<float> * (0.5f + t);  // the left half of a circle, top to bottom
    // Both edges use the same angle, but the inner one is smaller and moved right, which leaves a
    // crescent. Halfway down, the left edge is at -0.06 and the right at -0.025.
    o.left.push_back({std::cos(a) * 0.06f, std::sin(a) * 0.06f});
    o.right.push_back({std::cos(a) * 0.045f + 0.02f, std::sin(a) * 0.05f});
  }
  return o;
}

Outline FlameOutline() {
  Outline o;
  for (int i = 0; i <= 10; ++i) {
    float t = static_cast<float>(i) / 10.f;  // bottom to tip
    // The power moves the sine's peak from the middle down to about t = 0.37, and the last factor
    // thins the upper part further, so the flame is fat near its base and closes at both ends.
    float width = std::sin(std::numbers::pi_v<float> * std::pow(t, 0.7f)) * 0.04f * (1.1f - t);
    // Sway grows with height: the base stays at x = 0 while the tip ends almost 0.01 to the left.
    float sway = std::sin(t * 5.f) * 0.01f * t;
    o.left.push_back({sway - width, t * 0.12f - 0.05f});
    o.right.push_back({sway + width, t * 0.12f - 0.05f});
  }
  return o;
}

Outline LeafOutline() {
  Outline o;
  for (int i = 0; i <= 10; ++i) {
    float t = static_cast<float>(i) / 10.f;
    float width = std::sin(std::numbers::pi_v<float> * t) * 0.035f;
    float y = t * 0.11f - 0.05f;
    o.left.push_back({-width + t * 0.01f, y});
    o.right.push_back({width + t * 0.01f, y});
  }
  // The stalk: a thin strip below the blade.
  o.left.insert(o.left.begin(), engine::Vector2(-0.003f, -0.07f));
  // Both edges get their extra point at the front, which keeps the pairs aligned and the order
  // from bottom to top.
  o.right.insert(o.right.begin(), engine::Vector2(0.003f, -0.07f));
  return o;
}

Outline SignOutline(int index) {
  switch (index) {
    case 1:
      return MoonOutline();
    case 2:
      return FlameOutline();
    // Callers let only 1 to 3 through, so this case means sign 3.
    default:
      return LeafOutline();
  }
}

// Inside the band between the two edges: the strip of quads the badge is made of.
bool InsideOutline(const Outline& o, engine::Vector2 p) {
  auto inTriangle = [](engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    auto side = [](engine::Vector2 p, engine::Vector2 q, engine::Vector2 r) {
      return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // Each value tells on which side of one edge the point lies. Mixed signs mean outside; testing
    // for a mix instead of one fixed sign makes the result independent of the triangle's winding,
    // and points on an edge count as inside.
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
  for (size_t i = 0; i + 1 < o.left.size(); ++i)
    if (inTriangle(p, o.left[i], o.right[i], o.right[i + 1]) || inTriangle(p, o.left[i], o.right[i + 1], o.left[i + 1]))
      return true;
  return false;
}

std::shared_ptr<engine::Mesh> SignBadge(int index) {
  Outline o = SignOutline(index);
  return Badge(std::string(kSigns[index]), o.left, o.right, kSignColors[index]);
}

// The symbol drawn over the sign panel's square of 0.16 units, with a soft glow around it.
std::shared_ptr<engine::Texture> BuildSignTexture(int index) {
  // The half size must equal the one in SignPanel, because pixels are mapped to panel units here
  // so that the outline can be tested directly. One pixel covers 0.16 / 64 = 0.0025 units.
  const int n = 64;
  const float half = 0.08f;
  Outline o = SignOutline(index);
  auto texture = std::make_shared<engine::Texture>(n, n, std::string(kSigns[index]));
  texture->SetWrapMode(engine::WrapMode::Clamp);
  std::vector<engine::Color32> pixels(static_cast<size_t>(n) * n);
  const Color c = kSignColors[index];
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Texture u runs toward the panel's -X (the front viewer's right), as the panel's UVs say.
      const float size = static_cast<float>(n);
      // Column 0 maps to x = +0.07875 and row 0 to y = -0.07875, the pixel centres nearest the
      // panel corner with UV (0, 0).
      engine::Vector2 p(-((static_cast<float>(x) + 0.5f) / size * 2 - 1) * half,
                        ((static_cast<float>(y) + 0.5f) / size * 2 - 1) * half);
      float cover = 0;
      // Four samples per pixel smooth the edge; the glow is the shape seen a little larger.
      for (engine::Vector2 d : {engine::Vector2(-0.25f), engine::Vector2(0.25f), engine::Vector2(-0.25f, 0.25f),
                                engine::Vector2(0.25f, -0.25f)})
        cover += InsideOutline(o, p + d * (2 * half / n)) ? 0.25f : 0.f;
      // Shrinking the point by 0.85 reaches a halo outside the shape; stretching it by 1.15
      // reaches hollows facing the centre. For the moon at y = 0, x = -0.065 glows by the first
      // test and x = -0.022 by the second.
      bool glow = cover == 0 && (InsideOutline(o, p * 0.85f) || InsideOutline(o, p * 1.15f));
      float alpha = cover > 0 ? cover : (glow ? 0.3f : 0.f);
      // Clear pixels keep the sign's colour too, so filtering across the edge doesn't mix in
      // another tint.
      pixels[static_cast<size_t>(y) * n + x] = engine::Color32::From({c.r, c.g, c.b, alpha});
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

// A square panel in the XY plane facing +Z, carried by one bone (its own object).
std::shared_ptr<engine::Mesh> SignPanel() {
  const float h = 0.08f;
  auto mesh = std::make_shared<engine::Mesh>("MagicSign");
  mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
  mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, 1)));
  mesh->SetColors(std::vector<Color>(4, Color::White()));
  // Seen from the front (+Z) the panel's +X runs to the viewer's left, so u runs the other way.
  mesh->SetUVs({{1, 0}, {1, 1}, {0, 1}, {0, 0}});
  mesh->SetBoneWeights(std::vector<BoneWeight>(4));
  // The vertices are already in the space of the single bone, the sign's own transform, so its
  // bind pose is the identity.
  mesh->SetBindposes({engine::Matrix4(1)});
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  mesh->RecalculateBounds();
  return mesh;
}

// Looking up a new index inserts an empty pointer, which is then filled in place; later calls
// return the same mesh, so changing it changes it for all users.
template <class Build>
std::shared_ptr<engine::Mesh> Cached(std::map<int, std::shared_ptr<engine::Mesh>>& cache, int index, Build build) {
  auto& slot = cache[index];
  if (!slot) slot = build();
  return slot;
}

// The search starts at 1 because entry 0 means wearing nothing. A result of -1 falls to the
// nullptr branch of the mesh and material lookups.
int IndexOf(const std::string_view* names, int count, std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 1; i < count; ++i)
    if (names[i] == name) return i;
  return -1;
}

}  // namespace

int HatCount() { return static_cast<int>(std::size(kHats)); }
int SignCount() { return static_cast<int>(std::size(kSigns)); }
std::string_view HatName(int index) { return index >= 0 && index < HatCount() ? kHats[index] : std::string_view{}; }
std::string_view SignName(int index) { return index >= 0 && index < SignCount() ? kSigns[index] : std::string_view{}; }

std::shared_ptr<engine::Mesh> HatMesh(int index) {
  static std::map<int, std::shared_ptr<engine::Mesh>> cache;
  switch (index) {
    case 1:
      return Cached(cache, index, StrawHat);
    case 2:
      return Cached(cache, index, Crown);
    case 3:
      return Cached(cache, index, FlowerWreath);
    default:
      return nullptr;
  }
}

std::shared_ptr<engine::Mesh> SignMesh(int index) {
  // Hats and signs have separate caches because both count from 1.
  static std::map<int, std::shared_ptr<engine::Mesh>> cache;
  switch (index) {
    case 1:
    case 2:
    case 3:
      return Cached(cache, index, [index] { return SignBadge(index); });
    default:
      return nullptr;
  }
}

std::shared_ptr<engine::Mesh> HatMeshByName(std::string_view name) { return HatMesh(IndexOf(kHats, HatCount(), name)); }
std::shared_ptr<engine::Mesh> SignMeshByName(std::string_view name) {
  return SignMesh(IndexOf(kSigns, SignCount(), name));
}

std::shared_ptr<engine::Texture> SignTexture(int index) {
  static std::map<int, std::shared_ptr<engine::Texture>> cache;
  if (index <= 0 || index >= SignCount()) return nullptr;
  auto& slot = cache[index];
  if (!slot) slot = BuildSignTexture(index);
  return slot;
}

// A fresh material lets one wearer's sign be tinted without touching the others, while the picture
// behind it stays shared.
std::shared_ptr<engine::Material> SignMaterial(int index) {
  if (index <= 0 || index >= SignCount()) return nullptr;
  auto m = std::make_shared<engine::Material>("Unlit", std::string(kSigns[index]));
  m->SetColor(Color::White());
  m->SetMainTexture(SignTexture(index));
  m->SetFloat("_Cull", 0);
  m->SetFloat("_Mode", 1);
  return m;
}

// Each call creates another sign object, so call it once per model. A null model gives nullptr as
// well.
engine::SkinnedMeshRenderer* AddMagicSign(engine::GameObject* model, Species species) {
  engine::Transform* head = model ? FindChainBone(model->transform(), "Head") : nullptr;
  if (!head) return nullptr;
  engine::GameObject* sign = engine::GameObject::Create("MagicSign", head, false);
  // The sign takes the model's layer, so layer-based drawing treats it as part of the animal.
  sign->SetLayer(model->layer());
  sign->transform()->SetLocalPosition(SignOffset(species));
  auto* renderer = sign->AddComponent<engine::SkinnedMeshRenderer>();
  static const std::shared_ptr<engine::Mesh> panel = SignPanel();
  renderer->SetSharedMesh(panel);
  // The sign's own transform serves as bone and root; being a child of the head, it follows the
  // head's animation without further work.
  renderer->SetBones({sign->transform()});
  renderer->SetRootBone(sign->transform());
  return renderer;
}

std::shared_ptr<engine::Material> SignMaterialByName(std::string_view name) {
  return SignMaterial(IndexOf(kSigns, SignCount(), name));
}

std::shared_ptr<engine::Material> MakeWearableMaterial() {
  auto m = std::make_shared<engine::Material>("Standard", "Wearable");
  m->SetColor(Color::White());
  return m;
}

Vector3 HatOffset(Species species) {
  const SpeciesShape& s = ShapeOf(species);
  return {0, s.headRadius * 0.85f, s.headLength * 0.2f};
}

Vector3 SignOffset(Species species) {
  const SpeciesShape& s = ShapeOf(species);
  // The 0.08 is half the panel's height, so its lower edge floats 1.9 head radii above the bone. A
  // head radius of 0.2 puts the centre at 0.46 and that edge at 0.38.
  return {0, s.headRadius * 1.9f + 0.08f, s.headLength * 0.3f};
}

}  // namespace Quorvane::Art
