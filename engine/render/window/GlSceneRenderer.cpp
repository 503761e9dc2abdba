#include "engine/render/window/GlSceneRenderer.h"

#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/window/DriverHeap.h"
#include "engine/render/window/FontAtlas.h"
#include "engine/render/window/TextLayout.h"

namespace engine {
namespace {
constexpr int kWorldTextPixels = 48;  // glyph size 3D text is rasterized at
// Objects whose bounding sphere spans less than this share of the view's half height are not drawn
// (about 1.5 pixels across at 720 lines).
constexpr float kSmallFeatureRatio = 0.002f;
// Opaque things with a bounding sphere wider than this (units) are drawn after the others (the ground).
constexpr float kUnderAllRadius = 100.f;
// How far below its lowest point a caster's shadow is looked for (the ground falling away beside it).
constexpr float kShadowDrop = 4.f;
// Bodies farther than this (units; an animal is then some 25 pixels tall at 720 lines) are drawn from their
// coarser copy, merged on this many cells along their longest side.
constexpr float kFarBodyDistance = 24.f;
constexpr int kFarBodyCells = 16;
// Meshes of at most this many vertices that are not still are drawn together (see SetAsideSmall).
constexpr int kSmallMeshVertices = 64;

// What two draws of moved vertices must share to be one: everything but the colour and the matrix, which
// are put into the vertices.
auto DrawKey(const GlDrawState& s) {
  return std::tie(s.mode, s.texture, s.blend, s.cull, s.depthTest, s.depthWrite, s.receiveShadow);
}

std::shared_ptr<Texture> SoftDot() {
  auto t = std::make_shared<Texture>(32, 32, "particle");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = (x + 0.5f) / 16.f - 1, dy = (y + 0.5f) / 16.f - 1;
      float a = math::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  t->SetWrapMode(WrapMode::Clamp);
  return t;
}

// A renderer drawn see-through: its colour's alpha scaled, blended over what lies behind.
void ApplyFade(const Renderer& r, GlDrawState& s) {
  if (r.fade() >= 1) return;
  s.color.a *= r.fade();
  s.blend = true;
  s.depthWrite = false;
}

void Quad(std::vector<GlVertex>& v, std::vector<std::uint32_t>& idx, const Vector3 corners[4], const Vector2 uvs[4],
          const Color& c, const Vector3& normal) {
  auto base = static_cast<std::uint32_t>(v.size());
  for (int i = 0; i < 4; ++i) v.push_back({corners[i], normal, c, uvs[i]});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

GlSceneRenderer::GlSceneRenderer(GlDevice& device, FontAtlas& font)
    : device_(device), font_(font), particleTexture_(SoftDot()) {
  KeepDriverHeap();
}

Matrix4 GlSceneRenderer::DrawnMatrix(const Transform& transform) { return transform.drawnLocalToWorldMatrix(); }

GlSceneRenderer::Daylight GlSceneRenderer::DaylightFor(float thickness) {
  Daylight d;
  // A day needs the whole atmosphere; below a tenth of it the sky is night.
  d.day = math::Clamp01((thickness - 0.1f) / 0.9f);
  d.day = d.day * d.day * (3 - 2 * d.day);
  d.stars = math::Clamp01(1 - d.day * 2.5f);
  // The sun fades into a weak, cool light (the moon's), which keeps shapes and colours readable.
  const Color moon{0.3f, 0.36f, 0.55f, 1};
  d.sunScale = Color::Lerp(moon, Color::White(), d.day);
  d.shadowStrength = 0.15f + 0.85f * d.day;
  return d;
}

void GlSceneRenderer::DrawShadows(Camera& camera, const std::vector<Renderer*>& renderers, GlLighting& light,
                                  float strength) {
  const QualityRenderSettings& q = QualitySettings::Shared().Render();
  const float radius = q.shadowDistance * 0.5f;
  if (radius <= 0 || q.shadowMapSize <= 0) return;
  // One map fitted to the view near the player: a circle ahead of the camera on the ground.
  Transform* eye = camera.transform();
  Vector3 ahead = eye->forward();
  ahead.y = 0;
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vector3(0, 0, 1);
  Vector3 centre = eye->position() + ahead * (radius * 0.55f);
  const Vector3 toSun = -light.sunDirection;
  const Vector3 up = std::abs(toSun.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 view = glm::lookAt(centre + toSun * 120.f, centre, up);
  // Moved in whole texels, so the edges do not crawl as the camera moves.
  const float texel = 2 * radius / static_cast<float>(q.shadowMapSize);
  Vector4 origin = view * Vector4(0, 0, 0, 1);
  const Vector2 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
  view = glm::translate(Matrix4(1), Vector3(-snap.x, -snap.y, 0)) * view;
  const Matrix4 viewProjection = glm::ortho(-radius, radius, -radius, radius, 1.f, 260.f) * view;

  device_.BeginShadowPass(q.shadowMapSize, viewProjection);
  batcher_.BeginPass();
  const Camera::Planes seen = camera.FrustumPlanes();
  for (Renderer* r : renderers) {
    if (!r->castShadows() || !camera.SeesLayer(r->gameObject()->layer()) || IsTranslucent(*r)) continue;
    auto m = r->sharedMaterial();
    if (m && m->shader() != "Standard" && m->shader() != "Lit" && m->shader() != "Diffuse") continue;
    const Bounds b = r->bounds();
    // The ground receives; it does not cast (it would only shade its own hills, at a high price).
    const float size = glm::length(b.extents);
    if (size > 25) continue;
    Vector3 flat = b.center - centre;
    flat.y = 0;
    if (glm::length(flat) > radius + size) continue;
    // Its shadow reaches the ground below it on any slope the world has; when neither it nor that shadow
    // is in view, it is left out.
    const float drop = b.extents.y + kShadowDrop;
    Bounds swept = b;
    swept.Encapsulate(Bounds(b.center + GlDevice::ShadowOffset(light.sunDirection, drop), b.extents * 2.f));
    if (!Camera::Intersects(seen, swept)) continue;
    device_.AddShadowFootprint(b, light.sunDirection);
    if (batcher_.Draws(*r)) {
      batcher_.Mark(*r, 0, false);
    } else if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) {
      if (mesh->sharedMesh()) device_.DrawShadowCaster(*mesh->sharedMesh(), DrawnMatrix(*mesh->transform()));
    } else if (auto* skin = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      if (skin->sharedMesh()) {
        SkinnedVertices(*skin, eye->position());
        device_.DrawDynamicShadow(skin, DrawnMatrix(*skin->transform()));
      }
    }
  }
  batcher_.DrawShadows();
  device_.EndShadowPass();
  light.shadows = true;
  light.shadowViewProjection = viewProjection;
  light.shadowStrength = strength;
  light.shadowCentre = centre;
  light.shadowRadius = radius;
}

GlDrawState GlSceneRenderer::StateFor(const Material* m, const Matrix4& vp) const {
  GlDrawState s;
  s.viewProjection = vp;
  s.mode = GlDrawState::Mode::Lit;
  if (!m) return s;
  const std::string& shader = m->shader();
  if (shader == "Unlit" || shader == "Particle" || shader == "Line" || shader == "Text")
    s.mode = GlDrawState::Mode::Unlit;
  else if (shader == "Water")
    s.mode = GlDrawState::Mode::Water;
  s.color = m->color();
  s.horizonColor = m->HasProperty("_HorizonColor") ? m->GetColor("_HorizonColor") : s.color;
  if (s.mode == GlDrawState::Mode::Water && m->HasProperty("_ShoreLine")) s.shoreLine = m->GetFloat("_ShoreLine");
  if (auto t = m->mainTexture()) s.texture = device_.TextureFor(*t);
  s.cull = !(m->HasProperty("_Cull") && m->GetFloat("_Cull") == 0);
  s.blend =
      shader == "Water" || shader == "Particle" || shader == "Line" || shader == "Text" || m->GetFloat("_Mode") == 1;
  if (s.blend) s.depthWrite = false;
  return s;
}

bool GlSceneRenderer::IsTranslucent(Renderer& r) {
  if (dynamic_cast<ParticleSystem*>(&r) || dynamic_cast<LineRenderer*>(&r) || dynamic_cast<TextMesh*>(&r) ||
      dynamic_cast<SpriteRenderer*>(&r))
    return true;
  if (r.fade() < 1) return true;
  auto m = r.sharedMaterial();
  return m && (m->shader() == "Water" || m->GetFloat("_Mode") == 1);
}

void GlSceneRenderer::Clear(Camera& camera, const Matrix4& vp) {
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;  // the sky is drawn over the colour
    case CameraClearFlags::SolidColor: {
      Color c = camera.backgroundColor();
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
}

void GlSceneRenderer::Draw(Camera& camera, const std::vector<Renderer*>& renderers, int targetWidth, int targetHeight) {
  Rect px = camera.pixelRect();
  px = {px.x * pixelScale_, px.y * pixelScale_, px.width * pixelScale_, px.height * pixelScale_};
  int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
  int w = std::max(1, static_cast<int>(px.width + 0.5f)), h = std::max(1, static_cast<int>(px.height + 0.5f));
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  Matrix4 vp = camera.viewProjectionMatrix();
  Clear(camera, vp);

  ++frame_;
  if (frame_ % 300 == 0) {  // forget the skins of animals gone a while
    for (auto it = skinned_.begin(); it != skinned_.end();) {
      if (frame_ - it->second.frame > 2) {
        device_.ForgetDynamic(it->first);
        it = skinned_.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(farBodies_, [&](const auto& body) { return frame_ - body.second.used > 300; });
  }

  auto sky = RenderSettings::skybox();
  const Daylight daylight = DaylightFor(sky->GetFloat("_AtmosphereThickness"));
  GlLighting light;
  // Looked up once: finding the sun walks every object of the scene.
  Light* sun = Light::Sun();
  light.sunDirection = Light::SunDirection(sun);
  if (sun) {
    Color c = sun->color();
    light.sunColor = {c.r * sun->intensity(), c.g * sun->intensity(), c.b * sun->intensity(), 1};
  } else {
    light.sunColor = {0.9f, 0.88f, 0.8f, 1};
  }
  light.sunColor = {light.sunColor.r * daylight.sunScale.r, light.sunColor.g * daylight.sunScale.g,
                    light.sunColor.b * daylight.sunScale.b, 1};
  // The ambient colour is the sky's; the ground bounces back a warmer, darker share of it.
  const Color ambient = RenderSettings::ambientLight();
  light.ambient = ambient;
  light.groundAmbient = {ambient.r * 0.62f, ambient.g * 0.6f, ambient.b * 0.5f, 1};
  light.cameraPosition = camera.transform()->position();
  light.time = std::fmod(Time::time(), 1000.f);
  light.fog = RenderSettings::fog();
  light.fogColor = RenderSettings::fogColor();
  light.fogStart = RenderSettings::fogStartDistance();
  light.fogEnd = RenderSettings::fogEndDistance();
  batcher_.Gather(renderers, device_.frame());
  if (!camera.orthographic() && !camera.targetTexture() && QualitySettings::Shared().Render().shadows)
    DrawShadows(camera, renderers, light, daylight.shadowStrength);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  device_.SetLighting(light);

  // Bounds once per renderer: world matrices walk the parent chain.
  struct Item {
    Renderer* renderer;  // or null for a batch of still meshes
    float distance;
    bool underAll = false;  // wider than the view's reach: the ground
    StaticBatcher::Batch* batch = nullptr;
    int order() const { return renderer ? renderer->sortingOrder() : 0; }
  };
  std::vector<Item> opaque, translucent;
  Vector3 eye = camera.transform()->position();
  float tanHalfFov = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
  Camera::Planes planes = camera.FrustumPlanes();
  // The quality level's draw distance: things wholly beyond it are not drawn (the ground, larger than
  // any draw distance, always is).
  const float drawDistance = QualitySettings::Shared().Render().drawDistance;
  batcher_.BeginPass();
  small_.clear();
  for (Renderer* r : renderers) {
    if (!camera.SeesLayer(r->gameObject()->layer())) continue;
    Bounds b = r->bounds();
    if (!Camera::Intersects(planes, b)) continue;
    float distance = glm::length(b.center - eye);
    if (!camera.orthographic() && distance - glm::length(b.extents) > drawDistance) continue;
    // Things a few pixels across cost the rasterizer as much as big ones and show nothing: skip them.
    if (!camera.orthographic() && distance > 0 && glm::length(b.extents) / distance < kSmallFeatureRatio * tanHalfFov)
      continue;
    if (batcher_.Draws(*r)) {
      batcher_.Mark(*r, distance, device_.ShadowMayFall(b));
      continue;
    }
    const bool underAll = !camera.orthographic() && glm::length(b.extents) > kUnderAllRadius;
    if (!underAll && SetAsideSmall(*r, vp)) continue;
    (IsTranslucent(*r) ? translucent : opaque).push_back({r, distance, underAll});
  }
  for (const auto& [batch, nearest] : batcher_.Marked()) opaque.push_back({nullptr, nearest, false, batch});
  // Opaque near to far, so hidden pixels fail the depth test before they are shaded; translucent far to near.
  // What spreads under everything (the ground) goes after the rest: the pixels the things standing on it
  // cover are then rejected instead of shaded twice.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.order() != b.order()) return a.order() < b.order();
    if (a.underAll != b.underAll) return b.underAll;
    return a.distance < b.distance;
  });
  std::sort(translucent.begin(), translucent.end(), [](const Item& a, const Item& b) {
    if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
      return a.renderer->sortingOrder() < b.renderer->sortingOrder();
    return a.distance > b.distance;
  });
  if (camera.clearFlags() == CameraClearFlags::Skybox) {
    GlDevice::SkyView view;
    Transform* t = camera.transform();
    float tanY = camera.orthographic() ? 0.f : std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    view.forward = t->forward();
    view.right = t->right() * (tanY * camera.aspect());
    view.up = t->up() * tanY;
    device_.DrawSky(view, sky->GetColor("_SkyTint"), sky->GetColor("_GroundColor"),
                    sky->GetFloat("_AtmosphereThickness"),
                    sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.f);
    device_.DrawStars(view, daylight.stars);
  }
  device_.InvalidateState();
  for (const Item& i : opaque) {
    // The small moved meshes go before the ground, as the things they stand among do.
    if (i.underAll && !small_.empty()) DrawSmallMeshes();
    if (i.batch)
      batcher_.Draw(*i.batch, StateFor(i.batch->material.get(), vp));
    else
      DrawRenderer(*i.renderer, camera, vp);
  }
  DrawSmallMeshes();
  for (const Item& i : translucent) DrawRenderer(*i.renderer, camera, vp);
  glDisable(GL_SCISSOR_TEST);
  (void)targetWidth, (void)targetHeight;
}

void GlSceneRenderer::DrawRenderer(Renderer& r, Camera& camera, const Matrix4& vp) {
  if (auto* m = dynamic_cast<MeshRenderer*>(&r))
    DrawMesh(*m, vp);
  else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&r))
    DrawSkinned(*s, vp, camera.transform()->position());
  else if (auto* l = dynamic_cast<LineRenderer*>(&r))
    DrawLine(*l, camera, vp);
  else if (auto* p = dynamic_cast<ParticleSystem*>(&r))
    DrawParticles(*p, camera, vp);
  else if (auto* t = dynamic_cast<TextMesh*>(&r))
    DrawText(*t, camera, vp);
  else if (auto* sp = dynamic_cast<SpriteRenderer*>(&r))
    DrawSprite(*sp, vp);
}

void GlSceneRenderer::DrawMesh(MeshRenderer& r, const Matrix4& vp) {
  if (!r.sharedMesh()) return;
  GlDrawState s = StateFor(r.sharedMaterial().get(), vp);
  ApplyFade(r, s);
  s.model = DrawnMatrix(*r.transform());
  const Bounds b = r.bounds();
  s.receiveShadow = device_.ShadowMayFall(b);
  device_.DrawMesh(*r.sharedMesh(), s);
}

bool GlSceneRenderer::SetAsideSmall(Renderer& r, const Matrix4& vp) {
  auto* mesh = dynamic_cast<MeshRenderer*>(&r);
  if (!mesh || !mesh->sharedMesh() || mesh->sharedMesh()->vertexCount() > kSmallMeshVertices || r.sortingOrder() != 0 ||
      IsTranslucent(r))
    return false;
  GlDrawState s = StateFor(r.sharedMaterial().get(), vp);
  if (s.mode != GlDrawState::Mode::Lit && s.mode != GlDrawState::Mode::Unlit) return false;
  const Bounds b = r.bounds();
  s.receiveShadow = device_.ShadowMayFall(b);
  small_.push_back({mesh, s});
  return true;
}

void GlSceneRenderer::DrawSmallMeshes() {
  // Those that draw alike next to each other, in the order they came otherwise.
  std::stable_sort(small_.begin(), small_.end(),
                   [](const SmallMesh& a, const SmallMesh& b) { return DrawKey(a.state) < DrawKey(b.state); });
  for (size_t first = 0; first < small_.size();) {
    size_t end = first + 1;
    while (end < small_.size() && DrawKey(small_[end].state) == DrawKey(small_[first].state)) ++end;
    vertices_.clear();
    indices_.clear();
    for (size_t i = first; i < end; ++i) {
      const Mesh& m = *small_[i].renderer->sharedMesh();
      const Matrix4 model = DrawnMatrix(*small_[i].renderer->transform());
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
      const Color& tint = small_[i].state.color;
      const auto base = static_cast<std::uint32_t>(vertices_.size());
      for (int v = 0; v < m.vertexCount(); ++v) {
        const auto k = static_cast<size_t>(v);
        const Color c = k < m.colors().size() ? m.colors()[k] : Color::White();
        vertices_.push_back({Vector3(model * Vector4(m.vertices()[k], 1)),
                             k < m.normals().size() ? normalMatrix * m.normals()[k] : Vector3(0, 1, 0),
                             {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a},
                             k < m.uv().size() ? m.uv()[k] : Vector2(0)});
      }
      for (std::uint32_t t : m.triangles()) indices_.push_back(base + t);
    }
    GlDrawState s = small_[first].state;
    s.model = Matrix4(1);
    s.color = Color::White();
    device_.DrawStream(vertices_, indices_, s);
    first = end;
  }
  small_.clear();
}

const std::vector<GlVertex>& GlSceneRenderer::SkinnedVertices(SkinnedMeshRenderer& r, const Vector3& eye) {
  SkinnedFrame& cached = skinned_[&r];
  if (cached.frame == frame_) return cached.vertices;
  // Bending a body costs the processor the same near or far: far animals are posed every few frames
  // (staggered), in their own space, so they still move smoothly with their transform in between.
  const float distance = glm::length(r.transform()->position() - eye);
  const std::uint64_t every = distance < 16 ? 1 : distance < 32 ? 2 : distance < 64 ? 3 : 4;
  const auto stagger = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&r) >> 4);
  const bool far = distance >= kFarBodyDistance && !FarBodyOf(*r.sharedMesh()).corners.empty();
  if (!cached.vertices.empty() && cached.far == far && frame_ - cached.posed < every &&
      (frame_ + stagger) % every != 0) {
    cached.frame = frame_;
    return cached.vertices;
  }
  cached.frame = cached.posed = frame_;
  cached.far = far;
  const auto& mesh = r.sharedMesh();
  std::vector<Vector3>& positions = skinPositions_;
  std::vector<Vector3>& normals = skinNormals_;
  r.Deform(positions, normals, true);  // into buffers kept from frame to frame: no allocation per animal
  std::vector<GlVertex>& v = cached.vertices;
  const auto& colours = mesh->colors();
  const auto& uvs = mesh->uv();
  auto vertex = [&](std::uint32_t position, std::uint32_t attributes) {
    return GlVertex{positions[position], normals[attributes],
                    attributes < colours.size() ? colours[attributes] : Color::White(),
                    attributes < uvs.size() ? uvs[attributes] : Vector2(0)};
  };
  if (far) {
    const FarBody& copy = FarBodyOf(*mesh);
    v.resize(copy.corners.size());
    for (size_t i = 0; i < copy.corners.size(); ++i)
      v[i] = vertex(copy.corners[i].position, copy.corners[i].attributes);
    device_.UpdateDynamic(&r, v, *copy.topology);
    return v;
  }
  v.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i)
    v[i] = vertex(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i));
  device_.UpdateDynamic(&r, v, *mesh);
  return v;
}

const GlSceneRenderer::FarBody& GlSceneRenderer::FarBodyOf(const Mesh& mesh) {
  FarBody& copy = farBodies_[mesh.id()];
  copy.used = frame_;
  if (copy.topology && copy.meshVersion == mesh.version()) return copy;
  copy.meshVersion = mesh.version();
  copy.corners = BodyLod::Merge(mesh.vertices(), mesh.triangles(), kFarBodyCells);
  std::vector<std::uint32_t> triangles(copy.corners.size());
  for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<std::uint32_t>(i);
  copy.topology = std::make_unique<Mesh>(mesh.name() + " (far)");
  copy.topology->SetVertices(std::vector<Vector3>(copy.corners.size()));
  copy.topology->SetTriangles(std::move(triangles));
  return copy;
}

void GlSceneRenderer::DrawSkinned(SkinnedMeshRenderer& r, const Matrix4& vp, const Vector3& eye) {
  const auto& mesh = r.sharedMesh();
  if (!mesh) return;
  SkinnedVertices(r, eye);
  GlDrawState s = StateFor(r.sharedMaterial().get(), vp);
  ApplyFade(r, s);
  s.model = DrawnMatrix(*r.transform());
  const Bounds b = r.bounds();
  s.receiveShadow = device_.ShadowMayFall(b);
  device_.DrawDynamic(&r, s);
}

void GlSceneRenderer::DrawLine(LineRenderer& r, Camera& camera, const Matrix4& vp) {
  std::vector<Vector3> pts = r.WorldPositions();
  if (pts.size() < 2) return;
  if (r.loop()) pts.push_back(pts.front());
  vertices_.clear();
  indices_.clear();
  Vector3 eye = camera.transform()->position();
  size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    Vector3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    Vector3 side = math::Normalized(glm::cross(tangent, eye - pts[i]));
    float half = math::LerpUnclamped(r.startWidth(), r.endWidth(), t) * 0.5f;
    Color c = Color::Lerp(r.startColor(), r.endColor(), t);
    vertices_.push_back({pts[i] - side * half, math::Up, c, {t, 0}});
    vertices_.push_back({pts[i] + side * half, math::Up, c, {t, 1}});
    if (i + 1 < n) {
      auto b = static_cast<std::uint32_t>(2 * i);
      indices_.insert(indices_.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
  }
  GlDrawState s = StateFor(r.sharedMaterial().get(), vp);
  s.mode = GlDrawState::Mode::Unlit;
  s.blend = true, s.cull = false, s.depthWrite = false;
  device_.DrawStream(vertices_, indices_, s);
}

void GlSceneRenderer::DrawParticles(ParticleSystem& r, Camera& camera, const Matrix4& vp) {
  if (r.particles().empty()) return;
  vertices_.clear();
  indices_.clear();
  Vector3 right = camera.transform()->right(), up = camera.transform()->up(), normal = -camera.transform()->forward();
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Particle& p : r.particles()) {
    Vector3 rx = right * (p.size * 0.5f), uy = up * (p.size * 0.5f);
    const Vector3 corners[4] = {p.position - rx - uy, p.position - rx + uy, p.position + rx + uy, p.position + rx - uy};
    Quad(vertices_, indices_, corners, uvs, p.color, normal);
  }
  GlDrawState s = StateFor(r.sharedMaterial().get(), vp);
  s.mode = GlDrawState::Mode::Unlit;
  s.blend = true, s.cull = false, s.depthWrite = false;
  if (!r.sharedMaterial() || !r.sharedMaterial()->mainTexture()) s.texture = device_.TextureFor(*particleTexture_);
  device_.DrawStream(vertices_, indices_, s);
}

void GlSceneRenderer::DrawText(TextMesh& r, Camera& camera, const Matrix4& vp) {
  if (r.text().empty()) return;
  TextLayoutRequest req;
  req.text = r.text();
  req.pixelSize = kWorldTextPixels;
  req.wrap = false;
  req.anchor = TextAnchor::UpperLeft;
  req.color = r.color();
  TextLayoutResult lay = LayoutText(font_, req);
  font_.Flush();
  device_.InvalidateState();  // the upload bound the atlas
  float scale = r.lineHeight() / std::max(1.f, font_.LineHeight(kWorldTextPixels));
  int col = static_cast<int>(r.anchor()) % 3, row = static_cast<int>(r.anchor()) / 3;
  float ox = col == 0 ? 0 : col == 1 ? -lay.width * 0.5f : -lay.width;
  float oy = row == 0 ? 0 : row == 1 ? lay.height * 0.5f : lay.height;
  // Readable from the side the camera is on: seen from the front, mirror back.
  bool mirrored = glm::dot(camera.transform()->forward(), r.transform()->forward()) < 0;
  vertices_.clear();
  indices_.clear();
  for (const FontAtlas::Quad& q : lay.quads) {
    float x0 = (q.topLeft.x + ox) * scale, x1 = (q.bottomRight.x + ox) * scale;
    float y0 = (oy - q.topLeft.y) * scale, y1 = (oy - q.bottomRight.y) * scale;
    if (mirrored) x0 = -x0, x1 = -x1;
    const Vector3 corners[4] = {{x0, y1, 0}, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}};
    const Vector2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax};
    Quad(vertices_, indices_, corners, uvs, q.color, {0, 0, -1});
  }
  GlDrawState s;
  s.viewProjection = vp;
  s.model = DrawnMatrix(*r.transform());
  s.mode = GlDrawState::Mode::Glyphs;
  s.texture = font_.texture();
  s.blend = true, s.cull = false, s.depthWrite = false;
  device_.DrawStream(vertices_, indices_, s);
}

}  // namespace engine

namespace engine {

void GlSceneRenderer::DrawSprite(SpriteRenderer& r, const Matrix4& vp) {
  Vector3 corners[4];
  r.LocalCorners(corners);
  Vector2 uvLo{0}, uvHi{1};
  GlDrawState s;
  s.viewProjection = vp;
  s.model = DrawnMatrix(*r.transform());
  s.mode = GlDrawState::Mode::Unlit;
  s.blend = true, s.cull = false, s.depthWrite = false;
  if (const auto& sprite = r.sprite()) {
    const Texture* tex = sprite->texture;
    std::shared_ptr<Texture> named;
    if (!tex && !sprite->textureName.empty()) named = TextureLibrary::Find(sprite->textureName), tex = named.get();
    if (tex) {
      s.texture = device_.TextureFor(*tex);
      if (sprite->rect.width > 0 && sprite->rect.height > 0) {
        uvLo = {sprite->rect.x / tex->width(), sprite->rect.y / tex->height()};
        uvHi = {sprite->rect.xMax() / tex->width(), sprite->rect.yMax() / tex->height()};
      }
    }
  }
  if (r.flipX()) std::swap(uvLo.x, uvHi.x);
  if (r.flipY()) std::swap(uvLo.y, uvHi.y);
  const Vector2 uvs[4] = {uvLo, {uvLo.x, uvHi.y}, uvHi, {uvHi.x, uvLo.y}};
  vertices_.clear();
  indices_.clear();
  Quad(vertices_, indices_, corners, uvs, r.color(), {0, 0, -1});
  if (auto m = r.sharedMaterial()) s.color = m->color();
  device_.DrawStream(vertices_, indices_, s);
}

}  // namespace engine
