// PNG writing for screenshots; the one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/face/window/WindowFace.h"

namespace engine {

bool WindowFace::WritePng(const std::string& path, int width, int height, const unsigned char* rgba,
                          std::string& error) {
  if (width <= 0 || height <= 0 || !rgba) {
    error = "nothing to write to " + path;
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
