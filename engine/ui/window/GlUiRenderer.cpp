/*
 * Draws the UI with OpenGL, merging neighbouring graphics into batches. Draw refreshes the layout
 * and passes each graphic to the method for its type, which appends vertices and indices to shared
 * buffers and ends with Submit. Submit either lets the new geometry join the pending batch or
 * flushes that batch first, when the draw state or the clip differs. Draw order is kept
 * throughout, since only consecutive graphics are merged, and the last batch is flushed at the end
 * of Draw.
 */
#include "engine/ui/window/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/window/FontAtlas.h"
#include "engine/render/window/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/window/TextFit.h"

namespace engine {
namespace {

// A texture set directly wins over a name. Null means the image is drawn without a texture.
const Texture* SpriteTexture(const Sprite& s) {
  if (s.texture) return s.texture;
  if (s.textureName.empty()) return nullptr;
  return TextureLibrary::Find(s.textureName).get();
}

// Where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the unit square [-1, 1]^2.
Vector2 SquareEdge(float angle) {
  Vector2 d{std::sin(angle), std::cos(angle)};
  // Dividing by the larger component moves the point from the circle to the square: 45 degrees
  // gives (0.707, 0.707) / 0.707 = (1, 1). The larger one is at least 0.707, so this never divides
  // by zero.
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return d / m;
}

}  // namespace

GlUiRenderer::GlUiRenderer(GlDevice& device, FontAtlas& font) : device_(device), font_(font) {}

void GlUiRenderer::InstallMeasurer() { InstallTextMeasures(font_); }

// Appends an upright quad as two triangles sharing the diagonal from lo to hi. The uv corners need
// not be in rising order: DrawText passes v swapped to match its flipped y.
void GlUiRenderer::AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, const Color& c) {
  auto b = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({{lo.x, lo.y, 0}, {0, 0, -1}, c, {uvLo.x, uvLo.y}});
  vertices_.push_back({{lo.x, hi.y, 0}, {0, 0, -1}, c, {uvLo.x, uvHi.y}});
  vertices_.push_back({{hi.x, hi.y, 0}, {0, 0, -1}, c, {uvHi.x, uvHi.y}});
  vertices_.push_back({{hi.x, lo.y, 0}, {0, 0, -1}, c, {uvHi.x, uvLo.y}});
  indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

namespace {

// Two graphics may share a batch only if these fields agree, because the whole batch is drawn with
// one state. A new GlDrawState field that can differ between graphics has to be compared here too.
bool DrawnAlike(const GlDrawState& a, const GlDrawState& b) {
  return a.mode == b.mode && a.texture == b.texture && a.blend == b.blend && a.cull == b.cull &&
         a.depthTest == b.depthTest && a.depthWrite == b.depthWrite && a.color == b.color &&
         a.viewProjection == b.viewProjection && a.model == b.model;
}

}  // namespace

// Closes the current graphic, whose geometry is what lies beyond itemVertex_ and itemIndex_.
// Suppose the batch holds one quad and a second, with indices 4, 5, 6, 4, 6, 7, needs another
// texture: the first is flushed and the second goes back in as 0, 1, 2, 0, 2, 3.
void GlUiRenderer::Submit(const GlDrawState& state) {
  if (indices_.size() == itemIndex_) {  // nothing to draw
    // Vertices without indices would shift the start of the next graphic for nothing, so they are
    // removed.
    vertices_.resize(itemVertex_);
    return;
  }
  // With itemIndex_ at 0 there is no earlier geometry to flush, and this graphic simply sets the
  // batch's state.
  if (itemIndex_ > 0 && (!DrawnAlike(state, batchState_) || itemClip_ != batchClip_)) {
    // What came before is drawn on its own; this graphic starts the next batch.
    itemVertices_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(itemVertex_), vertices_.end());
    itemIndices_.assign(indices_.begin() + static_cast<std::ptrdiff_t>(itemIndex_), indices_.end());
    const auto shift = static_cast<std::uint32_t>(itemVertex_);
    // Cut back to the earlier graphics, so that FlushBatch draws those alone, still with the old
    // batchState_ and batchClip_.
    vertices_.resize(itemVertex_);
    indices_.resize(itemIndex_);
    FlushBatch();
    vertices_.swap(itemVertices_);
    // The vertices now start at 0, so the indices drop by the number of vertices that went before
    // them.
    for (std::uint32_t i : itemIndices_) indices_.push_back(i - shift);
  }
  // Only replaced after the flush above, which still needed the previous values.
  batchState_ = state;
  batchClip_ = itemClip_;
  itemVertex_ = vertices_.size();
  itemIndex_ = indices_.size();
}

// Draws the pending geometry, if any, and leaves the buffers empty with both item marks at 0, as
// Submit expects for a fresh batch.
void GlUiRenderer::FlushBatch() {
  if (!indices_.empty()) {
    if (batchClip_) {
      // OpenGL measures the scissor box from the bottom-left, as the engine's screen space does,
      // so y is not flipped.
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(batchClip_->x)), static_cast<GLint>(std::floor(batchClip_->y)),
                static_cast<GLsizei>(std::ceil(batchClip_->width)),
                static_cast<GLsizei>(std::ceil(batchClip_->height)));
    } else {
      // An earlier clipped batch may have left the test on.
      glDisable(GL_SCISSOR_TEST);
    }
    device_.DrawStream(vertices_, indices_, batchState_);
  }
  vertices_.clear();
  indices_.clear();
  itemVertex_ = itemIndex_ = 0;
}

void GlUiRenderer::DrawPlain(const Graphic& g, const GlDrawState& base) {
  auto corners = g.rectTransform()->GetWorldCorners();
  auto b = static_cast<std::uint32_t>(vertices_.size());
  const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // The corners go in as they lie, which keeps a rotation or a depth that a lo/hi rectangle would
  // lose.
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[static_cast<size_t>(i)], {0, 0, -1}, g.drawColor(), uv[i]});
  indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  Submit(base);
}

void GlUiRenderer::DrawImage(const Image& image, const GlDrawState& base) {
  const Texture* tex = image.sprite() ? SpriteTexture(*image.sprite()) : nullptr;
  // A copy, so this image's texture does not reach other graphics.
  GlDrawState s = base;
  Vector2 uvLo{0}, uvHi{1};
  Vector2 spriteSize{0};
  if (tex) {
    s.texture = device_.TextureFor(*tex);
    const UiRect& sr = image.sprite()->rect;
    // A sprite rectangle with a size picks part of the texture: x = 64 and width 64 in a 256-wide
    // texture give u from 0.25 to 0.5. Without a size the whole texture is used.
    if (sr.width > 0 && sr.height > 0) {
      uvLo = {sr.x / tex->width(), sr.y / tex->height()};
      uvHi = {sr.xMax() / tex->width(), sr.yMax() / tex->height()};
      spriteSize = sr.size();
    } else {
      spriteSize = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    }
  }
  bool rotated = false;
  {
    auto c = image.rectTransform()->GetWorldCorners();
    // Turned rectangles and those of world-space canvases are drawn from their corners as they lie.
    rotated = std::abs(c[0].x - c[1].x) > 0.01f || (image.canvas() && !image.canvas()->isScreenSpace());
  }
  if (rotated && image.type() != Image::Type::Filled) return DrawPlain(image, s);

  UiRect r = image.rectTransform()->WorldRect();
  Vector2 lo = r.min(), hi = r.max();
  Color color = image.drawColor();
  // Shrinks one side to the sprite's proportions and centres the result: a 2:1 sprite in a 100 x
  // 100 box is drawn 100 x 50, with 25 free above and below.
  if (image.preserveAspect() && spriteSize.x > 0 && spriteSize.y > 0) {
    float aspect = spriteSize.x / spriteSize.y;
    Vector2 size = r.size();
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    lo = r.center() - size * 0.5f, hi = r.center() + size * 0.5f;
  }

  switch (image.type()) {
    case Image::Type::Sliced: {
      Vector4 border = image.sprite() ? image.sprite()->border : Vector4(0);
      // Without a texture or a border there is nothing to slice, so one stretched quad is enough.
      if (!tex || border == Vector4(0)) {
        AddQuad(lo, hi, uvLo, uvHi, color);
        break;
      }
      Canvas* canvas = image.canvas();
      // Borders are scaled with the canvas on screen but not in the texture: a border of 10 at
      // scale 2 covers 20 pixels, yet still samples 10 texels.
      float k = canvas ? canvas->rootCanvas()->scaleFactor() : 1.f;
      float xs[4] = {lo.x, lo.x + border.x * k, hi.x - border.z * k, hi.x};
      float ys[4] = {lo.y, lo.y + border.y * k, hi.y - border.w * k, hi.y};
      float us[4] = {uvLo.x, uvLo.x + border.x / tex->width(), uvHi.x - border.z / tex->width(), uvHi.x};
      float vs[4] = {uvLo.y, uvLo.y + border.y / tex->height(), uvHi.y - border.w / tex->height(), uvHi.y};
      // Four cuts on each axis make nine quads. The corners keep their size while the edges and
      // the middle stretch.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
      break;
    }
    case Image::Type::Filled: {
      float f = image.fillAmount();
      // Leaves the switch with no geometry added, which Submit treats as nothing to draw.
      if (f <= 0) break;
      if (image.fillMethod() == Image::FillMethod::Horizontal || image.fillMethod() == Image::FillMethod::Vertical) {
        int axis = image.fillMethod() == Image::FillMethod::Horizontal ? 0 : 1;
        Vector2 l = lo, h = hi, ul = uvLo, uh = uvHi;
        // Origin 0 keeps the low end, any other the high end. The uv is cut by the same fraction,
        // so the picture is uncovered and not squeezed: a quarter of x from 0 to 200 draws 0 to 50
        // with the first quarter of u.
        if (image.fillOrigin() == 0)
          h[axis] = lo[axis] + (hi[axis] - lo[axis]) * f, uh[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * f;
        else
          l[axis] = hi[axis] - (hi[axis] - lo[axis]) * f, ul[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * f;
        AddQuad(l, h, ul, uh, color);
        break;
      }
      // Radial: a fan from the centre, starting at the origin edge (0 bottom, 1 right, 2 top, 3 left).
      float sweep = 6.2831853f * f;
      if (image.fillMethod() == Image::FillMethod::Radial180) sweep = 3.1415927f * f;
      if (image.fillMethod() == Image::FillMethod::Radial90) sweep = 1.5707963f * f;
      float start = 3.1415927f + 1.5707963f * static_cast<float>(image.fillOrigin());
      float dir = image.fillClockwise() ? 1.f : -1.f;
      Vector2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
      Vector2 uc = (uvLo + uvHi) * 0.5f, uhalf = (uvHi - uvLo) * 0.5f;
      // About one step per 0.1 radian, but at least 4: a sweep of 3.14 takes 31 steps.
      int steps = std::max(4, static_cast<int>(sweep / 0.1f));
      auto b = static_cast<std::uint32_t>(vertices_.size());
      vertices_.push_back({{c.x, c.y, 0}, {0, 0, -1}, color, uc});
      for (int i = 0; i <= steps; ++i) {
        Vector2 e = SquareEdge(start + dir * sweep * static_cast<float>(i) / static_cast<float>(steps));
        // Position and uv use the same offset from their centres, so the texture stays in place as
        // the fill grows.
        vertices_.push_back({{c.x + e.x * half.x, c.y + e.y * half.y, 0}, {0, 0, -1}, color, uc + e * uhalf});
        // Rim point i sits at b + 1 + i, so each triangle joins the centre with the previous rim
        // point and this one. The first point has no previous one.
        if (i > 0)
          indices_.insert(indices_.end(),
                          {b, b + static_cast<std::uint32_t>(i), b + static_cast<std::uint32_t>(i) + 1});
      }
      break;
    }
    default:
      AddQuad(lo, hi, uvLo, uvHi, color);
      break;
  }
  Submit(s);
}

void GlUiRenderer::DrawRawImage(const RawImage& image, const GlDrawState& base) {
  GlDrawState s = base;
  // A plain texture takes precedence over a render texture; with neither, the quad is drawn
  // untextured.
  if (image.texture())
    s.texture = device_.TextureFor(*image.texture());
  else if (image.renderTexture())
    s.texture = device_.ColorTextureOf(*image.renderTexture());
  UiRect r = image.rectTransform()->WorldRect();
  UiRect uv = image.uvRect();
  AddQuad(r.min(), r.max(), uv.min(), uv.max(), image.drawColor());
  Submit(s);
}

void GlUiRenderer::DrawText(const Text& text, const GlDrawState& base) {
  if (text.canvas() && !text.canvas()->isScreenSpace()) return;  // world-space labels: not drawn yet
  const float tween = text.rectTransform()->ScaleInCanvas();
  if (tween < 0.02f) return;  // scaled to nothing: a label still growing in shows nothing yet
  // The text is laid out at its full size in its unscaled box, and its glyphs are then drawn shrunk or
  // grown about the box's centre, so a scale tween does not rasterise the font at every size it passes.
  FittedText fitted = FitText(font_, text);
  const UiRect& r = fitted.box;
  const TextLayoutRequest& req = fitted.request;
  const TextLayoutResult& lay = fitted.layout;
  const Vector2 centre = r.center();
  // Scales a point about the box's centre: with the centre at 100 and tween 0.5, 140 becomes 120.
  auto place = [&](Vector2 p) { return centre + (p - centre) * tween; };
  // The layout counts y down from the top of the box, hence r.yMax() minus y, with the glyph's
  // bottom giving the lower corner. That also swaps v.
  for (const FontAtlas::Quad& q : lay.quads)
    AddQuad(place({r.x + q.topLeft.x, r.yMax() - q.bottomRight.y}),
            place({r.x + q.bottomRight.x, r.yMax() - q.topLeft.y}), {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y},
            q.color);
  // The caret of a focused input field that shows its text here.
  if (auto* field = text.gameObject()->GetComponentInParent<InputField>())
    if (field->textComponent() == &text && field->isFocused() && field->caretVisible()) {
      Vector2 at{r.x + lay.caret.x, r.yMax() - lay.caret.y};
      if (text.text().empty())
        at = {r.x + (static_cast<int>(req.anchor) % 3 == 1 ? r.width * 0.5f : 0),
              r.yMax() - (r.height - lay.lineHeight) * 0.5f};
      const FontAtlas::Glyph& dot = font_.GetGlyph(U'.', req.pixelSize);  // any solid texel: the "." centre
      Vector2 uv = (dot.uvMin + dot.uvMax) * 0.5f;
      // Both uv corners are the same point, so the whole bar samples one solid texel. Its width is
      // a twelfth of the font size, 2 at size 24, and at least 1 before scaling.
      AddQuad(place({at.x, at.y - lay.lineHeight}), place({at.x + std::max(1.f, req.pixelSize / 12.f), at.y}), uv, uv,
              text.drawColor());
    }
  // Placed after the last GetGlyph call, so the caret's dot is covered by the upload as well.
  font_.Flush();
  device_.InvalidateState();  // the upload bound the atlas
  GlDrawState s = base;
  s.mode = GlDrawState::Mode::Glyphs;
  s.texture = font_.texture();
  Submit(s);
}

void GlUiRenderer::Draw(int screenWidth, int screenHeight) {
  UiSystem* ui = Engine::Get().FindSystem<UiSystem>();
  if (!ui) return;
  // Brings rectangles and clips up to date before they are read for drawing.
  ui->Refresh();
  device_.InvalidateState();
  glViewport(0, 0, screenWidth, screenHeight);
  GlDrawState base;
  // One unit is one pixel, with the origin at the bottom-left, so WorldRect values of screen-space
  // canvases are used directly.
  base.viewProjection =
      glm::ortho(0.f, static_cast<float>(screenWidth), 0.f, static_cast<float>(screenHeight), -1000.f, 1000.f);
  base.mode = GlDrawState::Mode::Unlit;
  // Depth is off, so screen-space graphics cover each other purely by draw order.
  base.blend = true, base.cull = false, base.depthTest = false, base.depthWrite = false;
  Camera* main = Camera::main();
  for (const UiSystem::DrawItem& item : ui->GraphicsInDrawOrder()) {
    const Graphic* g = item.graphic;
    GlDrawState s = base;
    if (!item.canvas->isScreenSpace()) {
      // World-space canvases need a camera to project them and are skipped when there is none.
      if (!main) continue;
      s.viewProjection = main->viewProjectionMatrix();
      // Lets scene geometry already in the depth buffer hide world-space UI.
      s.depthTest = true;
    }
    // A mask's own graphic may be hidden.
    if (auto* mask = g->GetComponent<Mask>(); mask && !mask->showMaskGraphic()) continue;
    // Set before the draw call, because Submit compares it with the pending batch's clip.
    itemClip_ = g->ClipRect();
    if (auto* image = dynamic_cast<const Image*>(g))
      DrawImage(*image, s);
    else if (auto* text = dynamic_cast<const Text*>(g))
      DrawText(*text, s);
    else if (auto* raw = dynamic_cast<const RawImage*>(g))
      DrawRawImage(*raw, s);
  }
  // The last batch is still pending here, as Submit flushes only when a differing graphic follows.
  FlushBatch();
  // Keeps the last clip from cutting whatever is drawn after the UI.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
