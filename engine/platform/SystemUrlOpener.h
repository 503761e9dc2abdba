#pragma once
#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens addresses with the desktop's handler. The program is started directly with the address as its
// single argument, never through a shell, so no character of the address can become a command.
// The child is reaped in the background; a non-zero exit is logged.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace engine
