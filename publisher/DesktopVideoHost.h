#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AndroidHost.h"
#include "engine/platform/HostMessages.h"

// The host of a desktop run: it has every method the game may call and logs each call, shows no
// advertisements, and answers "ShowVideo" with a short simulated video over the game; when it has played,
// the host sends the callback the call named, so the video prize works for a desktop player.
class DesktopVideoHost : public engine::AndroidHost {
 public:
  static constexpr float kDefaultVideoSeconds = 3.f;

  explicit DesktopVideoHost(engine::HostMessages& messages = engine::HostMessages::Shared(),
                            float videoSeconds = kDefaultVideoSeconds)
      : messages_(messages), videoSeconds_(videoSeconds) {}

  float videoSeconds() const { return videoSeconds_; }
  // Posts the callback of a finished video (the overlay calls this).
  void VideoFinished(const std::string& object, const std::string& method, const std::string& value);

 protected:
  void Invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  engine::HostMessages& messages_;
  float videoSeconds_;
};
