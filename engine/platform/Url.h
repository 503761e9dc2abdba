#pragma once
#include <string>
#include <string_view>

namespace engine {

class UrlOpener;

// Opening outside links (store page, rating, sharing) and building their query strings.
class Url {
 public:
  // Hands the address to the current opener. Refuses (logs, returns false) anything that is not an
  // absolute address with a scheme, or that holds spaces or control characters.
  static bool Open(std::string_view url);

  // Replaces the opener, e.g. with a RecordingUrlOpener in tests. The caller keeps ownership and must
  // restore nullptr (the system opener) before the opener dies.
  static void SetOpener(UrlOpener* opener);

  // Whether Open would pass the address on.
  static bool IsOpenable(std::string_view url);

  // Percent-encodes one query value: everything but letters, digits and "-._~" becomes %XX (UTF-8
  // bytes, upper-case hex), so "&", "=", "#" and "+" in a value cannot change the query.
  static std::string EncodeQueryValue(std::string_view value);
};

}  // namespace engine
