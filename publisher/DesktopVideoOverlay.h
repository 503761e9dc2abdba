#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DesktopVideoHost;
namespace engine {
class Text;
}

// The desktop host's stand-in for a rewarded video: a dark screen over every canvas that counts down in
// real time, then tells the host the video was watched and goes away.
class DesktopVideoOverlay : public engine::Component {
 public:
  static constexpr const char* kObjectName = "DesktopVideoOverlay";

  // Creates the overlay (kept across scene changes) and starts it.
  static DesktopVideoOverlay* Show(DesktopVideoHost& host, std::string object, std::string method, std::string value);

 protected:
  void Start() override;

 private:
  engine::Routine Play();

  DesktopVideoHost* host_ = nullptr;
  std::string object_, method_, value_;
  engine::Ref<engine::Text> countdown_;
};
