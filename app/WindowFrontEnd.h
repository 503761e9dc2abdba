#pragma once
#include <memory>

#include "engine/render/window/WindowFace.h"
#include "game/launch/FrontEnd.h"

// The windowed face behind the launcher's FrontEnd: an SDL window with GL ES 3 rendering, SDL input and
// sound. Opened when the launcher has made its engine.
class WindowFrontEnd final : public Quorvane::Launch::FrontEnd {
 public:
  explicit WindowFrontEnd(engine::WindowOptions options) : options_(std::move(options)) {}

  std::string Attach(engine::Engine& engine) override {
    std::string error;
    if (face_.isOpen())
      face_.InstallIntoCurrentEngine();
    else if (!face_.Open(options_, error))
      return error.empty() ? "no window could be made" : error;
    return "";
  }
  bool PumpEvents() override { return face_.PumpEvents(); }
  void Present() override { face_.Present(); }
  std::string Screenshot(const std::string& file) override {
    std::string error;
    return face_.Screenshot(file, error) ? "" : (error.empty() ? "unknown error" : error);
  }
  float FrameDelta() override { return face_.FrameDelta(); }

 private:
  engine::WindowOptions options_;
  engine::WindowFace face_;
};
