#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace Quorvane::Launch {

// The face the game shows itself through. The headless run has none; the windowed face implements this
// over the engine's window back ends (app/), so the game library never links SDL or GL.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Plugs the face's back ends into the engine that is about to run; returns an error text or "".
  virtual std::string Attach(engine::Engine& engine) = 0;
  // Handles window and input events; false once the player closed the window.
  virtual bool PumpEvents() = 0;
  virtual void Present() = 0;
  // Writes the last presented frame as PNG; returns an error text, or "" on success.
  virtual std::string Screenshot(const std::string& file) = 0;
  // Real seconds since the previous frame (the headless run uses a fixed 1/60).
  virtual float FrameDelta() = 0;
};

}  // namespace Quorvane::Launch
