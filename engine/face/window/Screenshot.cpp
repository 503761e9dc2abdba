// PNG writing for screenshots; the one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>

#include "engine/face/window/WindowFace.h"
#include "engine/platform/Files.h"

namespace engine {

bool WindowFace::WritePng(const std::string& path, int width, int height, const unsigned char* rgba,
                          std::string& error) {
  if (width <= 0 || height <= 0 || !rgba) {
    error = "nothing to write to " + path;
    return false;
  }
  // Encoded in memory, then written as every file of the game is: through a temporary, never a link.
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) || !Files::WriteAtomically(path, png)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
