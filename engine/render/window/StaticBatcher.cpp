/*
 * Joins small opaque meshes that have stood still for a while into shared vertex buffers, one per
 * material and ground square, so that they can be drawn together. Gather runs first in a frame: it
 * counts how long each candidate has been still, then drops, builds or rebuilds batches to match.
 * Each pass then goes BeginPass, Mark for the renderers in view, and Marked with Draw, or
 * DrawShadows. Marks live in the batches, so a pass must finish before the next BeginPass.
 */
#include "engine/render/window/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
constexpr float kSquare = 32;           // units of ground per batch, so each batch is still culled by the view
constexpr int kSettleFrames = 30;       // still this long before it is merged
constexpr size_t kMostVertices = 4000;  // bigger meshes are drawn on their own
constexpr float kLargest = 25;          // bounding radius: the same things that cast shadows
}  // namespace

// The kept buffers belong to the device and are found by the batch's key, so the device must
// outlive the batcher.
StaticBatcher::~StaticBatcher() {
  for (auto& [key, batch] : batches_) device_.ForgetDynamic(batch->key());
}

bool StaticBatcher::Candidate(const Renderer& r) {
  auto* m = dynamic_cast<const MeshRenderer*>(&r);
  if (!m || !m->sharedMesh() || m->sharedMesh()->triangles().empty()) return false;
  if (m->sharedMesh()->vertices().size() > kMostVertices) return false;
  // A batch is drawn with one state, so a renderer that is fading, explicitly ordered or split
  // over several materials can't share it.
  if (r.fade() < 1 || r.sortingOrder() != 0 || r.sharedMaterials().size() != 1) return false;
  const auto& material = r.sharedMaterial();
  const std::string& shader = material->shader();
  if (shader != "Standard" && shader != "Lit" && shader != "Diffuse") return false;
  return material->GetFloat("_Mode") != 1;  // not see-through
}

void StaticBatcher::Gather(const std::vector<Renderer*>& renderers, std::uint64_t frame) {
  // A second call in the same frame would count its stillness twice. The separate flag lets the
  // first call through even when its frame number equals the initial `frame_`.
  if (gathered_ && frame == frame_) return;
  gathered_ = true, frame_ = frame;
  std::map<Key, std::vector<MeshRenderer*>> settled;
  for (Renderer* r : renderers) {
    if (!Candidate(*r)) continue;
    auto* m = static_cast<MeshRenderer*>(r);
    const Mesh& mesh = *m->sharedMesh();
    // The world matrix walks the parent chain: worked out once, for the bounds (as the renderer's own) too.
    const Matrix4 model = m->transform()->drawnLocalToWorldMatrix();
    const Bounds b = mesh.bounds().Transformed(model);
    if (glm::length(b.extents) > kLargest) continue;
    const Material* material = r->sharedMaterial().get();
    Track& t = tracks_[r];
    // A zero `seen` marks an entry just made by the lookup. Mesh version and material count as
    // movement too, so any change takes the renderer out of its batch until it settles again.
    const bool same = t.seen && t.model == model && t.meshId == mesh.id() && t.meshVersion == mesh.version() &&
                      t.material == material;
    if (same) {
      t.stillFrames = std::min(t.stillFrames + 1, kSettleFrames);
    } else {
      t = {b, model, mesh.id(), mesh.version(), 0, 0, material};
    }
    t.seen = frame;
    if (t.stillFrames >= kSettleFrames) {
      // Rounding down keeps squares equal across the origin: x = -5 gives -1 and x = 5 gives 0,
      // where a plain cast would put both in 0.
      const Key key{material, static_cast<int>(std::floor(b.center.x / kSquare)),
                    static_cast<int>(std::floor(b.center.z / kSquare))};
      settled[key].push_back(m);
    }
  }
  // A renderer missing from this frame's candidates loses its count and starts again from zero if
  // it returns.
  for (auto it = tracks_.begin(); it != tracks_.end();)
    it = it->second.seen == frame ? std::next(it) : tracks_.erase(it);

  bool changed = false;
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (settled.count(it->first)) {
      ++it;
      continue;
    }
    device_.ForgetDynamic(it->second->key());
    it = batches_.erase(it);
    changed = true;
  }
  for (auto& [key, sources] : settled) {
    // Address order makes the comparison below independent of the order the renderers came in.
    std::sort(sources.begin(), sources.end());
    std::unique_ptr<Batch>& batch = batches_[key];
    if (batch && std::equal(sources.begin(), sources.end(), batch->sources.begin(), batch->sources.end())) continue;
    if (!batch) {
      batch = std::make_unique<Batch>();
      batch->id = ++batchesMade_;
    }
    Merge(*batch, sources);
    changed = true;
  }
  if (!changed) return;
  // Rebuilt whole, since a merge reorders members and a dropped batch would leave dangling
  // pointers here.
  drawnBy_.clear();
  for (auto& [key, batch] : batches_)
    for (size_t i = 0; i < batch->members.size(); ++i) drawnBy_[batch->members[i].renderer] = {batch.get(), i};
}

void StaticBatcher::Merge(Batch& batch, const std::vector<MeshRenderer*>& sources) {
  batch.sources.assign(sources.begin(), sources.end());
  batch.material = sources.front()->sharedMaterial();
  // Laid out along the ground, so members culled together leave the others in long runs.
  std::vector<MeshRenderer*> order = sources;
  // Reads the bounds Gather stored this frame, so every source must already have its track.
  std::sort(order.begin(), order.end(), [&](MeshRenderer* a, MeshRenderer* b) {
    const Vector3 ca = tracks_[a].bounds.center, cb = tracks_[b].bounds.center;
    return ca.x != cb.x ? ca.x < cb.x : ca.z < cb.z;
  });
  std::vector<GlVertex> vertices;
  std::vector<std::uint32_t> indices;
  batch.members.clear();
  for (MeshRenderer* m : order) {
    const Mesh& mesh = *m->sharedMesh();
    const Matrix4 model = m->transform()->drawnLocalToWorldMatrix();
    // Normals as the lit programs turn them (they normalise after this).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < v.size(); ++i) {
      GlVertex g;
      g.position = Vector3(model * Vector4(v[i], 1));
      // The inverse transpose keeps normals upright to stretched surfaces: with x scaled by 2, (1,
      // 1, 0) becomes (0.5, 1, 0).
      g.normal = normalMatrix * (i < mesh.normals().size() ? mesh.normals()[i] : math::Up);
      g.color = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
      g.uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0);
      vertices.push_back(g);
    }
    const auto first = static_cast<GLsizei>(indices.size());
    // Indices are shifted past the vertices already merged: after a mesh of 4 vertices and 6
    // indices, the next one's index 0 becomes 4 and its range starts at 6.
    for (std::uint32_t t : mesh.triangles()) indices.push_back(base + t);
    batch.members.push_back({m, {first, static_cast<GLsizei>(indices.size()) - first}});
  }
  device_.UploadKept(batch.key(), vertices, indices);
}

bool StaticBatcher::Draws(const Renderer& r) const { return drawnBy_.count(&r) != 0; }

void StaticBatcher::BeginPass() {
  for (auto& [key, batch] : batches_) {
    batch->anyMarked = false;
    for (Member& m : batch->members) m.marked = false;
  }
}

void StaticBatcher::Mark(const Renderer& r, float distance, bool receiveShadow) {
  auto it = drawnBy_.find(&r);
  if (it == drawnBy_.end()) return;
  Batch& batch = *it->second.first;
  Member& member = batch.members[it->second.second];
  member.marked = true, member.shadowed = receiveShadow;
  // The first mark replaces the distance left from an earlier pass; later ones can only lower it,
  // so 12 then 7 gives 7.
  batch.nearest = batch.anyMarked ? std::min(batch.nearest, distance) : distance;
  batch.anyMarked = true;
}

// The list is reused by the next call, and its batch pointers hold until a Gather drops a batch.
const std::vector<std::pair<StaticBatcher::Batch*, float>>& StaticBatcher::Marked() {
  marked_.clear();
  for (auto& [key, batch] : batches_)
    if (batch->anyMarked) marked_.emplace_back(batch.get(), batch->nearest);
  return marked_;
}

void StaticBatcher::Draw(Batch& batch, GlDrawState state) {
  lit_.clear(), shaded_.clear();
  for (const Member& m : batch.members)
    if (m.marked) (m.shadowed ? shaded_ : lit_).push_back(m.range);
  // Vertices were moved into the world when merged, so a model matrix here would move them twice.
  state.model = Matrix4(1);
  state.receiveShadow = false;
  device_.DrawKept(batch.key(), lit_, state);
  state.receiveShadow = true;
  device_.DrawKept(batch.key(), shaded_, state);
}

void StaticBatcher::DrawShadows() {
  for (auto& [key, batch] : batches_) {
    if (!batch->anyMarked) continue;
    lit_.clear();
    for (const Member& m : batch->members)
      if (m.marked) lit_.push_back(m.range);
    device_.DrawKeptShadow(batch->key(), lit_);
  }
}

}  // namespace engine
