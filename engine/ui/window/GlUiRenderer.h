#pragma once
#include <optional>
#include <vector>

#include "engine/core/UiTypes.h"
#include "engine/render/window/GlDevice.h"

namespace engine {

class FontAtlas;
class Graphic;
class Image;
class Text;
class RawImage;
class Canvas;

// Draws the screen-space canvases over the frame: images (plain, sliced, filled), texts through the font
// atlas, raw images (textures and render textures) and the caret of a focused input field, each clipped by
// the masks above it. World-space canvases are drawn with the main camera.
class GlUiRenderer {
 public:
  GlUiRenderer(GlDevice& device, FontAtlas& font);
  void Draw(int screenWidth, int screenHeight);
  // Installs the text measurer the UI layout uses and the fit test the UI listing reports.
  void InstallMeasurer();

 private:
  void DrawImage(const Image& image, const GlDrawState& base);
  void DrawText(const Text& text, const GlDrawState& base);
  void DrawRawImage(const RawImage& image, const GlDrawState& base);
  void DrawPlain(const Graphic& g, const GlDrawState& base);
  // The graphic just built (in vertices_ / indices_ from itemVertex_ / itemIndex_ on) is drawn with
  // `state`, clipped to itemClip_: it joins the batch before it when both draw alike, else that batch is
  // drawn first. One draw call for a run of graphics costs a software driver far less than one each.
  void Submit(const GlDrawState& state);
  void FlushBatch();
  void AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, const Color& c);

  GlDevice& device_;
  FontAtlas& font_;
  std::vector<GlVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  size_t itemVertex_ = 0, itemIndex_ = 0;  // where the graphic being built starts
  std::optional<UiRect> itemClip_;         // of the graphic being built
  GlDrawState batchState_;
  std::optional<UiRect> batchClip_;
  // The graphic that starts the next batch, moved aside while the one before is drawn (kept: no allocation
  // a frame).
  std::vector<GlVertex> itemVertices_;
  std::vector<std::uint32_t> itemIndices_;
};

}  // namespace engine
