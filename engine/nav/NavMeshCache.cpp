/*
 * Finds a mesh by the hash of its input and settings, and bakes and stores it when no stored file
 * matches.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <span>
#include <string>
#include <system_error>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/platform/Files.h"

namespace engine {

std::filesystem::path NavMeshCache::FileFor(std::uint64_t hash) const {
  char name[40];
  // Zero padding gives every name the same length: hash 0x2a becomes navmesh-000000000000002a.bin,
  // 28 characters.
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
  return folder_ / name;
}

NavMeshCache::Result NavMeshCache::LoadOrBake(const NavMeshBuildInput& input,
                                              const NavMeshBuildSettings& settings) const {
  std::uint64_t hash = NavMeshInputHash(input, settings);
  std::filesystem::path file = FileFor(hash);
  // A cache that cannot be read (not a file, too large: logged) is baked again and replaced.
  if (auto bytes = Files::ReadAll(file, kMaxFileBytes)) {
    auto blob = NavMeshBlob::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    // The hash stored inside must match too, so a file copied under another name is not taken for
    // this input.
    if (blob && blob->inputHash == hash) return {Source::Cache, std::move(blob)};
  }
  Result result;
  result.blob = NavMeshBuilder::Build(input, settings);
  if (!result.blob) return result;
  result.source = Source::Baked;
  // Taking the error code keeps a failed folder creation from throwing, which would lose the
  // finished bake.
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  auto bytes = result.blob->Serialize();
  Files::WriteAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return result;
}

}  // namespace engine
