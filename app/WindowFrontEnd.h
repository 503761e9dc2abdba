#pragma once
#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameTimeStats.h"
#include "engine/render/MotionPacing.h"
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
  void Present() override {
    face_.Present();
    if (frameTimes_) CountFrame();
  }
  std::string Screenshot(const std::string& file) override {
    std::string error;
    return face_.Screenshot(file, error) ? "" : (error.empty() ? "unknown error" : error);
  }
  float FrameDelta() override { return face_.FrameDelta(); }

  // Times every shown frame, from one Present to the next (events, game step, drawing and the swap).
  void MeasureFrameTimes() { frameTimes_.emplace(); }
  std::string FrameTimesReport() const {
    return frameTimes_ ? frameTimes_->Report() + "\n" + pacing_.Report("the player") : "";
  }

 private:
  using Clock = std::chrono::steady_clock;
  void CountFrame() {
    const Clock::time_point now = Clock::now();
    const double cpu = engine::FrameTimeStats::ProcessCpuSeconds();
    if (lastPresent_) {
      const engine::WindowFace::FrameWork work = face_.lastFrame();
      frameTimes_->AddFrame({.wallSeconds = std::chrono::duration<double>(now - *lastPresent_).count(),
                             .cpuSeconds = cpu - lastCpu_,
                             .drawSeconds = work.drawSeconds,
                             .presentSeconds = work.presentSeconds,
                             .drawCalls = work.drawCalls,
                             .triangles = work.triangles});
    }
    lastPresent_ = now;
    lastCpu_ = cpu;
    SamplePlayerMotion();
  }
  // Where the player was drawn in the frame just shown, against where it really is.
  void SamplePlayerMotion() {
    if (!player_) player_ = engine::GameObject::FindWithTag("Player");
    if (const engine::GameObject* player = player_.Get())
      pacing_.AddFrame(player->transform()->drawnPosition(), player->transform()->position(),
                       engine::Time::deltaTime());
  }

  engine::WindowOptions options_;
  engine::WindowFace face_;
  std::optional<engine::FrameTimeStats> frameTimes_;
  std::optional<Clock::time_point> lastPresent_;
  double lastCpu_ = 0;
  engine::MotionPacing pacing_;
  engine::Ref<engine::GameObject> player_;
};
