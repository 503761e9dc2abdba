// Opens the window face on a small test scene (terrain, water, coloured meshes, a skinned mesh with a blend
// shape, particles, a line, a 3D text popup and a UI canvas with Chinese text), runs it and writes a
// screenshot; with --bench it reports frames per second.
//
//   render_preview [--window WxH] [--frames N] [--screenshot FILE] [--bench] [--fullscreen] [--empty]
//                  [--selftest]
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/face/window/WindowFace.h"
#include "engine/input/Input.h"
#include "engine/physics/HeightField.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

// Assets the scene refers to without owning them (UI pictures, sprites) and what the self-test counts.
int playClicks = 0;
std::shared_ptr<Texture> keepAlive;
std::shared_ptr<Texture> portrait;
std::shared_ptr<RenderTexture> mapTarget;

// CPU seconds used by every thread of the process (the software rasterizer's included).
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::shared_ptr<Mesh> Box(Color color) {
  // 24 vertices so each face keeps a flat normal (the low-poly look).
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  std::vector<std::uint32_t> t;
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& f : axes) {
    Vector3 u = std::abs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 r = glm::cross(u, f);  // with u up and f toward the viewer, r points right on screen
    auto b = static_cast<std::uint32_t>(v.size());
    for (Vector2 k : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
      v.push_back((f + r * k.x + u * k.y) * 0.5f);
      n.push_back(f);
      c.push_back(color);
    }
    t.insert(t.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  auto m = std::make_shared<Mesh>("box");
  m->SetVertices(v);
  m->SetNormals(n);
  m->SetColors(c);
  m->SetTriangles(t);
  // Orientation check: flip any face whose winding disagrees with its normal.
  m->RecalculateNormals();
  bool flipped = glm::dot(m->normals()[0], n[0]) < 0;
  if (flipped) {
    for (size_t i = 0; i < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
    m->SetTriangles(t);
  }
  m->SetNormals(n);
  return m;
}

GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at, Vector3 scale,
                  std::shared_ptr<Material> mat) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  o->transform()->SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMesh(std::move(mesh));
  r->SetSharedMaterial(std::move(mat));
  return o;
}

void BuildWorld() {
  RenderSettings::SetAmbientLight({0.42f, 0.46f, 0.55f, 1});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  HeightField field;
  field.samplesX = field.samplesZ = 65;
  field.sizeX = field.sizeZ = 80;
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x) {
      float fx = x / 64.f, fz = z / 64.f;
      float hill = 8 * std::sin(fx * 5.f) * std::cos(fz * 4.f) + 10 * fz * fz;
      float lake = -4 * std::exp(-((fx - 0.5f) * (fx - 0.5f) + (fz - 0.3f) * (fz - 0.3f)) * 30);
      field.heights.push_back(std::max(-3.f, hill * 0.6f + lake + 1));
    }
  auto lit = std::make_shared<Material>("Standard");
  Place("Terrain", MakeTerrainMesh(field), {-40, 0, -10}, Vector3(1), lit);

  auto water = std::make_shared<Material>("Water", "water");
  water->SetColor("_Color", {0.15f, 0.42f, 0.62f, 0.8f});
  water->SetColor("_HorizonColor", {0.6f, 0.8f, 0.95f, 1});
  auto plane = std::make_shared<Mesh>("water");
  plane->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
  plane->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  plane->SetTriangles({0, 1, 2, 0, 2, 3});
  Place("Water", plane, {0, 0.5f, 20}, {60, 1, 40}, water);

  Place("Red", Box({0.85f, 0.2f, 0.15f, 1}), {-4, 2.5f, 8}, Vector3(2), lit);
  Place("Yellow", Box({0.95f, 0.8f, 0.2f, 1}), {0, 2.0f, 6}, Vector3(1.5f), lit);
  Place("Blue", Box({0.25f, 0.4f, 0.9f, 1}), {4, 3.0f, 10}, {1, 3, 1}, lit);

  // A skinned box with a "stretch" blend shape half applied and its top bone raised.
  auto body = Box({0.7f, 0.45f, 0.3f, 1});
  std::vector<Vector3> stretch;
  for (const Vector3& p : body->vertices()) stretch.push_back(p.x > 0 ? Vector3(1, 0, 0) : Vector3(0));
  body->AddBlendShape("stretch", stretch);
  GameObject* animal = GameObject::Create("Animal");
  animal->transform()->SetPosition({6, 1.5f, 3});
  GameObject* head = GameObject::Create("Head", animal->transform());
  std::vector<BoneWeight> weights;
  for (const Vector3& p : body->vertices()) {
    BoneWeight w;
    w.boneIndex = {p.y > 0 ? 1 : 0, 0, 0, 0};
    weights.push_back(w);
  }
  body->SetBoneWeights(weights);
  // Bind pose of a bone: mesh space -> bone space at bind time (bone world inverse x renderer world).
  Matrix4 meshToWorld = animal->transform()->localToWorldMatrix();
  body->SetBindposes({glm::inverse(animal->transform()->localToWorldMatrix()) * meshToWorld,
                      glm::inverse(head->transform()->localToWorldMatrix()) * meshToWorld});
  auto* skin = animal->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(body);
  skin->SetSharedMaterial(lit);
  skin->SetBones({animal->transform(), head->transform()});
  skin->SetBlendShapeWeight(0, 60);
  head->transform()->SetLocalPosition({0, 0.8f, 0});

  GameObject* fx = GameObject::Create("Sparks");
  fx->transform()->SetPosition({0, 3, 6});
  fx->transform()->SetEulerAngles({-90, 0, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->startColor = {1, 0.8f, 0.2f, 1};
  ps->endColor = {1, 0.2f, 0.1f, 0};
  ps->rateOverTime = 40;
  ps->startSpeed = 3;
  ps->gravityModifier = 0.3f;
  ps->Play();

  GameObject* line = GameObject::Create("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  lr->SetPositions({{-6, 1, 4}, {-2, 4, 6}, {2, 1, 8}, {6, 5, 9}});
  lr->SetStartColor({0, 1, 0.4f, 1});
  lr->SetEndColor({0, 0.3f, 1, 1});
  lr->SetWidth(0.25f);

  // A map-style icon: a sprite of a generated texture floating over the red box.
  auto iconTexture = std::make_shared<Texture>(32, 32, "icon");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = x - 15.5f, dy = y - 15.5f;
      bool ring = dx * dx + dy * dy < 15 * 15 && dx * dx + dy * dy > 9 * 9;
      iconTexture->SetPixel(x, y, ring ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0});
    }
  GameObject* icon = GameObject::Create("Icon");
  icon->transform()->SetPosition({-4, 5, 8});
  auto* sr = icon->AddComponent<SpriteRenderer>();
  Sprite sprite;
  sprite.texture = iconTexture.get();
  sprite.rect = {0, 0, 32, 32};
  sprite.pixelsPerUnit = 24;
  sr->SetSprite(sprite);
  sr->SetColor({1, 0.3f, 0.9f, 1});
  keepAlive = iconTexture;

  GameObject* popup = GameObject::Create("Popup");
  popup->transform()->SetPosition({0, 5, 6});
  auto* tm = popup->AddComponent<TextMesh>();
  tm->SetText("+15 XP");
  tm->SetColor({1, 0.9f, 0.2f, 1});
  tm->SetCharacterSize(0.1f);
  tm->SetFontSize(60);

  // A quiet looping chord as music (it plays on while game audio is paused).
  auto chord = std::make_shared<AudioClip>("chord", 22050, 1, 22050);
  std::vector<float> samples(22050);
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i) / 22050.f;
    samples[i] =
        0.2f * (std::sin(6.2831853f * 220 * t) + std::sin(6.2831853f * 277.2f * t) + std::sin(6.2831853f * 329.6f * t));
  }
  chord->SetData(samples);
  GameObject::Create("Music")->AddComponentWith<AudioSource>([&](AudioSource& s) {
    s.SetClip(chord);
    s.SetLoop(true);
    s.SetVolume(0.3f);
    s.SetIgnoreListenerPause(true);
  });

  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 7, -8});
  camera->transform()->SetEulerAngles({20, 0, 0});
  camera->AddComponent<Camera>()->SetFarClipPlane(500);
}

void BuildUi() {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  Transform* root = canvas->transform();
  Image* panel = UiFactory::CreateImage("Panel", root, {-450, 230}, {340, 220}, {0.1f, 0.12f, 0.2f, 0.75f});
  UiFactory::CreateText("Title", panel->transform(), "Quorvane 世界 — 你好！", {0, 80}, {320, 40})->SetFontSize(24);
  UiFactory::CreateButton("Play", panel->transform(), {0, 25}, {220, 44}, "开始游戏 Play")->onClick.AddListener([] {
    ++playClicks;
  });
  Slider* slider = UiFactory::CreateSlider("Volume", panel->transform(), {0, -25}, {220, 20});
  slider->SetValue(0.6f);
  InputField* field = UiFactory::CreateInputField("Name", panel->transform(), {0, -70}, {220, 34});
  field->SetText("Барсик");
  field->ActivateInputField();
  Image* bar = UiFactory::CreateImage("Health", root, {450, 320}, {300, 26}, {0.9f, 0.2f, 0.2f, 1});
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.7f);
  // A portrait: a camera rendered once into a render texture, read back into a texture (as quest givers do),
  // and a map camera drawing every frame into a render texture shown by a raw image.
  GameObject* portraitCam = GameObject::Create("PortraitCamera");
  portraitCam->transform()->SetPosition({6, 2.5f, 0});
  portraitCam->transform()->LookAt({6, 2, 3});
  auto* pc = portraitCam->AddComponent<Camera>();
  pc->SetClearFlags(CameraClearFlags::SolidColor);
  pc->SetBackgroundColor({0.9f, 0.85f, 0.7f, 1});
  auto target = std::make_shared<RenderTexture>(256, 256);
  pc->SetTargetTexture(target);
  pc->Render();
  portrait = std::make_shared<Texture>(256, 256, "portrait");
  portrait->ReadPixels(*target, {0, 0, 256, 256}, 0, 0);
  portrait->Apply();
  pc->SetTargetTexture(nullptr);
  pc->SetEnabled(false);
  auto* face =
      UiFactory::CreateRect("Portrait", root, {-530, -230}, {200, 200})->gameObject()->AddComponent<RawImage>();
  face->SetTexture(portrait.get());

  GameObject* mapCam = GameObject::Create("MapCamera");
  mapCam->transform()->SetPosition({0, 60, 10});
  mapCam->transform()->SetEulerAngles({90, 0, 0});
  auto* mc = mapCam->AddComponent<Camera>();
  mc->SetOrthographic(true);
  mc->SetOrthographicSize(30);
  mapTarget = std::make_shared<RenderTexture>(256, 256);
  mc->SetTargetTexture(mapTarget);
  auto* map = UiFactory::CreateRect("Map", root, {-300, -230}, {200, 200})->gameObject()->AddComponent<RawImage>();
  map->SetRenderTexture(mapTarget.get());

  Image* gauge = UiFactory::CreateImage("Cooldown", root, {560, -280}, {90, 90}, {0.3f, 0.8f, 1, 0.9f});
  gauge->SetType(Image::Type::Filled);
  gauge->SetFillAmount(0.65f);
}

// Feeds SDL events through the face as a player would and checks what the game sees.
int SelfTest(WindowFace& face, Engine& engine) {
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
  };
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  auto frame = [&] {
    face.PumpEvents();
    engine.Step(1.f / 60.f);
    face.Present();
  };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_W;
  push(key);
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  push(key);
  frame();
  frame();
  check(Input::GetAxisRaw("Vertical") == 1, "W holds Vertical at 1");
  check(Input::GetButton("Jump"), "Space holds Jump");
  key.type = SDL_KEYUP;
  push(key);
  key.key.keysym.scancode = SDL_SCANCODE_W;
  push(key);
  frame();
  frame();
  check(Input::GetAxisRaw("Vertical") == 0 && !Input::GetButton("Jump"), "releasing the keys releases them");

  // The Play button's centre in window pixels (y down).
  Vector3 centre = GameObject::Find("Play")->GetComponent<RectTransform>()->WorldCenter();
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = static_cast<int>(centre.x);
  mouse.button.y = face.height() - static_cast<int>(centre.y);
  push(mouse);
  mouse.type = SDL_MOUSEBUTTONUP;
  push(mouse);
  frame();
  check(playClicks == 1, "a click on the Play button presses it");
  check(!Input::GetButton("Fire1"), "a click on a widget does not fire");

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  frame();
  auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
  float before = music->time();
  frame();
  check(AudioListener::pause(), "losing focus pauses game audio");
  check(music->isPlaying() && music->time() != before, "the music plays on");
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  frame();
  check(!AudioListener::pause(), "focus back resumes it");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  WindowOptions options;
  int frames = 120;
  std::string shot;
  bool bench = false;
  bool empty = false;
  bool selftest = false;  // drive the input back end with synthetic events and check the results  // camera and sky
                          // only: the floor of the frame cost
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string error;
    if (a == "--window" && i + 1 < argc) {
      if (!WindowOptions::ParseSize(argv[++i], options.width, options.height, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
      }
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--screenshot" && i + 1 < argc) {
      shot = argv[++i];
    } else if (a == "--bench") {
      bench = true;
    } else if (a == "--selftest") {
      selftest = true;
    } else if (a == "--empty") {
      empty = true;
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  Engine engine;
  WindowFace face;
  std::string error;
  if (!face.Open(options, error)) {
    std::fprintf(stderr, "render_preview: %s\n", error.c_str());
    return 1;
  }
  if (empty) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
  } else {
    BuildWorld();
    BuildUi();
  }
  if (selftest) return SelfTest(face, engine);
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  double cpuStart = ProcessCpuSeconds();
  double stepSeconds = 0, presentSeconds = 0;
  int drawn = 0;
  for (int f = 0; f < frames && face.PumpEvents(); ++f) {
    auto t0 = Clock::now();
    engine.Step(1.f / 60.f);
    auto t1 = Clock::now();
    ++drawn;
    face.Present();
    stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    presentSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!shot.empty() && !face.Screenshot(shot, error)) {  // the last frame shown
    std::fprintf(stderr, "render_preview: %s\n", error.c_str());
    return 1;
  }
  // On a busy machine wall time says little; CPU time per frame over all threads does: on N free cores
  // the frame rate is at most N / (CPU seconds per frame).
  double cpuPerFrame = (ProcessCpuSeconds() - cpuStart) / drawn;
  if (bench)
    std::printf(
        "%d frames at %dx%d in %.2f s: %.1f fps (step+draw %.2f ms, present %.2f ms per frame; "
        "%.1f CPU ms per frame, %.0f fps on 2 free cores at best)\n",
        drawn, face.width(), face.height(), seconds, drawn / seconds, 1000 * stepSeconds / drawn,
        1000 * presentSeconds / drawn, 1000 * cpuPerFrame, 2 / cpuPerFrame);
  return 0;
}
