/*
 * Reads the link settings from a JSON file into a plain struct, checking each value as it goes.
 * The first bad value throws, so a caller gets either a fully filled config or none. Shared keeps
 * one loaded copy for the whole program.
 */
#include "shared/LinkConfig.h"

#include <nlohmann/json.hpp>

#include "data/ContentFile.h"
#include "engine/platform/ContentFolder.h"

namespace Quorvane::Utils {
namespace {

using Data::ContentError;

// Only presence and type are checked, so an empty string is accepted.
std::string Text(const nlohmann::json& root, const std::string& file, const char* key) {
  auto it = root.find(key);
  if (it == root.end()) throw ContentError(file + ": key \"" + key + "\" is missing");
  if (!it->is_string()) throw ContentError(file + ": key \"" + key + "\" must be text");
  return it->get<std::string>();
}

}  // namespace

LinkConfig LinkConfig::LoadFile(const std::filesystem::path& file) {
  const std::string where = file.string();
  // With exceptions switched off, a syntax error gives a discarded value, which the next line
  // turns into a ContentError naming the file.
  nlohmann::json root = nlohmann::json::parse(Data::ReadContentText(file), nullptr, false);
  if (root.is_discarded() || !root.is_object()) throw ContentError(where + ": not a JSON object");

  LinkConfig c;
  c.androidStorePagePrefix = Text(root, where, "androidStorePagePrefix");
  c.iosStorePagePrefix = Text(root, where, "iosStorePagePrefix");
  c.iosIdentifier = Text(root, where, "iosIdentifier");
  c.makersTwitterPage = Text(root, where, "makersTwitterPage");
  c.facebookSharePage = Text(root, where, "facebookSharePage");
  c.vkSharePage = Text(root, where, "vkSharePage");
  c.privacyPolicy = Text(root, where, "privacyPolicy");
  c.customerServiceMailDomain = Text(root, where, "customerServiceMailDomain");
  auto promo = root.find("crossPromoBundles");
  // The key is required, but an empty array passes and leaves the list empty.
  if (promo == root.end() || !promo->is_array())
    throw ContentError(where + ": key \"crossPromoBundles\" must be an array of package identifiers");
  for (const auto& bundle : *promo) {
    if (!bundle.is_string()) throw ContentError(where + ": key \"crossPromoBundles\" holds a non-text entry");
    c.crossPromoBundles.push_back(bundle.get<std::string>());
  }
  return c;
}

const LinkConfig& LinkConfig::Shared() {
  // The static is set once, on the first call. If LoadFile throws, it stays unset and the next
  // call tries again.
  static const LinkConfig shared = LoadFile(engine::ContentPath() / "config" / "links.json");
  return shared;
}

}  // namespace Quorvane::Utils
