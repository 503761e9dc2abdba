#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

// Keeps the UI trees laid out: before input is handled and again before rendering it brings every
// rectangle up to date with its parent and runs the layout groups, parents before children. It also
// lists the visible graphics in draw order for the renderer and the event system.
class UiSystem final : public EngineSystem {
 public:
  struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the nearest canvas
  };

  void FrameStart() override { Refresh(); }
  void AfterLateUpdate() override { Refresh(); }

  // Syncs every active canvas tree and applies its layout groups.
  void Refresh();
  // Active, enabled graphics of active canvases, first drawn first: by canvas (screen-space over world-space,
  // then sorting order), then by hierarchy order, a child after its parent and a later sibling after an
  // earlier one.
  std::vector<DrawItem> GraphicsInDrawOrder() const;
  // Root canvases that are active and enabled, in the order their first graphic is drawn.
  std::vector<Canvas*> ActiveRootCanvases() const;
};

}  // namespace engine
