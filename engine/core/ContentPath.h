#pragma once
#include <cstdlib>
#include <filesystem>

namespace engine {

// Where the authored content lives: $QUORVANE_CONTENT if set, else the source tree's content/ folder.
inline std::filesystem::path ContentPath() {
  if (const char* env = std::getenv("QUORVANE_CONTENT"); env && *env) return env;
  return std::filesystem::path(QUORVANE_SOURCE_DIR) / "content";
}

}  // namespace engine
