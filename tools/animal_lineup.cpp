// Draws the species side by side in a window, seen from the side, all in one pose, and writes a screenshot:
// a quick look at proportions and gaits while working on the animals' art.
//
//   animal_lineup [--pose stand|walk|trot|run|sprint|swim|eat|bite|hit|dead] [--frames N] [--screenshot FILE]
#include <cstdio>
#include <cstring>
#include <string>

#include "content/art/AnimalModel.h"
#include "content/art/AnimalPoseAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/face/window/WindowFace.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;
using namespace Quorvane::Art;

namespace {

// A flat 60 by 60 square centred on the origin at y = 0, the height the animals are placed at. Its
// green is carried by the vertices, one colour for all four.
std::shared_ptr<Mesh> Ground() {
  auto plane = std::make_shared<Mesh>("ground");
  plane->SetVertices({{-30, 0, -30}, {-30, 0, 30}, {30, 0, 30}, {30, 0, -30}});
  plane->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  plane->SetColors(std::vector<Color>(4, Color{0.42f, 0.62f, 0.3f, 1}));
  // Two triangles share the diagonal from corner 0 to corner 2. This corner order makes each face
  // up by the right-hand rule, in agreement with the normals; swapping two indices would turn a
  // face downwards.
  plane->SetTriangles({0, 1, 2, 0, 2, 3});
  return plane;
}

// Runs for each animal before every engine step. It edits a copy of the current parameters and
// hands it back, so fields the pose does not name keep their values. "stand", like a name that
// matches nothing, changes nothing.
void Apply(AnimalPoseAnimator& pose, const std::string& name, float t) {
  PoseParameters p = pose.parameters();
  if (name == "walk") p.speed = 1.6f;
  if (name == "trot") p.speed = 3.2f;
  if (name == "run") p.speed = 5.5f;
  if (name == "sprint") p.speed = 8.5f;
  if (name == "swim") p.speed = 2.f, p.swimming = true;
  if (name == "eat") p.eating = true;
  if (name == "dead") p.dead = true;
  // Strikes land a little before the picture is taken.
  if (name == "bite" && t > 1.7f && t < 1.72f) p.attackTrigger = true, p.hasAimPoint = false;
  // The 0.02 s window is a little wider than one 1/60 s frame, so a frame falls inside it: frame
  // 112 (t = 1.867) here, frame 103 (t = 1.717) for the bite. A run needs at least 113 or 104
  // frames to reach them.
  if (name == "hit" && t > 1.85f && t < 1.87f) p.hitTrigger = true;
  pose.SetParameters(p);
}

}  // namespace

int main(int argc, char** argv) {
  std::string poseName = "stand", shot = "lineup.png";
  int frames = 120;
  // Arguments are taken as name and value pairs, and the bound keeps argv[i + 1] a real argument.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--pose"))
      poseName = argv[i + 1];
    else if (!std::strcmp(argv[i], "--frames"))
      frames = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--screenshot"))
      shot = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  Engine engine;
  WindowFace face;
  WindowOptions options;
  options.width = 1280, options.height = 720;
  std::string error;
  if (!face.Open(options, error)) {
    std::fprintf(stderr, "animal_lineup: %s\n", error.c_str());
    return 1;
  }
  RenderSettings::SetAmbientLight({0.45f, 0.48f, 0.55f, 1});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* ground = GameObject::Create("Ground");
  auto* r = ground->AddComponent<MeshRenderer>();
  r->SetSharedMesh(Ground());
  r->SetSharedMaterial(std::make_shared<Material>("Standard"));

  // Matched by index with the scales below; a new species needs an entry in both and a higher loop
  // count.
  const Species order[] = {Species::Hare, Species::Fox, Species::Wolf, Species::Boar, Species::Deer, Species::Bear};
  const float scales[] = {1.25f, 1.05f, 1.f, 1.f, 1.1f, 1.35f};  // as the world's animals are sized
  std::vector<AnimalPoseAnimator*> poses;
  float x = -5.2f;
  for (int i = 0; i < 6; ++i) {
    AnimalLook look;
    look.species = order[i];
    look.scale = scales[i];
    GameObject* model = BuildAnimalModel(look, nullptr);
    model->transform()->SetPosition({x, 0, 0});
    model->transform()->SetEulerAngles({0, 90, 0});  // facing +X, seen from the side
    poses.push_back(model->AddComponent<AnimalPoseAnimator>());
    // The hare gets a narrower gap, so the animals stand at x = -5.2, -3.9, -1.8, 0.3, 2.4 and
    // 4.5.
    x += i == 0 ? 1.3f : 2.1f;
  }
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->SetFieldOfView(40);
  camera->transform()->SetPosition({0, 2.2f, -10.5f});
  camera->transform()->LookAt({0, 0.6f, 0});

  // Ends after the requested frames or once PumpEvents returns false; the screenshot is attempted
  // either way.
  for (int f = 0; f < frames && face.PumpEvents(); ++f) {
    for (AnimalPoseAnimator* pose : poses) Apply(*pose, poseName, f / 60.f);
    // The same fixed step as the t given to Apply, so a pose depends on the frame number, not on
    // the machine's speed.
    engine.Step(1.f / 60.f);
    face.Present();
  }
  if (!face.Screenshot(shot, error)) {
    std::fprintf(stderr, "animal_lineup: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
