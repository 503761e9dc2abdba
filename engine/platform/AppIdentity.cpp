/*
 * Holds one identifier for the process, starting from the default, and replaces it only with text
 * that passes the package name check.
 */
#include "engine/platform/AppIdentity.h"

#include <stdexcept>

namespace engine {
namespace {

std::string& Stored() {
  static std::string identifier = AppIdentity::kDefaultIdentifier;
  return identifier;
}

bool IsValidPart(std::string_view part) {
  if (part.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(part[0])) return false;
  for (char c : part)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

}  // namespace

const std::string& AppIdentity::Identifier() { return Stored(); }

bool AppIdentity::IsValidIdentifier(std::string_view identifier) {
  size_t parts = 0;
  size_t start = 0;
  while (true) {
    size_t dot = identifier.find('.', start);
    // Without a further dot, substr takes the rest. After "com." start equals the length, which
    // substr still accepts, and the empty part is refused.
    std::string_view part = identifier.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (!IsValidPart(part)) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

void AppIdentity::SetIdentifier(std::string_view identifier) {
  if (!IsValidIdentifier(identifier))
    throw std::invalid_argument("Not a package identifier: \"" + std::string(identifier) + "\"");
  // Reached only after the check, so a refused identifier leaves the old one in place.
  Stored() = std::string(identifier);
}

}  // namespace engine
