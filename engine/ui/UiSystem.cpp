/*
 * Walks the active canvas trees, once to lay them out and once to list their graphics for drawing
 * and hit tests. Both walks start from ActiveRootCanvases, use an explicit stack and look
 * components up in the per-object registries. GraphicsInDrawOrder reads rectangles as they stand,
 * so Refresh has to run first after a layout change. The running engine's system is remembered in
 * two file-level pointers that Find fills and the destructor clears.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiListing.h"

namespace engine {
namespace {

// A draw item with its sort keys: tier first, then the order of its canvas.
struct Entry {
  UiSystem::DrawItem item;
  int tier, order;
};

// World-space canvases get the lower tier, so they are drawn first and lie under screen-space
// ones.
int Tier(const Canvas* root) { return root->renderMode() == Canvas::RenderMode::WorldSpace ? 0 : 1; }

// The first active and enabled component in a registry list; null when the list is null or has
// none.
template <class T>
T* FirstLive(const std::vector<T*>* list) {
  if (list)
    for (T* c : *list)
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

constexpr const char* kDumpSection = "ui";

}  // namespace

UiSystem& UiSystem::Get() {
  if (UiSystem* s = Find()) return *s;
  return Engine::Get().System<UiSystem>();
}

namespace {
// Find is asked on nearly every UI query: remember the running engine's system until it goes away.
Engine* gEngine = nullptr;
// Valid only together with gEngine: both are set or both are null.
UiSystem* gSystem = nullptr;
}  // namespace

UiSystem::UiSystem() {
  // The callback uses Find, not Get, so taking a dump never creates a UI system.
  StateDump::Register(kDumpSection,
                      [] { return UiSystem::Find() ? UiWidgetsJson(ListUiWidgets()) : nlohmann::json::array(); });
}

UiSystem::~UiSystem() {
  // Without this, Find could return a destroyed system, above all if a new engine were given the
  // old one's address.
  if (gSystem == this) gSystem = nullptr, gEngine = nullptr;
  StateDump::Unregister(kDumpSection);
}

UiSystem* UiSystem::Find() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  if (gSystem && gEngine == e) return gSystem;
  gSystem = e->FindSystem<UiSystem>();
  // A failed search is not remembered, so a system added later is still found.
  gEngine = gSystem ? e : nullptr;
  return gSystem;
}

std::vector<Canvas*> UiSystem::ActiveRootCanvases() const {
  std::vector<Canvas*> roots;
  canvases.ForEach([&](Canvas* c) {
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  });
  // Stable order between equals: creation order (instance ids grow).
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // The tier outweighs the sorting order: a world-space canvas of order 5 still comes before a
    // screen-space one of order 0.
    if (Tier(a) != Tier(b)) return Tier(a) < Tier(b);
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->InstanceId() < b->InstanceId();
  });
  return roots;
}

void UiSystem::Refresh() {
  // Parents first: a group sizes its children before their own children are laid out.
  std::vector<Transform*> stack;
  for (Canvas* c : ActiveRootCanvases()) stack.push_back(c->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) continue;
    // An active object's rectangle has woken and is listed: no search for the objects that have none. A
    // rectangle keeps the look-up of its object's layout groups.
    const std::vector<HorizontalOrVerticalLayoutGroup*>* groups = nullptr;
    if (auto* rt = rects.On(go)) {
      // The rectangle is synced before its groups run, because they lay the children out inside
      // it.
      rt->front()->Sync();
      groups = rt->front()->LayoutGroupsHere();
    } else {
      groups = layoutGroups.On(go);
    }
    if (groups)
      for (auto* g : *groups)
        if (g->isActiveAndEnabled()) g->Rebuild();
    auto& children = t->children();
    // Pushed in reverse, so the first sibling is popped and laid out first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

std::vector<UiSystem::DrawItem> UiSystem::GraphicsInDrawOrder() const {
  std::vector<Entry> entries;
  // Canvas and clip are carried by value, so what one branch changes does not leak into its
  // siblings.
  struct Visit {
    Transform* t;
    Canvas* canvas;
    std::optional<UiRect> clip;
  };
  for (Canvas* root : ActiveRootCanvases()) {
    int tier = Tier(root);
    std::vector<Visit> stack{{root->transform(), root, std::nullopt}};
    while (!stack.empty()) {
      Visit v = stack.back();
      stack.pop_back();
      GameObject* go = v.t->gameObject();
      if (!go->activeInHierarchy()) continue;
      if (auto* list = canvases.On(go)) {
        Canvas* c = list->front();
        if (!c->isActiveAndEnabled()) continue;  // a disabled canvas hides everything under it
        // A nested canvas takes over for its object and everything below, including the sorting
        // order read next.
        v.canvas = c;
      }
      int order = v.canvas->effectiveSortingOrder();
      RectMask2D* mask = FirstLive(masks.On(go));
      auto* hiding = dynamic_cast<Mask*>(mask);
      bool draw = !hiding || hiding->showMaskGraphic();
      // Added before this object's mask narrows the clip: a mask's own graphic is cut only by the
      // masks above it.
      if (auto* list = graphics.On(go))
        for (Graphic* g : *list)
          if (g->isActiveAndEnabled()) entries.push_back({{g, v.canvas, v.clip, draw}, tier, order});
      // Masks clip what lies below them (screen-space canvases only).
      if (tier == 1 && mask)
        if (auto* rt = RectTransform::Of(go)) {
          UiRect r = rt->WorldRect();
          // Nested masks intersect: x from 0 to 100 inside x from 50 to 200 leaves 50 to 100.
          v.clip = v.clip ? v.clip->Intersect(r) : r;
        }
      auto& children = v.t->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, v.canvas, v.clip});
    }
  }
  // The sort must be stable, as equal keys keep the hierarchy order in which the walk added them.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    return a.order < b.order;
  });
  std::vector<DrawItem> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.item);
  return out;
}

}  // namespace engine
