/*
 * Rasterizes font glyphs on demand with FreeType and packs them into one single-channel atlas.
 * GetGlyph is the way in: it answers from a cache, or has Rasterize draw the glyph and Place find
 * room for it. New pixels go to a copy in memory and widen a range of dirty rows, which Flush
 * later uploads in one call. Init must succeed before glyphs are requested, and Flush must run
 * before drawing for new glyphs to show.
 */
#include "engine/render/window/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

struct FontAtlas::Face {
  FT_Face face = nullptr;
  int currentSize = 0;
};

namespace {
// The size takes the upper 32 bits and the character the lower 32, so no two pairs share a key.
std::uint64_t Key(char32_t c, int size) { return (static_cast<std::uint64_t>(size) << 32) | c; }
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits, and each following byte adds six more. E2 82 AC
    // goes from 0x2 to 0x82 to 0x20AC.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only one byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? len : 1;
  }
  return out;
}

FontAtlas::~FontAtlas() {
  // Faces go before the library, because closing the library destroys the faces it still owns.
  for (Face* f : faces_) {
    FT_Done_Face(f->face);
    delete f;
  }
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
  if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Init(const std::string& mainFont, const std::string& fallbackFont, std::string& error, bool gpu) {
  gpu_ = gpu;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) {
    error = "FreeType did not start";
    return false;
  }
  // Stored before the fonts load, so the destructor releases the library even if Init fails later.
  library_ = lib;
  for (const std::string* path : {&mainFont, &fallbackFont}) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path->c_str(), 0, &face)) {
      if (path == &mainFont) {
        error = "cannot load font " + *path;
        return false;
      }
      continue;  // no fallback: texts outside the main font's range lose those characters
    }
    faces_.push_back(new Face{face, 0});
  }
  pixels_.assign(static_cast<size_t>(atlasSize_) * atlasSize_, 0);
  // Without a GPU, glyphs can still be rasterized and measured, and Init makes no GL calls.
  if (!gpu_) return true;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are packed one byte per pixel, while GL by default expects them to start on 4-byte
  // boundaries.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
  // Glyphs fill rows from left to right, and a row is as tall as its tallest glyph. The spare
  // pixel between neighbours keeps linear filtering from picking up the next glyph.
  if (penX_ + w + 1 > atlasSize_) penX_ = 1, penY_ += rowHeight_ + 1, rowHeight_ = 0;
  if (penY_ + h + 1 > atlasSize_) {
    // Full: start over. Glyphs already laid out this frame may show wrong until the next frame.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    // The cached glyphs point at erased pixels, so they are forgotten and drawn again on the next
    // request.
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    MarkDirty(0, atlasSize_);
  }
  x = penX_, y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

bool FontAtlas::Rasterize(char32_t cp, int size, Glyph& out) {
  for (Face* f : faces_) {
    FT_UInt index = FT_Get_Char_Index(f->face, cp);
    if (!index) continue;
    // A face holds one pixel size at a time, so it is set only when the size changes.
    if (f->currentSize != size) FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(size)), f->currentSize = size;
    if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = f->face->glyph;
    int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    // FreeType gives advances in 1/64 pixel: 640 means 10 pixels.
    out.advance = static_cast<float>(g->advance.x) / 64.f;
    out.bearing = {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top)};
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    // A blank such as a space takes no atlas room but still returns its advance.
    out.drawable = w > 0 && h > 0;
    if (out.drawable) {
      int x, y;
      Place(w, h, x, y);
      // Copied row by row because the bitmap's pitch can differ from its width.
      for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<size_t>(y + row) * atlasSize_ + x], g->bitmap.buffer + row * g->bitmap.pitch,
                    static_cast<size_t>(w));
      float s = static_cast<float>(atlasSize_);
      out.uvMin = {x / s, y / s};
      out.uvMax = {(x + w) / s, (y + h) / s};
      MarkDirty(y, y + h);
    }
    return true;
  }
  return false;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t cp, int size) {
  size = std::clamp(size, 1, 256);
  auto it = glyphs_.find(Key(cp, size));
  // The reference should be used before asking for another glyph, since a full atlas clears the
  // cache.
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  if (!Rasterize(cp, size, g) && cp != U'?') g = GetGlyph(U'?', size);  // missing everywhere: a stand-in
  return glyphs_[Key(cp, size)] = g;
}

float FontAtlas::LineHeight(int size) {
  if (faces_.empty()) return static_cast<float>(size);
  FT_Face f = faces_[0]->face;
  // Scales font design units to pixels: a height of 2400 at 2000 units per em and size 20 gives
  // 24.
  return static_cast<float>(f->height) / static_cast<float>(f->units_per_EM) * static_cast<float>(size);
}

float FontAtlas::Ascender(int size) {
  if (faces_.empty()) return static_cast<float>(size);
  FT_Face f = faces_[0]->face;
  return static_cast<float>(f->ascender) / static_cast<float>(f->units_per_EM) * static_cast<float>(size);
}

float FontAtlas::MeasureLine(std::u32string_view text, int size) {
  float w = 0;
  for (char32_t c : text) w += GetGlyph(c, size).advance;
  return w;
}

void FontAtlas::MarkDirty(int top, int bottom) {
  // Equal ends mean that nothing is dirty. Otherwise the range grows to cover both changes,
  // including any rows between them.
  if (dirtyTop_ == dirtyBottom_) {
    dirtyTop_ = top, dirtyBottom_ = bottom;
  } else {
    dirtyTop_ = std::min(dirtyTop_, top), dirtyBottom_ = std::max(dirtyBottom_, bottom);
  }
}

void FontAtlas::Flush() {
  if (dirtyTop_ == dirtyBottom_ || !gpu_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Uploads whole rows, so the source pointer only needs the offset of the first dirty row.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, atlasSize_, dirtyBottom_ - dirtyTop_, GL_RED, GL_UNSIGNED_BYTE,
                  &pixels_[static_cast<size_t>(dirtyTop_) * static_cast<size_t>(atlasSize_)]);
  dirtyTop_ = dirtyBottom_ = 0;
}

}  // namespace engine
