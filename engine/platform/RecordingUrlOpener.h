#pragma once
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Test seam: remembers every address instead of opening it.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
