#pragma once
#include "engine/platform/AndroidHost.h"

namespace engine {

// The host when the game runs outside Android: it has no method at all, so every call fails the way a
// missing method does and the game plays on without advertisements or rewarded videos.
class DesktopHost : public AndroidHost {
 protected:
  void Invoke(const std::string& method, const std::vector<std::string>& args) override {
    throw HostMethodMissing(method);
  }
};

}  // namespace engine
