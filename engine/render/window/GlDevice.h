#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/ShadowFootprints.h"

namespace engine {

class Mesh;
class Texture;
class RenderTexture;

// One vertex as every GL program here reads it.
struct GlVertex {
  Vector3 position;
  Vector3 normal;
  Color color;
  Vector2 uv;
};

// How one draw call shades. Modes: unlit, lit (sun + ambient), water (lit, fresnel toward the horizon
// colour; with `shoreLine` the mesh's second texture coordinate is the depth of water below each vertex and
// a lapping foam line shows where it reaches 0), glyphs (texture red channel is coverage).
struct GlDrawState {
  enum class Mode { Unlit = 0, Lit = 1, Water = 2, Glyphs = 3 };
  Matrix4 viewProjection{1};
  Matrix4 model{1};
  Color color = Color::White();
  Color horizonColor = Color::White();
  float shoreLine = 0;  // 0..1: how strongly water draws its shore line
  GLuint texture = 0;   // 0 = white
  Mode mode = Mode::Unlit;
  bool blend = false;
  bool cull = true;
  bool depthTest = true;
  bool depthWrite = true;
  bool receiveShadow = true;  // lit draws within the shadow map's reach take the sun's shadow
};

// Scene-wide values the lit programs read, set once per camera. The ambient light is a hemisphere: faces
// turned up take the sky's colour, faces turned down the ground's, so shade is coloured, never black.
struct GlLighting {
  Vector3 sunDirection{0.3f, -0.8f, 0.5f};  // where the light travels
  Color sunColor = Color::White();
  Color ambient{0.4f, 0.4f, 0.4f, 1};        // from the sky
  Color groundAmbient{0.3f, 0.3f, 0.3f, 1};  // bounced off the ground
  // The sun's shadow map (see BeginShadowPass) is read by lit draws while `shadows` is on; `shadowStrength`
  // 0..1 is how much of the sunlight a shadow takes away (a dim sun casts faint shadows).
  bool shadows = false;
  Matrix4 shadowViewProjection{1};
  float shadowStrength = 1;
  Vector3 shadowCentre{0};  // the ground the map covers: a circle around this point
  float shadowRadius = 0;
  Vector3 cameraPosition{0};
  bool fog = false;
  Color fogColor = Color::White();
  float fogStart = 50, fogEnd = 300;
  float time = 0;  // seconds, for what moves by itself (the water's ripples)
};

// The GL state shared by the scene and UI renderers: the programs, GPU copies of meshes and textures
// (keyed by asset id and re-uploaded when their version changes), render-texture framebuffers and a
// streaming buffer for geometry built every frame.
class GlDevice {
 public:
  GlDevice() = default;
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // Compiles the programs; false with a message when the driver refuses.
  bool Init(std::string& error);

  void SetLighting(const GlLighting& l) { lighting_ = l, ++lightingVersion_; }
  // Forgets the GL state it believes is set (after other code touched GL).
  void InvalidateState() { cache_ = {}; }
  // Draws an uploaded mesh.
  void DrawMesh(const Mesh& mesh, const GlDrawState& state);
  // Draws vertices made this frame (triangles).
  void DrawStream(const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices,
                  const GlDrawState& state);
  // Geometry that changes from frame to frame (a posed body) kept on the GPU under the caller's `key`:
  // UpdateDynamic sends the vertices again (the triangles only when `topology`, the mesh they come from,
  // changed); DrawDynamic and, in a shadow pass, DrawDynamicShadow draw the copy as it was last sent, so
  // the shadow and the picture share one upload and a body not posed this frame is not sent at all.
  void UpdateDynamic(const void* key, const std::vector<GlVertex>& vertices, const Mesh& topology);
  void DrawDynamic(const void* key, const GlDrawState& state);
  void DrawDynamicShadow(const void* key, const Matrix4& model);
  void ForgetDynamic(const void* key);  // its owner is gone
  // Geometry its owner builds once and keeps (still meshes merged in world space) under `key`, freed by
  // ForgetDynamic: DrawKept draws index ranges of it in one state, ranges that touch in one call, and in a
  // shadow pass DrawKeptShadow draws them as casters.
  struct IndexRange {
    GLsizei first = 0, count = 0;
  };
  void UploadKept(const void* key, const std::vector<GlVertex>& vertices, const std::vector<std::uint32_t>& indices);
  void DrawKept(const void* key, const std::vector<IndexRange>& ranges, const GlDrawState& state);
  void DrawKeptShadow(const void* key, const std::vector<IndexRange>& ranges);
  // The camera's view for the sky: forward, and right and up scaled by the tangents of the half angles.
  struct SkyView {
    Vector3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  };
  // The sky behind everything, drawn before the world: a gradient from the ground colour to the sky tint,
  // dimmed by the atmosphere.
  void DrawSky(const SkyView& view, const Color& skyTint, const Color& ground, float thickness, float exposure);
  // Stars over the sky, `brightness` 0..1 (0 draws nothing); after DrawSky.
  void DrawStars(const SkyView& view, float brightness);

  // The sun's shadow map: between Begin and End, DrawShadowCaster and DrawDynamicShadow write the depth of
  // what they are given as seen from the sun (`viewProjection`) into a square map of `size` texels; the
  // framebuffer bound before Begin is bound again by End.
  void BeginShadowPass(int size, const Matrix4& viewProjection);
  void DrawShadowCaster(const Mesh& mesh, const Matrix4& model);
  void EndShadowPass();
  // Whether a sphere in the world lies where the shadow map of this camera reaches.
  bool InShadowReach(const Vector3& centre, float radius) const;
  // Where the casters drawn into the map throw their shadows: each caster's bounds swept along the sun's
  // light (`light`, where it travels). Cleared by BeginShadowPass.
  void AddShadowFootprint(const Bounds& caster, const Vector3& light);
  // Where the light takes a point `drop` units down (a long way for a low sun, within a cap).
  static Vector3 ShadowOffset(const Vector3& light, float drop);
  // Whether a box in the world may lie in a shadow of this camera's map: in reach and in a caster's bounds
  // swept along the light. Lit draws that are not are drawn without looking the map up.
  bool ShadowMayFall(const Bounds& bounds) const;

  GLuint TextureFor(const Texture& texture);
  GLuint WhiteTexture() const { return white_; }
  // A framebuffer (colour texture + depth) for a render texture.
  GLuint FramebufferFor(const RenderTexture& target);
  GLuint ColorTextureOf(const RenderTexture& target);

  // What was sent to the driver since the counters were last reset (a frame, for the frame-time report).
  struct Counters {
    std::uint64_t drawCalls = 0, triangles = 0, streamedVertices = 0;
  };
  const Counters& counters() const { return counters_; }
  void ResetCounters() { counters_ = {}; }

  // Drops GPU copies unused for a while (their assets are likely gone).
  void Collect(std::uint64_t frame);
  std::uint64_t frame() const { return frame_; }
  void NextFrame() { ++frame_; }

 private:
  // A big mesh (the terrain) is stored in spatial chunks so the parts out of view are not sent to the
  // rasterizer, which would transform and clip every triangle. A ground-like one also keeps coarser copies
  // of each chunk for far away (see GroundLod): a software rasterizer pays for every small triangle.
  static constexpr int kLods = 3;
  // A small square of a chunk's finest copy: the ground a shadow may fall on is found cell by cell.
  struct Cell {
    GLsizei first = 0, count = 0;  // indices
    Vector3 min{0}, max{0};        // mesh space
  };
  struct Chunk {
    GLsizei first[kLods] = {}, count[kLods] = {};  // indices, finest first
    Vector3 min{0}, max{0};                        // mesh space
    std::vector<Cell> cells;                       // the finest copy, in rows
  };
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::vector<Chunk> chunks;
    float lodStep = 0;  // mesh units from the eye per coarser copy; 0 = one copy only
    std::uint64_t version = 0, lastUsed = 0;
    // For a chunked mesh: the indices as uploaded, and a second vertex array over the same vertices whose
    // indices are sent each frame (the cells a shadow may fall on, and the rest of their chunks).
    std::vector<std::uint32_t> indices;
    GLuint cellVao = 0, cellIbo = 0;
  };
  struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0, lastUsed = 0;
  };
  struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    std::uint64_t lastUsed = 0;
  };
  void Apply(const GlDrawState& state);
  GpuMesh& Upload(const Mesh& mesh);
  static void DeleteMesh(GpuMesh& mesh);
  // Draws a chunked mesh: the chunks in view, each from the copy for its distance.
  void DrawChunks(GpuMesh& mesh, const GlDrawState& state);
  // Reorders a big mesh's indices by chunk (with their coarser copies after each) and returns the chunks
  // (none for a small mesh); `lodStep` is set for a ground-like mesh.
  static std::vector<Chunk> Chunked(const Mesh& mesh, std::vector<std::uint32_t>& indices, float& lodStep);

  struct Program {
    GLuint id = 0;
    std::uint64_t lightingVersion = 0;  // lighting uniforms last uploaded
    GLint vp = -1, model = -1, normal = -1, color = -1, horizon = -1, shore = -1, tex = -1;
    GLint sunDir = -1, sunColor = -1, ambient = -1, groundAmbient = -1, camPos = -1, fog = -1, fogColor = -1,
          fogRange = -1, shadowVP = -1, shadowMap = -1, shadowStrength = -1, shadowTexel = -1, time = -1;
  };
  static constexpr int kModes = 4;
  // Each mode untextured and textured, each of those without and with the sun's shadow.
  static constexpr int kPrograms = kModes * 4;
  static int Variant(GlDrawState::Mode mode, bool textured, bool shadowed) {
    return static_cast<int>(mode) * 4 + (textured ? 2 : 0) + (shadowed ? 1 : 0);
  }
  Program programs_[kPrograms];
  GLuint skyProgram_ = 0;
  GLint uSkyForward_ = -1, uSkyRight_ = -1, uSkyUp_ = -1, uSkyZenith_ = -1, uSkyHorizon_ = -1, uSkyGround_ = -1;
  GLsizei skyIndexCount_ = 0;
  GLuint starProgram_ = 0, starVao_ = 0;
  GLint uStarForward_ = -1, uStarRight_ = -1, uStarUp_ = -1, uStarBrightness_ = -1;
  GLsizei starCount_ = 0;
  GLuint shadowProgram_ = 0, shadowFbo_ = 0, shadowDepth_ = 0;
  GLint uShadowVP_ = -1, uShadowModel_ = -1;
  int shadowSize_ = 0;
  GLint boundBeforeShadow_ = 0;
  GLuint white_ = 0;
  GLuint streamVao_ = 0, streamVbo_ = 0, streamIbo_ = 0, skyVao_ = 0;
  GlLighting lighting_;
  std::uint64_t lightingVersion_ = 1;
  ShadowFootprints footprints_;
  // Scratch for DrawChunks: footprints near one chunk, the indices of cells under a shadow and of the rest.
  ShadowFootprints nearChunk_;
  std::vector<std::uint32_t> shadedCells_, plainCells_;
  // What Apply last set, so unchanged state is not sent again (each GL call costs on a software driver).
  struct StateCache {
    int program = -1;
    int blend = -1, cull = -1, depthTest = -1, depthWrite = -1;
    GLuint texture = 0;
  } cache_;
  struct GpuDynamic {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint64_t meshId = 0, meshVersion = 0;
  };
  std::unordered_map<const void*, GpuDynamic> dynamic_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::unordered_map<std::uint64_t, GpuTarget> targets_;
  std::uint64_t frame_ = 0;
  Counters counters_;
};

}  // namespace engine
