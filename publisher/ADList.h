#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "publisher/BtnList.h"

// The nine button lists, indexed by ADType. Authored in content/publisher/<resource>.json as an object
// keyed by the placement names, each holding an array of widget names.
class ADList {
 public:
  ADList();

  // Throws Quorvane::Data::ContentError naming the file and the key when the file is missing, malformed,
  // or lacks one of the nine lists.
  static ADList LoadFile(const std::filesystem::path& file);
  // The shared copy of a resource ("btnManager"), loaded on first use; edits made at run time are seen
  // by every holder of the pointer, and are not written back.
  static ADList* Resource(std::string_view name);
  // Drops the loaded resources (tests that edit the lists start clean).
  static void UnloadResources();

  BtnList& operator[](ADType type) { return 按钮列表[static_cast<size_t>(type)]; }
  const BtnList& operator[](ADType type) const { return 按钮列表[static_cast<size_t>(type)]; }

  std::array<BtnList, kADTypeCount> 按钮列表;
};
