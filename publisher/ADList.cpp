/*
 * Reads lists of button names, one per ad type, from a JSON file and caches each file's result
 * under its resource name. LoadFile is strict: a missing key, a non-array or a non-string entry
 * throws ContentError.
 */
#include "publisher/ADList.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/ContentFile.h"
#include "engine/platform/ContentFolder.h"

using Quorvane::Data::ContentError;

ADList::ADList() {
  // Casts the index to ADType, so the enum values must run from 0 to kADTypeCount - 1.
  for (int i = 0; i < kADTypeCount; ++i) 按钮列表[static_cast<size_t>(i)] = BtnList(static_cast<ADType>(i));
}

ADList ADList::LoadFile(const std::filesystem::path& file) {
  const std::string where = file.string();
  // Parsing with exceptions off yields a discarded value on bad syntax, which the next check
  // reports with the file's path.
  nlohmann::json root = nlohmann::json::parse(Quorvane::Data::ReadContentText(file), nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw ContentError(where + ": not a JSON object");

  ADList list;
  for (BtnList& buttons : list.按钮列表) {
    auto it = root.find(buttons.name);
    if (it == root.end()) throw ContentError(where + ": key \"" + buttons.name + "\" is missing");
    if (!it->is_array()) throw ContentError(where + ": key \"" + buttons.name + "\" must be an array of names");
    for (const nlohmann::json& entry : *it) {
      if (!entry.is_string()) throw ContentError(where + ": key \"" + buttons.name + "\" holds a non-string entry");
      buttons.Add(entry.get<std::string>());
    }
  }
  return list;
}

namespace {
std::map<std::string, std::unique_ptr<ADList>, std::less<>>& Loaded() {
  static std::map<std::string, std::unique_ptr<ADList>, std::less<>> loaded;
  return loaded;
}
}  // namespace

ADList* ADList::Resource(std::string_view name) {
  auto& loaded = Loaded();
  auto it = loaded.find(name);
  if (it != loaded.end()) return it->second.get();
  // If loading throws, nothing is cached and a later call tries again.
  auto list = std::make_unique<ADList>(LoadFile(engine::ContentPath() / "publisher" / (std::string(name) + ".json")));
  return loaded.emplace(std::string(name), std::move(list)).first->second.get();
}

// Destroys the cached lists, so pointers obtained from Resource must not be used afterwards.
void ADList::UnloadResources() { Loaded().clear(); }
