#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void LayOut(Transform* t) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->Sync();
  for (auto* group : go->GetComponents<HorizontalOrVerticalLayoutGroup>())
    if (group->isActiveAndEnabled()) group->Rebuild();
  auto children = t->children();
  for (Transform* c : children) LayOut(c);
}

struct Entry {
  UiSystem::DrawItem item;
  int tier, order;
};

void Collect(Transform* t, Canvas* canvas, int tier, std::vector<Entry>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>()) {
    if (!c->isActiveAndEnabled()) return;
    canvas = c;
  }
  int order = canvas->effectiveSortingOrder();
  for (auto* g : go->GetComponents<Graphic>())
    if (g->isActiveAndEnabled()) out.push_back({{g, canvas}, tier, order});
  for (Transform* child : t->children()) Collect(child, canvas, tier, out);
}

int Tier(const Canvas* root) { return root->renderMode() == Canvas::RenderMode::WorldSpace ? 0 : 1; }

}  // namespace

std::vector<Canvas*> UiSystem::ActiveRootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
    if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (Tier(a) != Tier(b)) return Tier(a) < Tier(b);
    return a->sortingOrder() < b->sortingOrder();
  });
  return roots;
}

void UiSystem::Refresh() {
  for (Canvas* c : ActiveRootCanvases()) LayOut(c->transform());
}

std::vector<UiSystem::DrawItem> UiSystem::GraphicsInDrawOrder() const {
  std::vector<Entry> entries;
  for (Canvas* root : ActiveRootCanvases()) Collect(root->transform(), root, Tier(root), entries);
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
