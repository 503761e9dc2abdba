#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct Bounds;
class Camera;
class GameObject;
class Renderer;

// Keeps the enabled cameras and renderers, works out each frame (after LateUpdate) which renderers some
// camera sees and sends the visibility notifications, and hands the frame to the back end at render time.
class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  // The running engine's render system, made on first use.
  static RenderSystem& Get();
  // The running engine's render system if it has one.
  static RenderSystem* Find();

  void AfterLateUpdate() override;
  void Render() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }

  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Renderer* r);
  void Remove(Renderer* r);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  // Recomputes visibility now and sends notifications for the changes.
  void UpdateVisibility();
  void RenderCameraNow(Camera& camera);
  // Whether the box reaches into the view of a camera that draws the layer, the cameras as the last
  // visibility check found them.
  bool InAView(const Bounds& box, int layer) const;

 private:
  struct CameraView {
    std::uint32_t cullingMask;
    std::array<Vector4, 6> planes;
  };
  static bool SeenByAnyCamera(const Renderer& r, const std::vector<CameraView>& views);
  static void Notify(GameObject* object, bool visible);

  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  // Objects whose visible renderer was switched off while the object stayed active: told at the next check.
  std::vector<Ref<GameObject>> hidden_;
  std::vector<CameraView> views_;  // the cameras' views at the last visibility check
};

}  // namespace engine
