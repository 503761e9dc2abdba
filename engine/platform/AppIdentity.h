#pragma once
#include <string>
#include <string_view>

namespace engine {

// The application's package identifier (the store pages and share links are built from it). A setting:
// the build may replace the default before the first scene starts.
class AppIdentity {
 public:
  static constexpr const char* kDefaultIdentifier = "com.quorvane.game";

  static const std::string& Identifier();
  // Must look like a package name ("com.maker.game": two or more dot-separated parts, each a letter
  // followed by letters, digits or "_"), since it ends up inside addresses; else std::invalid_argument.
  static void SetIdentifier(std::string_view identifier);
  static bool IsValidIdentifier(std::string_view identifier);
};

}  // namespace engine
