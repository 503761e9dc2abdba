#pragma once
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/window/GlDevice.h"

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
class SpriteRenderer;

// Draws what one camera sees: sky or clear colour, then opaque renderers, then the translucent ones
// (water, particles, lines, 3D text) from far to near.
class GlSceneRenderer {
 public:
  GlSceneRenderer(GlDevice& device, FontAtlas& font);
  // Draws into the bound framebuffer; `targetWidth` x `targetHeight` is its size in pixels.
  void Draw(Camera& camera, const std::vector<Renderer*>& renderers, int targetWidth, int targetHeight);

 private:
  GlDrawState StateFor(const Material* material, const Matrix4& viewProjection) const;
  void Clear(Camera& camera, const Matrix4& viewProjection);
  void DrawRenderer(Renderer& r, Camera& camera, const Matrix4& vp);
  void DrawMesh(MeshRenderer& r, const Matrix4& vp);
  void DrawSkinned(SkinnedMeshRenderer& r, const Matrix4& vp);
  void DrawLine(LineRenderer& r, Camera& camera, const Matrix4& vp);
  void DrawParticles(ParticleSystem& r, Camera& camera, const Matrix4& vp);
  void DrawText(TextMesh& r, Camera& camera, const Matrix4& vp);
  void DrawSprite(SpriteRenderer& r, const Matrix4& vp);
  static bool IsTranslucent(Renderer& r);

  GlDevice& device_;
  FontAtlas& font_;
  std::shared_ptr<Texture> particleTexture_;
  std::vector<GlVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Vector3> skinPositions_, skinNormals_;
};

}  // namespace engine
