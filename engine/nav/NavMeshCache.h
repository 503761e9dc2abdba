#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>

#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// Bakes once per distinct input: a bake is stored as "navmesh-<hash>.bin" in a folder and read back when
// the input hashes the same. A missing, damaged or mismatching file is simply baked again (and replaced).
class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Far above the world's bake (a few hundred kilobytes).
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

  enum class Source { Cache, Baked, Failed };
  struct Result {
    Source source = Source::Failed;
    std::optional<NavMeshBlob> blob;
  };
  Result LoadOrBake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) const;
  std::filesystem::path FileFor(std::uint64_t hash) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
