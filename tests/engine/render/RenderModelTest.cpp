/*
 * Checks the render module's data and rules through small scenes: cameras and their pixel frames,
 * visibility notices, materials, meshes, skinning, particles and textures. Tests with scene
 * objects first make an Engine, then build objects and components. Visibility is worked out by
 * engine.Step(), so those tests change the scene, step, and then read what a probe component
 * recorded. Particles are advanced by hand with Simulate(), which makes their counts exact. Screen
 * size and render settings are process-wide, so a test that depends on them sets or resets them
 * itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The bits of the index choose the corner: bit 0 is X, bit 1 is Y, bit 2 is Z, so vertex 5 is (+,
// -, +). Only the two Z faces have triangles; the eight corners still give the full bounds.
std::shared_ptr<Mesh> Cube(float half = 0.5f) {
  auto m = std::make_shared<Mesh>("cube");
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
  m->SetVertices(v);
  m->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6});
  return m;
}

// The test gets a plain pointer and does not delete it. An Engine must exist before this is
// called.
Camera* MakeCamera(Vector3 at, Vector3 euler = {0, 0, 0}) {
  GameObject* o = GameObject::Create("Camera");
  o->transform()->SetPosition(at);
  o->transform()->SetEulerAngles(euler);
  return o->AddComponent<Camera>();
}

TEST(RenderCameraTest, perspective_and_orthographic_points_round_trip_through_the_screen) {
  Engine engine;
  Screen::SetSize(1280, 720);
  Camera* cam = MakeCamera({1, 2, -10}, {10, 30, 0});
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    for (Vector3 world : {Vector3(1, 2, 0), Vector3(4, -1, 7), Vector3(-3, 5, 20)}) {
      // The point's z is its distance in front of the camera. Without it ScreenToWorldPoint could
      // not tell which point along the line of sight was meant.
      Vector3 s = cam->WorldToScreenPoint(world);
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(glm::length(back - world), 0.f, 1e-3f) << "ortho=" << ortho;
    }
  }
}

TEST(RenderCameraTest, screen_points_follow_the_forward_z_convention) {
  Engine engine;
  Screen::SetSize(1280, 720);
  // Without rotation the camera looks along +Z, so a point straight ahead lands in the middle of
  // 1280 x 720.
  Camera* cam = MakeCamera({0, 0, 0});
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);                        // distance in front
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640);  // +X is right
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 360);  // +Y is up
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);   // behind

  // A target texture and a viewport rectangle change the pixel frame.
  cam->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
  // The rectangle is the right half of a target 256 wide: 128 pixels starting at x = 128, with its
  // middle at 128 + 64 = 192. Screen points count from the target's edge, not the rectangle's.
  cam->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_EQ(cam->pixelWidth(), 128);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 192, 1e-3);

  // The middle of the right half, 192 across and 64 of 128 up, so the ray must run straight ahead.
  Ray ray = cam->ScreenPointToRay({192, 64, 0});
  EXPECT_NEAR(glm::length(ray.direction - Vector3(0, 0, 1)), 0, 1e-4);
}

TEST(RenderCameraTest, main_camera_is_the_enabled_one_tagged_main) {
  Engine engine;
  Camera* other = MakeCamera({0, 0, 0});
  Camera* a = MakeCamera({0, 0, 0});
  a->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  // The other camera is still enabled but lacks the tag, and it does not step in as the main one.
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

// Keeps the notices in the order they came, so a test can check repeats and order as well as the
// last state.
struct VisibilityProbe : Component {
  std::vector<std::string> got;
  void OnBecameVisible() override { got.push_back("visible"); }
  void OnBecameInvisible() override { got.push_back("invisible"); }
};

// The engine is a member, so it exists before SetUp() creates objects in it. The camera at z = -10
// looks along +Z and has the box at the origin in view; nothing is reported until the first
// Step().
struct RenderVisibilityTest : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  GameObject* box = nullptr;
  VisibilityProbe* probe = nullptr;
  void SetUp() override {
    cam = MakeCamera({0, 0, -10});
    box = GameObject::Create("box");
    box->AddComponent<MeshRenderer>()->SetSharedMesh(Cube());
    probe = box->AddComponent<VisibilityProbe>();
  }
};

TEST_F(RenderVisibilityTest, entering_and_leaving_the_frustum_notifies_once_each) {
  engine.Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"visible"}));
  engine.Step();
  EXPECT_EQ(probe->got.size(), 1u);            // no repeat while it stays in view
  box->transform()->SetPosition({0, 0, -20});  // behind the camera
  engine.Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"visible", "invisible"}));
  // Moving from one place out of view to another is no change, so the list stays at two entries.
  box->transform()->SetPosition({200, 0, 10});  // beside the view
  engine.Step();
  EXPECT_EQ(probe->got.size(), 2u);
  box->transform()->SetPosition({0, 0, 2000});  // past the far plane
  engine.Step();
  EXPECT_EQ(probe->got.size(), 2u);
  // The box reaches from 989.3 to 990.3, so being partly inside the view is enough to count as
  // visible.
  box->transform()->SetPosition({0, 0, 989.8f});  // the far plane is at z = 990: the box pokes over it
  engine.Step();
  EXPECT_EQ(probe->got.back(), "visible");
}

TEST_F(RenderVisibilityTest, culling_mask_and_camera_state_decide_who_sees_it) {
  box->SetLayer(5);
  // Clears the one bit of the box's layer, so this camera draws every layer except 5.
  cam->SetCullingMask(Camera::kEverything & ~(1u << 5));
  engine.Step();
  EXPECT_TRUE(probe->got.empty());
  EXPECT_FALSE(box->GetComponent<MeshRenderer>()->isVisible());

  Camera* second = MakeCamera({0, 0, -5});
  // The second camera sees layer 5 only. One camera that sees the box is enough, whatever the
  // first one leaves out.
  second->SetCullingMask(1u << 5);
  engine.Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"visible"}));
  second->gameObject()->SetActive(false);  // the only camera that saw it goes away
  engine.Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(RenderVisibilityTest, disabling_a_seen_renderer_reports_invisible_but_a_deactivated_object_hears_nothing) {
  auto* renderer = box->GetComponent<MeshRenderer>();
  engine.Step();
  renderer->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"visible", "invisible"}));
  renderer->SetEnabled(true);
  engine.Step();
  // The third entry came from enabling the renderer again. Deactivating the whole object adds no
  // fourth, unlike disabling only its renderer above.
  box->SetActive(false);
  engine.Step();
  EXPECT_EQ(probe->got, (std::vector<std::string>{"visible", "invisible", "visible"}));
  box->SetActive(true);
  engine.Step();
  EXPECT_EQ(probe->got.back(), "visible");
}

TEST(RenderMaterialTest, named_properties_and_per_renderer_copies) {
  Engine engine;
  auto shared = std::make_shared<Material>("Water");
  shared->SetColor("_HorizonColor", {0.1f, 0.2f, 0.3f, 1});
  shared->SetFloat("_WaveScale", 0.5f);
  auto tex = std::make_shared<Texture>(2, 2);
  shared->SetTexture("_MainTex", tex);
  EXPECT_EQ(shared->GetColor("_HorizonColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(shared->GetFloat("_WaveScale"), 0.5f);
  EXPECT_EQ(shared->mainTexture(), tex);
  // A missing property reads as zero or clear instead of failing; HasProperty is the way to tell
  // it from a stored zero.
  EXPECT_EQ(shared->GetFloat("_Missing"), 0.f);
  EXPECT_EQ(shared->GetColor("_Missing"), Color::Clear());
  EXPECT_FALSE(shared->HasProperty("_Missing"));

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);
  // The first call to material() gives this renderer a copy of its own, and later calls return
  // that same copy. The copy takes over the values set so far, such as _WaveScale, but has a
  // different id. Changing it leaves the shared material, and so the other renderer, as they were.
  Material* own = ra->material();
  EXPECT_EQ(ra->material(), own);  // copied once
  own->SetColor(Color::Black());
  EXPECT_EQ(shared->color(), Color::White());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::White());
  EXPECT_EQ(own->GetFloat("_WaveScale"), 0.5f);
  EXPECT_NE(own->id(), shared->id());
}

TEST(RenderSettingsTest, sky_atmosphere_thickness_is_a_material_property) {
  // The settings are static and outlast a test, so start from the defaults and return to them at
  // the end.
  RenderSettings::Reset();
  EXPECT_EQ(RenderSettings::skybox()->GetFloat("_AtmosphereThickness"), 1.f);
  RenderSettings::skybox()->SetFloat("_AtmosphereThickness", 0.1f);
  RenderSettings::SetAmbientLight(Color::Black());
  // Setting the ambient light must not rebuild the sky material, which would lose the value set
  // above.
  EXPECT_EQ(RenderSettings::skybox()->GetFloat("_AtmosphereThickness"), 0.1f);
  RenderSettings::Reset();
  EXPECT_EQ(RenderSettings::skybox()->GetFloat("_AtmosphereThickness"), 1.f);
  EXPECT_NE(RenderSettings::ambientLight(), Color::Black());
}

TEST(RenderMeshTest, bad_geometry_is_refused_and_leaves_the_mesh_alone) {
  auto m = Cube();
  auto before = m->triangles();
  // The cube has 8 vertices, so index 8 is one past the last. Two indices make no whole triangle,
  // and normals and blend shapes need one entry for each vertex.
  EXPECT_THROW(m->SetTriangles({0, 1, 8}), std::invalid_argument);
  EXPECT_THROW(m->SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(m->SetNormals(std::vector<Vector3>(3)), std::invalid_argument);
  EXPECT_THROW(m->AddBlendShape("x", std::vector<Vector3>(7)), std::invalid_argument);
  m->AddBlendShape("x", std::vector<Vector3>(8));
  // The name is taken by the line above, and a second shape of the same name is refused.
  EXPECT_THROW(m->AddBlendShape("x", std::vector<Vector3>(8)), std::invalid_argument);
  EXPECT_EQ(m->triangles(), before);
  EXPECT_EQ(m->bounds().size(), Vector3(1));
  m->RecalculateNormals();
  // The first triangle (0, 2, 1) lies in the z = -0.5 face and winds clockwise seen from -Z.
  EXPECT_LT(m->normals()[0].z, 0);
}

TEST(RenderSkinTest, blend_shape_weights_move_vertices_and_bad_indices_change_nothing) {
  Engine engine;
  auto mesh = std::make_shared<Mesh>("body");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 2, 1});
  // A blend shape holds an offset for each vertex, not a position: this one moves only vertex 1,
  // by 1 along X.
  mesh->AddBlendShape("eyes", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
  mesh->AddBlendShape("tail", {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}});
  GameObject* o = GameObject::Create("animal");
  o->transform()->SetPosition({10, 0, 0});  // baking is in the renderer's own space
  auto* smr = o->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  EXPECT_EQ(smr->blendShapeCount(), 2);
  EXPECT_EQ(mesh->GetBlendShapeIndex("tail"), 1);

  smr->SetBlendShapeWeight(0, 50);
  smr->SetBlendShapeWeight(1, 250);  // clamped to the full shape
  EXPECT_EQ(smr->GetBlendShapeWeight(1), 100.f);
  Log::Capture log;
  // With two shapes the valid indices are 0 and 1. Each bad call logs once and throws nothing, and
  // the baked result below shows no trace of it.
  smr->SetBlendShapeWeight(2, 10);
  smr->SetBlendShapeWeight(-1, 10);
  EXPECT_EQ(log.Count("out of range"), 2u);

  Mesh baked;
  smr->BakeMesh(baked);
  // Weights are percentages: at 50, vertex 1 moves from 1 to 1 + 0.5 x 1 = 1.5. At the full 100,
  // vertex 0 moves by the whole 2 along Z.
  EXPECT_NEAR(glm::length(baked.vertices()[1] - Vector3(1.5f, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::length(baked.vertices()[0] - Vector3(0, 0, 2)), 0, 1e-5);
  EXPECT_EQ(baked.vertices()[2], Vector3(0, 1, 0));
}

TEST(RenderSkinTest, bones_carry_their_vertices) {
  Engine engine;
  GameObject* root = GameObject::Create("animal");
  GameObject* head = GameObject::Create("Head", root->transform());
  head->transform()->SetLocalPosition({0, 1, 0});
  auto mesh = std::make_shared<Mesh>("two bones");
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}});
  // Only the index is set for the head, so the defaults must put the whole weight on the first of
  // the four slots.
  BoneWeight onRoot, onHead;
  onHead.boneIndex = {1, 0, 0, 0};
  mesh->SetBoneWeights({onRoot, onHead});
  // A bind pose takes a vertex from mesh space into the bone's space at rest, so it must be taken
  // before the head moves. The vertex (0, 1, 0) becomes the head's own origin and then follows it
  // to (0, 1, 3).
  mesh->SetBindposes({Matrix4(1), glm::inverse(head->transform()->localToWorldMatrix())});
  auto* smr = root->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  smr->SetBones({root->transform(), head->transform()});
  EXPECT_EQ(smr->FindBone("Head"), head->transform());

  head->transform()->SetLocalPosition({0, 1, 3});  // the head bone moves forward by 3
  std::vector<Vector3> p, n;
  smr->Deform(p, n);
  EXPECT_NEAR(glm::length(p[0] - Vector3(0, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::length(p[1] - Vector3(0, 1, 3)), 0, 1e-5);
}

TEST(RenderParticleTest, bursts_rate_and_lifetime_give_exact_counts) {
  Engine engine;
  // Created inactive so that playOnAwake and the other settings are in place before the system
  // wakes; a system added to an active object starts playing at once.
  GameObject* o = GameObject::Create("fx", false);
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 10;
  ps->startLifetime = 1;
  ps->duration = 2;
  ps->loop = false;
  ps->bursts = {{0, 5}, {0.5f, 3}};
  o->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 5);  // the burst at 0 comes out at once
  // Half a second at 10 a second gives 5, on top of the bursts of 5 and 3, so 13 in all.
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 5 + 3 + 5);
  ps->Simulate(0.6f);  // the first burst has lived its second; six more come at the rate
  EXPECT_EQ(ps->particleCount(), 13 - 5 + 6);
  // The clock goes from 1.1 to 2.1 s, past the duration of 2, so emission ends while late
  // particles still live.
  ps->Simulate(1.0f);  // the cycle ends without looping
  EXPECT_FALSE(ps->isPlaying());
  // At 3.1 s the particles born up to 2 s have lived their one second, and the system counts as
  // stopped.
  ps->Simulate(1.0f);
  EXPECT_TRUE(ps->isStopped());

  // Emit() works on a stopped system too, without starting it again.
  ps->Emit(7);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(RenderParticleTest, same_seed_same_particles_and_children_play_along) {
  Engine engine;
  // Builds a new system on each call, so two runs differ only by the seed. The third of three
  // particles is compared, after a short step that lets its velocity count.
  auto run = [](std::uint32_t seed) {
    GameObject* o = GameObject::Create("fx", false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->randomSeed = seed;
    ps->playOnAwake = false;
    o->SetActive(true);
    ps->Emit(3);
    ps->Simulate(0.1f);
    return ps->particles()[2].position;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));

  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* a = parent->AddComponent<ParticleSystem>();
  auto* b = child->AddComponent<ParticleSystem>();
  EXPECT_TRUE(b->isPlaying());  // play on awake
  // Stop() and Play() on the parent reach the systems on its children as well.
  a->Stop();
  EXPECT_FALSE(b->isPlaying());
  a->Play();
  EXPECT_TRUE(b->isPlaying());
}

TEST(RenderTextureTest, pixels_read_back_from_a_rendered_camera) {
  Engine engine;
  Texture t(4, 2, "coat");
  EXPECT_THROW(Texture(0, 4), std::invalid_argument);
  t.SetPixel(3, 1, {1, 0, 0, 1});
  EXPECT_EQ(t.GetPixel32(3, 1), (Color32{255, 0, 0, 255}));
  t.SetPixel(9, 9, Color::Black());                    // outside: ignored
  // The texture is 4 wide, so with repeat wrap x = -1 reads column 3.
  EXPECT_EQ(t.GetPixel32(-1, 1), t.GetPixel32(3, 1));  // repeat wrap
  t.SetWrapMode(WrapMode::Clamp);
  // Clamping holds the point to the last column and row: (7, 5) reads (3, 1) in a 4 x 2 texture.
  EXPECT_EQ(t.GetPixel32(7, 5), t.GetPixel32(3, 1));
  auto v = t.version();
  // Apply() must raise the version, so a holder of an older number can tell that the pixels
  // changed.
  t.Apply();
  EXPECT_GT(t.version(), v);

  Camera* cam = MakeCamera({0, 0, 0});
  cam->SetBackgroundColor({0, 0, 1, 1});
  // The scene has nothing to draw, so the camera fills the whole target with its blue background,
  // and any pixel will do for the check.
  auto target = std::make_shared<RenderTexture>(8, 8);
  cam->SetTargetTexture(target);
  cam->SetEnabled(false);
  cam->Render();  // a disabled camera still renders on request
  Texture portrait(8, 8);
  portrait.ReadPixels(*target, {0, 0, 8, 8}, 0, 0);
  EXPECT_EQ(portrait.GetPixel32(5, 5), (Color32{0, 0, 255, 255}));
  // The single Render() call is the only one counted; no Step() ran, and the camera is disabled.
  EXPECT_EQ(target->renderCount(), 1u);
}

}  // namespace
