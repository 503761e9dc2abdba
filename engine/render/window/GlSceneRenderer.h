#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/BodyLod.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/window/GlDevice.h"
#include "engine/render/window/StaticBatcher.h"

namespace engine {

class Camera;
class FontAtlas;
class Material;
class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class LineRenderer;
class ParticleSystem;
class TextMesh;
class Transform;
class SpriteRenderer;

// Draws what one camera sees: sky or clear colour, then opaque renderers, then the translucent ones
// (water, particles, lines, 3D text) from far to near.
class GlSceneRenderer {
 public:
  GlSceneRenderer(GlDevice& device, FontAtlas& font);
  // Draws into the bound framebuffer; `targetWidth` x `targetHeight` is its size in pixels.
  void Draw(Camera& camera, const std::vector<Renderer*>& renderers, int targetWidth, int targetHeight);
  // Cameras' pixel rectangles are multiplied by this (the world drawn at a lower resolution).
  void SetPixelScale(float scale) { pixelScale_ = scale; }

  // Where an object is drawn: every world matrix the scene renderer draws by is read here, so a pose
  // between physics steps can be put in one place.
  static Matrix4 DrawnMatrix(const Transform& transform);

  // The sun and sky as the sky material's atmosphere thickness has them: a thin atmosphere (toward 0)
  // dims the sun and its shadows and turns the day into a cool night with stars.
  struct Daylight {
    float day = 1;               // 0 night .. 1 full day
    float stars = 0;             // brightness of the stars
    Color sunScale{1, 1, 1, 1};  // what the sun's colour is multiplied by
    float shadowStrength = 1;
  };
  static Daylight DaylightFor(float atmosphereThickness);

 private:
  // The sun's shadow map around what the camera looks at, from the casters in reach (quality allowing).
  void DrawShadows(Camera& camera, const std::vector<Renderer*>& renderers, GlLighting& light, float strength);
  // A skinned renderer's vertices as drawn this frame, worked out once for the shadow and the picture.
  // In the renderer's own space (drawn with its transform); `eye` says how often a far one is posed.
  const std::vector<GlVertex>& SkinnedVertices(SkinnedMeshRenderer& r, const Vector3& eye);

  GlDrawState StateFor(const Material* material, const Matrix4& viewProjection) const;
  void Clear(Camera& camera, const Matrix4& viewProjection);
  void DrawRenderer(Renderer& r, Camera& camera, const Matrix4& vp);
  void DrawMesh(MeshRenderer& r, const Matrix4& vp);
  void DrawSkinned(SkinnedMeshRenderer& r, const Matrix4& vp, const Vector3& eye);
  void DrawLine(LineRenderer& r, Camera& camera, const Matrix4& vp);
  void DrawParticles(ParticleSystem& r, Camera& camera, const Matrix4& vp);
  void DrawText(TextMesh& r, Camera& camera, const Matrix4& vp);
  void DrawSprite(SpriteRenderer& r, const Matrix4& vp);
  static bool IsTranslucent(Renderer& r);
  // Small meshes that move (health bars over animals, markers) would each cost a draw call, which a software
  // driver pays for far more than for their few vertices: they are set aside while the view is sorted and
  // drawn together, those that draw alike in one call, moved into the world here.
  bool SetAsideSmall(Renderer& r, const Matrix4& vp);
  void DrawSmallMeshes();

  GlDevice& device_;
  FontAtlas& font_;
  std::shared_ptr<Texture> particleTexture_;
  struct SmallMesh {
    MeshRenderer* renderer;
    GlDrawState state;
  };
  std::vector<SmallMesh> small_;
  std::vector<GlVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Vector3> skinPositions_, skinNormals_;
  struct SkinnedFrame {
    std::uint64_t frame = 0, posed = 0;  // last drawn, last bent
    bool far = false;                    // the vertices are the body's far copy
    std::vector<GlVertex> vertices;
  };
  // A body's coarser copy for far away (see BodyLod), made once per mesh and version: its corners and a
  // mesh holding its triangles (corner after corner) for the upload.
  struct FarBody {
    std::uint64_t meshVersion = 0, used = 0;  // the frame it was last drawn in
    std::vector<BodyLod::Corner> corners;
    std::unique_ptr<Mesh> topology;
  };
  const FarBody& FarBodyOf(const Mesh& mesh);
  std::unordered_map<std::uint64_t, FarBody> farBodies_;
  std::unordered_map<const SkinnedMeshRenderer*, SkinnedFrame> skinned_;
  StaticBatcher batcher_{device_};
  std::uint64_t frame_ = 0;
  float pixelScale_ = 1;
};

}  // namespace engine
