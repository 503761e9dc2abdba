#pragma once
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class RectMask2D;
class RectTransform;

// Keeps the UI trees laid out: before input is handled and again before rendering it brings every
// rectangle up to date with its parent and runs the layout groups, parents before children. It also
// lists the visible graphics in draw order for the renderer and the event system.
//
// UI components register here when they wake and leave when destroyed, so walking a tree needs no type
// searches over every component.
class UiSystem final : public EngineSystem {
 public:
  struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;    // the nearest enabled canvas
    std::optional<UiRect> clip;  // screen-space clip of the masks above, if any
    bool draw = true;            // false for the graphic of a mask that hides it (it still takes presses)
  };

  // The running engine's UI system, made on first use; Find does not make one.
  static UiSystem& Get();
  static UiSystem* Find();
  // The state dump's "ui" section lists every widget drawn on screen (see UiListing) while a UI system runs.
  UiSystem();
  ~UiSystem() override;

  void FrameStart() override { Refresh(); }
  void AfterLateUpdate() override { Refresh(); }

  // Syncs every active canvas tree and applies its layout groups.
  void Refresh();
  // Active, enabled graphics of active canvases, first drawn first: by canvas (screen-space over world-space,
  // then sorting order), then by hierarchy order, a child after its parent and a later sibling after an
  // earlier one.
  std::vector<DrawItem> GraphicsInDrawOrder() const;
  // Root canvases that are active and enabled, in the order they are drawn.
  std::vector<Canvas*> ActiveRootCanvases() const;

  template <class T>
  class Registry {
   public:
    void Add(const GameObject* o, T* c) { byObject_[o].push_back(c); }
    void Remove(const GameObject* o, T* c) {
      auto it = byObject_.find(o);
      if (it == byObject_.end()) return;
      std::erase(it->second, c);
      if (it->second.empty()) byObject_.erase(it);
    }
    const std::vector<T*>* On(const GameObject* o) const {
      auto it = byObject_.find(o);
      return it == byObject_.end() ? nullptr : &it->second;
    }
    template <class F>
    void ForEach(F&& f) const {
      for (auto& [o, list] : byObject_)
        for (T* c : list) f(c);
    }

   private:
    std::unordered_map<const GameObject*, std::vector<T*>> byObject_;
  };

  Registry<RectTransform> rects;
  Registry<Canvas> canvases;
  Registry<Graphic> graphics;
  Registry<HorizontalOrVerticalLayoutGroup> layoutGroups;
  Registry<LayoutElement> layoutElements;
  Registry<RectMask2D> masks;
};

}  // namespace engine
