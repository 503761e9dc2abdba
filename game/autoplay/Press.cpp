/*
 * Presses a widget only after a ray cast at its centre shows that the widget or one of its
 * descendants is the first hit. The path overload looks the widget up and hands it to the pointer
 * overload, where null means no press.
 */
#include "game/autoplay/Press.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Quorvane::Autoplay {

namespace {

// Climbs from the object through its parents, so the root counts as within itself and a null
// object gives false.
bool IsWithin(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Whether a press at the widget's centre would reach the widget itself (or a part of it).
bool OnTop(engine::GameObject* widget) {
  auto* rect = widget->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  engine::UiSystem::Get().Refresh();
  const std::optional<engine::Vector2> centre = canvas->WorldToScreen(rect->WorldCenter());
  if (!centre) return false;
  const auto hits = engine::EventSystem::RaycastAll(*centre);
  // A button's label may be what the ray hits first, hence the test for descendants too.
  return !hits.empty() && IsWithin(hits.front(), widget);
}

}  // namespace

bool Press(engine::GameObject* widget) {
  if (!widget || !widget->activeInHierarchy() || !OnTop(widget)) return false;
  return static_cast<bool>(engine::EventSystem::Click(widget));
}

bool Press(std::string_view path) { return Press(engine::EventSystem::FindByPath(path)); }

}  // namespace Quorvane::Autoplay
