#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/window/GlDevice.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class Renderer;

// Small meshes that have stood still for a while (plants, rocks, props) and share one opaque lit material
// are merged, in world space, into one vertex buffer per square of ground, each one's triangles a range of
// that buffer's indices. The scene renderer still culls each of them as before; those it keeps that lie
// next to each other in a square's buffer are then drawn in one call, where each was a call of its own
// (a software driver pays for every call). One that moves, fades, changes mesh or goes leaves its square,
// which is merged again without it; it is drawn on its own until it has stood still again.
class StaticBatcher {
 public:
  explicit StaticBatcher(GlDevice& device) : device_(device) {}
  ~StaticBatcher();
  StaticBatcher(const StaticBatcher&) = delete;
  StaticBatcher& operator=(const StaticBatcher&) = delete;

  // Once a frame (`frame` counts frames, not cameras) before anything is drawn: looks at every renderer
  // and merges the squares whose members changed. Later calls with the same frame do nothing.
  void Gather(const std::vector<Renderer*>& renderers, std::uint64_t frame);
  // Whether a square's buffer draws this renderer; a caller that keeps it then says so with Mark.
  bool Draws(const Renderer& r) const;

  // One camera's pass: Begin, then Mark for each renderer kept (with its distance from the eye and
  // whether it takes the sun's shadow), then the batches with something to draw.
  struct Batch;
  void BeginPass();
  void Mark(const Renderer& r, float distance, bool receiveShadow);
  // The squares with members marked in this pass, each with its nearest marked member's distance.
  const std::vector<std::pair<Batch*, float>>& Marked();
  // Draws what was marked of `batch` in `state` (the material's, model and shadow set here).
  void Draw(Batch& batch, GlDrawState state);
  // In a shadow pass: the marked members of every square as casters.
  void DrawShadows();

 private:
  struct Track {
    Bounds bounds;
    Matrix4 model{1};  // a turn on the spot leaves the bounds of a round thing as they were
    std::uint64_t meshId = 0, meshVersion = 0, seen = 0;
    int stillFrames = 0;
    const Material* material = nullptr;
  };
  struct Member {
    const Renderer* renderer;
    GlDevice::IndexRange range;
    bool marked = false, shadowed = false;
  };
  using Key = std::tuple<const Material*, int, int>;  // material, square column, square row
 public:
  struct Batch {
    // Its geometry's key in the device: odd, so never the address of an object (posed bodies are kept
    // there under their renderers' addresses, and one gone may be forgotten late).
    const void* key() const { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(id) * 2 + 1); }
    std::uint64_t id = 0;
    std::shared_ptr<Material> material;
    std::vector<Member> members;           // in index order
    std::vector<const Renderer*> sources;  // what it was merged from, to tell when that changes
    float nearest = 0;
    bool anyMarked = false;
  };

 private:
  static bool Candidate(const Renderer& r);
  void Merge(Batch& batch, const std::vector<MeshRenderer*>& sources);

  GlDevice& device_;
  std::uint64_t frame_ = 0, batchesMade_ = 0;
  bool gathered_ = false;
  std::unordered_map<const Renderer*, Track> tracks_;
  std::map<Key, std::unique_ptr<Batch>> batches_;
  std::unordered_map<const Renderer*, std::pair<Batch*, size_t>> drawnBy_;  // batch, member index
  std::vector<GlDevice::IndexRange> lit_, shaded_;
  std::vector<std::pair<Batch*, float>> marked_;
};

}  // namespace engine
