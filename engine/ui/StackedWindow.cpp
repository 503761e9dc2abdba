/*
 * Orders windows through one shared list of those enabled. OnEnable takes an order above the
 * listed windows and then joins the list; OnDisable leaves it, which matters because the list
 * holds plain pointers.
 */
#include "engine/ui/StackedWindow.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// The windows open now, oldest first.
std::vector<StackedWindow*>& OpenWindows() {
  static std::vector<StackedWindow*> open;
  return open;
}
}  // namespace

StackedWindow* StackedWindow::Lift(GameObject* window, int baseOrder) {
  // A window lifted before keeps its first baseOrder; the argument is ignored.
  if (auto* lifted = window->GetComponent<StackedWindow>()) return lifted;
  auto* canvas = window->GetComponent<Canvas>();
  if (!canvas) canvas = window->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(baseOrder);
  // OnEnable reads baseOrder, so it is set in the initializer instead of after the add.
  return window->AddComponentWith<StackedWindow>([&](StackedWindow& w) { w.baseOrder = baseOrder; });
}

Canvas* StackedWindow::OwnCanvas() {
  auto* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas) canvas = gameObject()->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  return canvas;
}

int StackedWindow::order() const {
  auto* canvas = gameObject()->GetComponent<Canvas>();
  return canvas ? canvas->sortingOrder() : baseOrder;
}

void StackedWindow::OnEnable() {
  int top = baseOrder;
  // Uses the highest order, not the number of windows, because they can close in any order: with
  // only 31 left open, the next gets 32.
  for (StackedWindow* w : OpenWindows()) top = std::max(top, w->order() + 1);
  OwnCanvas()->SetSortingOrder(top);
  OpenWindows().push_back(this);
}

void StackedWindow::OnDisable() { std::erase(OpenWindows(), this); }

}  // namespace engine
