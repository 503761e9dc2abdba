#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/face/window/SdlWindow.h"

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
//   engine::Engine engine;                       // before or after Open
//   while (face.PumpEvents()) { engine.Step(face.FrameDelta()); face.Present(); }
//   face.Screenshot("shot.png", error);          // the frame as shown last
//
// The face keeps its back ends itself and plugs them into whichever engine is running when events are
// pumped (or when Open runs), so an engine may be made after the window or replaced. Losing focus pauses
// game audio (AudioListener pause; sources that ignore it, the music, play on) and tells the engine.
class WindowFace {
 public:
  WindowFace();
  ~WindowFace();
  WindowFace(const WindowFace&) = delete;
  WindowFace& operator=(const WindowFace&) = delete;

  // Opens the window, the GL context and the back ends. False with a message when no window or GL
  // context can be made; a missing audio device only logs and leaves the game silent.
  bool Open(const WindowOptions& options, std::string& error);
  // Plugs the back ends into the running engine if they are not in it yet (PumpEvents does this).
  void InstallIntoCurrentEngine();
  // Handles pending window, keyboard, mouse, touch and controller events. False once the window is closed.
  bool PumpEvents();
  // Shows the frame drawn by the last engine Step.
  void Present();
  // Real seconds since the previous call (1/60 on the first), for Engine::Step.
  float FrameDelta();
  // Writes the current frame as a PNG: the scene as the last Step left it, drawn once more off-screen.
  // False with a message on failure.
  bool Screenshot(const std::string& path, std::string& error);
  // Writes RGBA pixels (rows from the top) as a PNG.
  static bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba, std::string& error);

  // The frame shown last: seconds spent drawing it (handing it to the driver) and in the swap, and what
  // was sent.
  struct FrameWork {
    double drawSeconds = 0, presentSeconds = 0;
    std::uint64_t drawCalls = 0, triangles = 0;
  };
  FrameWork lastFrame() const;

  int width() const;
  int height() const;
  bool isOpen() const { return open_; }

 private:
  void SetFocus(bool focused);

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<GlRenderBackend> render_;
  std::unique_ptr<SdlAudioBackend> audio_;
  Engine* installedInto_ = nullptr;
  std::uint64_t lastCounter_ = 0;
  double presentSeconds_ = 0;
  WindowOptions options_;
  bool open_ = false;
  bool pausedAudio_ = false;
};

}  // namespace engine
