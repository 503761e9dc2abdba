/*
 * Checks the form of addresses, passes accepted ones to the current opener, and percent-encodes
 * query values. The opener is a process-wide pointer set by SetOpener; while it is null, Open uses
 * a single SystemUrlOpener. Open encodes nothing itself, so values must be encoded before the
 * address is put together.
 */
#include "engine/platform/Url.h"

#include "engine/core/Log.h"
#include "engine/platform/SystemUrlOpener.h"

namespace engine {
namespace {

UrlOpener*& CurrentOpener() {
  static UrlOpener* opener = nullptr;
  return opener;
}

UrlOpener& Opener() {
  static SystemUrlOpener system;
  UrlOpener* current = CurrentOpener();
  return current ? *current : system;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsUnreserved(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

void Url::SetOpener(UrlOpener* opener) { CurrentOpener() = opener; }

bool Url::IsOpenable(std::string_view url) {
  size_t colon = url.find(':');
  // Both sides of the colon must hold something: "mailto:" and ":x" are refused, "a:b" is
  // accepted.
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
  if (!IsAsciiLetter(url[0])) return false;
  for (char c : url.substr(0, colon))
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  for (char c : url) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative without this cast and fail
    // the test below as control characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool Url::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    Log::Error("Refused to open \"" + std::string(url) + "\": not an address");
    return false;
  }
  return Opener().Open(std::string(url));
}

std::string Url::EncodeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size());
  for (char c : value) {
    if (IsUnreserved(c)) {
      encoded += c;
      continue;
    }
    auto byte = static_cast<unsigned char>(c);
    // The high four bits pick the first digit and the low four the second: a space (0x20) becomes
    // "%20", and "é" (bytes C3 A9) becomes "%C3%A9".
    encoded += '%';
    encoded += kHex[byte >> 4];
    encoded += kHex[byte & 0x0f];
  }
  return encoded;
}

}  // namespace engine
