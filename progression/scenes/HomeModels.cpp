/*
 * Builds the home's props in code as single meshes coloured part by part, and wraps them in scene
 * objects. Each public builder fills a local MeshBuilder, directly or through the helpers, and
 * returns the finished mesh; AddModel then attaches it to a new object with the one shared
 * material. Boxes are given by centre and half extents, so a part whose centre height equals its
 * half height stands on the ground at y = 0. Sizes passed in are full sizes and are halved here.
 */
#include "progression/scenes/HomeModels.h"

#include <cmath>
#include <vector>

#include "content/art/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Quorvane::Progression::HomeModels {

using Art::MeshBuilder;
using engine::Color;
using engine::Vector3;
using Type = Data::Home::HomeData::ImprovementType;

namespace {

const Color kWood{0.55f, 0.38f, 0.2f, 1};
const Color kDarkWood{0.4f, 0.26f, 0.13f, 1};
const Color kStone{0.6f, 0.6f, 0.62f, 1};
const Color kLeaves{0.25f, 0.55f, 0.22f, 1};

void Track(MeshBuilder& b) {
  b.SetColor({0.72f, 0.55f, 0.35f, 1});
  b.AddBox({0, 0.05f, 0}, {0.9f, 0.05f, 1.8f});
  b.SetColor(Color::White());
  // The stripes span 0.10 to 0.12 in height, resting on the track's top at 0.10.
  for (float z : {-1.2f, 0.f, 1.2f}) b.AddBox({0, 0.11f, z}, {0.9f, 0.01f, 0.06f});
}

void Post(MeshBuilder& b) {
  b.SetColor(kWood);
  b.AddBox({0, 0.8f, 0}, {0.18f, 0.8f, 0.18f});
  b.SetColor(kDarkWood);
  // The bands are 0.04 wider than the post on each side, so they stand out instead of vanishing
  // inside it.
  for (float y : {0.5f, 1.0f}) b.AddBox({0, y, 0}, {0.22f, 0.06f, 0.22f});
  b.SetColor({0.85f, 0.2f, 0.2f, 1});
  b.AddBox({0, 1.65f, 0}, {0.25f, 0.05f, 0.25f});
}

void Pool(MeshBuilder& b, float radius) {
  b.SetColor(kStone);
  b.AddBox({0, 0.08f, 0}, {radius + 0.2f, 0.08f, radius + 0.2f});
  b.SetColor({0.2f, 0.45f, 0.85f, 1});
  b.AddBox({0, 0.17f, 0}, {radius, 0.02f, radius});
}

void Bush(MeshBuilder& b, float height) {
  b.SetColor(kDarkWood);
  // The trunk ends at 0.6 of the height while the leaves begin at 0.4, so its top is hidden among
  // them.
  b.AddBox({0, height * 0.3f, 0}, {0.12f, height * 0.3f, 0.12f});
  b.SetColor(kLeaves);
  b.AddEllipsoid({0, height * 0.75f, 0}, {0, height * 0.35f, 0}, height * 0.45f, height * 0.45f, 7, 5);
  b.SetColor({0.8f, 0.1f, 0.25f, 1});
  for (int i = 0; i < 5; ++i) {
    // A step of 1.256 is about a fifth of a full turn, which spreads the five berries evenly.
    const float a = i * 1.256f;
    b.AddBox({std::cos(a) * height * 0.42f, height * 0.7f, std::sin(a) * height * 0.42f}, Vector3(0.07f));
  }
}

// A warm bed: a ring of woven twigs around a hollow of straw, low enough never to hide the animal on it.
void Den(MeshBuilder& b, float size) {
  b.SetColor(kDarkWood);
  std::vector<Art::Ring> ring;
  // Eleven points for ten segments: 10 times 0.6283 is a full turn, so the last point falls on the
  // first and closes the ring.
  for (int i = 0; i <= 10; ++i) {
    const float a = static_cast<float>(i) * 0.6283f;
    ring.push_back({{std::cos(a) * size * 0.8f, 0.18f, std::sin(a) * size * 0.8f}, 0.2f, 0.16f, {}});
  }
  b.AddTube(ring, 5, false, false);
  b.SetColor({0.86f, 0.74f, 0.42f, 1});
  b.AddEllipsoid({0, 0.08f, 0}, {0, 0.08f, 0}, size * 0.75f, size * 0.75f, 10, 2);
  b.SetColor({0.72f, 0.3f, 0.22f, 1});  // a blanket of leaves
  b.AddEllipsoid({size * 0.15f, 0.16f, -size * 0.1f}, {0, 0.05f, 0}, size * 0.35f, size * 0.3f, 7, 2);
}

void DenFurnishing(MeshBuilder& b, engine::Vector2 floor) {
  const float hx = floor.x / 2, hz = floor.y / 2;
  const Color straw{0.82f, 0.7f, 0.4f, 1}, bone{0.92f, 0.9f, 0.82f, 1}, cap{0.75f, 0.25f, 0.18f, 1};
  // Straw strewn over the earth.
  b.SetColor(straw);
  // These places are fixed and do not scale with the floor. They reach 24 from the middle on both
  // axes, so a floor with a side under 48 would leave some straw outside it.
  const Vector3 patches[] = {{-4, 0, -14},  {5, 0, -16}, {-12, 0, 10}, {13, 0, 9}, {0, 0, 8},
                             {-22, 0, -20}, {22, 0, 20}, {-6, 0, 24},  {24, 0, -3}};
  for (const Vector3& p : patches) b.AddEllipsoid(p + Vector3(0, 0.02f, 0), {0, 0.02f, 0}, 1.6f, 1.1f, 7, 2);
  // Logs lying along the walls.
  b.SetColor(kDarkWood);
  // Each log reaches 3 to either side of its centre. The one at hz - 2 is turned along x to follow
  // its wall and the others lie along z; the test below repeats that expression, so the two must
  // be changed together.
  for (const Vector3& p : {Vector3(-hx + 2.f, 0.35f, -14), Vector3(hx - 2.f, 0.35f, 14), Vector3(-10, 0.35f, hz - 2.f)})
    b.AddTube({{p - Vector3(p.z == hz - 2.f ? 3.f : 0, 0, p.z == hz - 2.f ? 0 : 3.f), 0.35f, 0.35f, {}},
               {p + Vector3(p.z == hz - 2.f ? 3.f : 0, 0, p.z == hz - 2.f ? 0 : 3.f), 0.35f, 0.35f, {}}},
              7);
  // A few gnawed bones and a ring of mushrooms in the corners.
  b.SetColor(bone);
  for (const Vector3& p : {Vector3(-20, 0.08f, 22), Vector3(21, 0.08f, -21), Vector3(6, 0.08f, -23)}) {
    b.AddBox(p, {0.45f, 0.06f, 0.06f});
    b.AddEllipsoid(p + Vector3(0.5f, 0.02f, 0), {0.08f, 0, 0}, 0.1f, 0.1f, 5, 2);
    // Subtracting -0.02 raises this knob by 0.02, level with the one at the other end.
    b.AddEllipsoid(p - Vector3(0.5f, -0.02f, 0), {0.08f, 0, 0}, 0.1f, 0.1f, 5, 2);
  }
  for (const Vector3& corner : {Vector3(-hx + 4, 0, -hz + 4), Vector3(hx - 4, 0, hz - 4), Vector3(hx - 4, 0, -hz + 6)})
    for (int i = 0; i < 6; ++i) {
      // A step of 1.047 is about a sixth of a turn, so six mushrooms form a ring of radius 1.2
      // around the point.
      const float a = static_cast<float>(i) * 1.047f;
      const Vector3 at = corner + Vector3(std::cos(a), 0, std::sin(a)) * 1.2f;
      b.SetColor(bone);
      b.AddBox(at + Vector3(0, 0.15f, 0), {0.05f, 0.15f, 0.05f});
      b.SetColor(cap);
      b.AddEllipsoid(at + Vector3(0, 0.32f, 0), {0, 0.07f, 0}, 0.2f, 0.2f, 6, 2);
    }
}

void DenWalls(MeshBuilder& b, engine::Vector2 floor, float height) {
  const float hx = floor.x / 2, hz = floor.y / 2;
  const Color earth{0.4f, 0.3f, 0.2f, 1}, darkEarth{0.3f, 0.22f, 0.15f, 1}, rock{0.5f, 0.48f, 0.45f, 1};
  const Color moss{0.3f, 0.46f, 0.22f, 1};
  // The walls of earth, leaning in a little as they rise, with boulders and roots along their foot.
  int k = 0;
  // Places the pieces of one wall from one corner to the next; inward must point into the room,
  // since the boulders and roots are shifted along it and the earth against it. The counter k runs
  // on through all four walls, so the pattern does not restart at a corner.
  auto wall = [&](Vector3 from, Vector3 to, Vector3 inward) {
    const Vector3 along = to - from;
    // One piece for each full 6 units: a wall of 56 gets 9, centred about 6.2 apart. A wall
    // shorter than 6 gets none, and the loop that divides by pieces is then never entered.
    const int pieces = static_cast<int>(glm::length(along) / 6.f);
    for (int i = 0; i < pieces; ++i, ++k) {
      const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces);
      const Vector3 at = from + along * t;
      // Lean cycles through 0, 0.3 and 0.6. Piece 0 is dark earth with a mossy boulder and no
      // lean; piece 1 is lighter earth with bare rock and a lean of 0.3.
      const float lean = (k % 3) * 0.3f;
      b.SetColor(k % 2 ? earth : darkEarth);
      // The earth reaches from 0.12 of the height below the floor to 0.12 above the nominal
      // height, so no gap shows at the foot. With a height of 5 that is -0.6 to 5.6.
      b.AddEllipsoid(at + Vector3(0, height * 0.5f, 0) - inward * 0.6f, {0, height * 0.62f, 0}, 3.6f, 1.6f + lean, 6,
                     4);
      b.SetColor(k % 3 ? rock : moss);
      b.AddEllipsoid(at + inward * (1.2f + lean) + Vector3(0, 0.4f, 0), {0, 0.5f + lean * 0.5f, 0}, 0.9f + lean, 0.8f,
                     6, 3);
      // A root hanging from the rim.
      b.SetColor(kDarkWood);
      b.AddCone(at + inward * 0.9f + Vector3(0, height, 0), 0.12f, at + inward * 1.2f + Vector3(0, height * 0.55f, 0),
                4);
    }
  };
  wall({-hx, 0, hz}, {hx, 0, hz}, {0, 0, -1});
  wall({-hx, 0, -hz}, {hx, 0, -hz}, {0, 0, 1});
  wall({hx, 0, -hz}, {hx, 0, hz}, {-1, 0, 0});
  wall({-hx, 0, -hz}, {-hx, 0, hz}, {1, 0, 0});
}

}  // namespace

// The room is centred on the origin, so the walls stand at plus and minus half of each floor side.
std::shared_ptr<engine::Mesh> DenInterior(engine::Vector2 floor, float wallHeight) {
  MeshBuilder b;
  DenWalls(b, floor, wallHeight);
  DenFurnishing(b, floor);
  return b.ToMesh("HomeDen", false);
}

std::shared_ptr<engine::Mesh> Fence(engine::Vector2 size) {
  MeshBuilder b;
  const float hx = size.x / 2, hz = size.y / 2;
  b.SetColor(kWood);
  // Four posts of height 1 mark the corners, and the rails below run from corner to corner at two
  // heights.
  for (float x : {-hx, hx})
    for (float z : {-hz, hz}) b.AddBox({x, 0.5f, z}, {0.08f, 0.5f, 0.08f});
  b.SetColor(kDarkWood);
  for (float y : {0.35f, 0.75f}) {
    b.AddBox({0, y, -hz}, {hx, 0.04f, 0.03f});
    b.AddBox({0, y, hz}, {hx, 0.04f, 0.03f});
    b.AddBox({-hx, y, 0}, {0.03f, 0.04f, hz});
    b.AddBox({hx, y, 0}, {0.03f, 0.04f, hz});
  }
  return b.ToMesh("HomeFence", false);
}

std::shared_ptr<engine::Mesh> Improvement(Type type) {
  MeshBuilder b;
  switch (type) {
    case Type::Speed:
      Track(b);
      break;
    case Type::Attack:
      Post(b);
      break;
    case Type::Swim:
      Pool(b, 1.5f);
      break;
    case Type::Energy:
      Bush(b, 1.6f);
      break;
    case Type::Life:
      Den(b, 1.4f);
      break;
  }
  // A type outside the switch adds no shapes, so the mesh is made from an empty builder.
  return b.ToMesh("HomeImprovement", false);
}

std::shared_ptr<engine::Mesh> PortalArch(float width, float height) {
  MeshBuilder b;
  const float hw = width / 2;
  // An animal's burrow: the mouth is lower than the volume that takes the player through, and the mound
  // stays under the camera's line of sight from behind the player, who starts a few steps before it.
  const float mouth = height * 0.5f;
  const Color earth{0.45f, 0.35f, 0.24f, 1}, rock{0.55f, 0.53f, 0.5f, 1}, moss{0.32f, 0.55f, 0.24f, 1};
  b.SetColor(earth);
  // The mound rises to 1.28 times the mouth: for a height of 3 the mouth is 1.5 and the mound's
  // top 1.92.
  b.AddEllipsoid({0, mouth * 0.5f, 0}, {0, mouth * 0.78f, 0}, hw + 1.1f, 1.1f, 9, 5);
  b.SetColor(moss);
  b.AddEllipsoid({0, mouth * 1.2f, 0}, {0, mouth * 0.14f, 0}, hw + 0.9f, 1.f, 8, 3);  // grass over the top
  b.SetColor(rock);
  for (float x : {-hw - 0.35f, hw + 0.35f}) {
    b.AddEllipsoid({x, mouth * 0.35f, 0.15f}, {0, mouth * 0.35f, 0}, 0.55f, 0.7f, 6, 4);
    // Scaling x by 1.25 pushes the smaller boulder outward on both sides, because x carries the
    // side's sign.
    b.AddEllipsoid({x * 1.25f, 0.3f, 0.5f}, {0, 0.3f, 0}, 0.45f, 0.45f, 6, 3);
  }
  // A log over the mouth.
  b.SetColor(kDarkWood);
  b.AddTube({{{-hw - 0.5f, mouth + 0.05f, 0.2f}, 0.2f, 0.2f, {}}, {{hw + 0.5f, mouth + 0.05f, 0.2f}, 0.2f, 0.2f, {}}},
            6);
  // The passage: the mouth's edge in shade, then darkness the eye reads as going on into the ground.
  b.SetColor({0.16f, 0.11f, 0.07f, 1});
  b.AddBox({0, mouth / 2, 0}, {hw, mouth / 2, 1.25f});
  b.SetColor({0.03f, 0.02f, 0.015f, 1});
  // The depths grow from the mound's 1.1 to 1.25 for the shade and 1.3 for the dark, so each shows
  // in front of the last. The dark box is 0.25 narrower on each side and ends 0.15 below the
  // mouth's top, leaving the shade as a border; half the width must therefore exceed 0.25.
  b.AddBox({0, mouth / 2 - 0.05f, 0}, {hw - 0.25f, mouth / 2 - 0.1f, 1.3f});
  return b.ToMesh("PortalArch", false);
}

std::shared_ptr<engine::Mesh> Slab(Vector3 size, Color colour, bool topAtOrigin) {
  MeshBuilder b;
  b.SetColor(colour);
  // With topAtOrigin a slab 0.2 thick spans -0.2 to 0, so its surface lies at the object's own
  // height; otherwise it spans -0.1 to 0.1.
  b.AddBox({0, topAtOrigin ? -size.y / 2 : 0, 0}, size / 2.f);
  return b.ToMesh("HomeSlab", false);
}

std::shared_ptr<engine::Material> PropMaterial() {
  // Made on the first call and shared by every prop from then on, so changing it for one model
  // changes them all.
  static std::shared_ptr<engine::Material> material = [] {
    auto m = std::make_shared<engine::Material>("Standard", "HomeProps");
    m->SetColor(Color::White());
    return m;
  }();
  return material;
}

// The mesh pointer is taken by value and moved on, so a caller can keep its own copy and give the
// same mesh to several models.
engine::GameObject* AddModel(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh) {
  engine::GameObject* model = engine::GameObject::Create(name, parent);
  auto* renderer = model->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(std::move(mesh));
  renderer->SetSharedMaterial(PropMaterial());
  return model;
}

}  // namespace Quorvane::Progression::HomeModels
