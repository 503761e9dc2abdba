#pragma once
#include <string>

namespace engine {

// Hands an address to whatever shows it: the desktop's browser, the Android host, or a test recorder.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns false when the address could not be handed over (the opener logs why).
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
