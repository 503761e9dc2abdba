#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Glyphs rendered by FreeType into one coverage texture on demand, per pixel size. A character the main
// font lacks comes from the fallback font (the CJK font for Chinese texts); one neither has is skipped.
class FontAtlas {
 public:
  struct Glyph {
    Vector2 uvMin{0}, uvMax{0};
    Vector2 size{0};     // bitmap size in pixels
    Vector2 bearing{0};  // left and top of the bitmap from the pen on the baseline
    float advance = 0;
    bool drawable = false;
  };
  // One laid-out glyph quad, pixels from the text's top-left, y down.
  struct Quad {
    Vector2 topLeft{0}, bottomRight{0};
    Vector2 uvMin{0}, uvMax{0};
    Color color = Color::White();
  };

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Loads the fonts (the fallback may be missing); false with a message when the main font cannot load.
  // Without `gpu` the atlas only measures and lays text out (the headless face): no GL texture is made.
  bool Init(const std::string& mainFont, const std::string& fallbackFont, std::string& error, bool gpu = true);

  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  float LineHeight(int pixelSize);
  float Ascender(int pixelSize);
  // Width of a line of text in pixels (no wrapping).
  float MeasureLine(std::u32string_view text, int pixelSize);
  GLuint texture() const { return texture_; }
  // Uploads glyphs added since the last call: only the rows they were drawn into.
  void Flush();

 private:
  struct Face;
  bool Rasterize(char32_t codepoint, int pixelSize, Glyph& out);
  bool Place(int w, int h, int& x, int& y);
  void MarkDirty(int top, int bottom);

  void* library_ = nullptr;  // FT_Library
  std::vector<Face*> faces_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int atlasSize_ = 2048;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows [top, bottom) to upload; empty when top == bottom
  GLuint texture_ = 0;
  bool gpu_ = true;
};

// Decodes UTF-8; bad bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
