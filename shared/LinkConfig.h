#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvane::Utils {

// The outside addresses the menu's buttons open and the publisher's mail label shows, authored in
// content/config/links.json so they change without a rebuild.
struct LinkConfig {
  std::string androidStorePagePrefix;  // the app's identifier follows
  std::string iosStorePagePrefix;      // the app's App Store id follows
  std::string iosIdentifier;
  std::string makersTwitterPage;
  std::string facebookSharePage;  // takes the query parameter "u"
  std::string vkSharePage;        // takes "url", "title", "description"
  std::string privacyPolicy;
  std::vector<std::string> crossPromoBundles;
  std::string customerServiceMailDomain;

  // Throws Quorvane::Data::ContentError naming the file and the key when one is missing or not text.
  static LinkConfig LoadFile(const std::filesystem::path& file);
  // content/config/links.json, read once.
  static const LinkConfig& Shared();
};

}  // namespace Quorvane::Utils
