#pragma once
#include <memory>
#include <string>

#include "engine/platform/window/SdlWindow.h"

namespace engine {

class Engine;
class GlRenderBackend;
class SdlAudioBackend;
class SdlInput;

// The windowed face in one piece: the SDL window with its GL ES 3 context, the GL render back end (scene
// and UI), the SDL input and audio back ends. Typical loop:
//
//   engine::WindowFace face;
//   if (!face.Open(options, error)) { report error; exit }
//   while (face.PumpEvents()) { engine.Step(dt); face.Present(); }
//
// For a screenshot call Screenshot(path) after Step and before Present. Losing focus pauses game audio
// (AudioListener pause; sources that ignore it, the music, play on) and tells the engine.
class WindowFace {
 public:
  WindowFace();
  ~WindowFace();
  WindowFace(const WindowFace&) = delete;
  WindowFace& operator=(const WindowFace&) = delete;

  // Opens the window and installs the back ends into the running engine (Engine::Current()), which must
  // exist. False with a message when no window or GL context can be made; a missing audio device only
  // logs and leaves the silent back end.
  bool Open(const WindowOptions& options, std::string& error);
  // Installs the back ends into another engine (e.g. a fresh one after a restart).
  void Install(Engine& engine);
  // Handles pending window, keyboard, mouse, touch and controller events. False once the window is closed.
  bool PumpEvents();
  // Shows the frame drawn by the last engine Step.
  void Present();
  // Writes the frame drawn by the last Step as a PNG. False with a message on failure.
  bool Screenshot(const std::string& path, std::string& error);
  // Writes RGBA pixels (rows from the top) as a PNG.
  static bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba, std::string& error);

  int width() const;
  int height() const;
  bool isOpen() const { return open_; }

 private:
  void SetFocus(bool focused);

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlInput> input_;
  GlRenderBackend* render_ = nullptr;  // owned by the render system once installed
  SdlAudioBackend* audio_ = nullptr;   // owned by the audio system once installed
  std::unique_ptr<GlRenderBackend> pendingRender_;
  std::unique_ptr<SdlAudioBackend> pendingAudio_;
  WindowOptions options_;
  bool open_ = false;
  bool pausedAudio_ = false;
};

}  // namespace engine
