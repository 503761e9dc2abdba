/*
 * Lays out a row or column one axis at a time. Rebuild gathers the children once, then LayAlong
 * measures each into minimum, preferred and flexible sizes and places it through its
 * RectTransform. Along the main axis the children share the space one after another; across it
 * each is sized and aligned alone. The group's own size is read but never set here.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Awake() { UiSystem::Get().layoutGroups.Add(gameObject(), this); }

void HorizontalOrVerticalLayoutGroup::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->layoutGroups.Remove(gameObject(), this);
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) continue;
    auto* rt = RectTransform::Of(go);
    if (!rt) continue;
    auto* le = LayoutElement::On(go);
    if (le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

HorizontalOrVerticalLayoutGroup::Item HorizontalOrVerticalLayoutGroup::Measure(RectTransform* child, int axis) const {
  Item item{child, 0, 0, 0};
  // An uncontrolled child has min equal to preferred, so its cell can grow by a flexible share but
  // never shrink.
  if (!ControlsSize(axis)) {
    item.min = item.preferred = child->rect().size()[axis];
  } else {
    float graphicSize = 0;
    if (auto* graphics = UiSystem::Get().graphics.On(child->gameObject()))
      for (Graphic* g : *graphics)
        if (g->isActiveAndEnabled()) graphicSize = std::max(graphicSize, g->preferredSize()[axis]);
    // The largest preferred size among the enabled graphics stands unless a LayoutElement sets its
    // own; values below 0 count as unset.
    item.preferred = graphicSize;
    if (auto* le = LayoutElement::On(child->gameObject())) {
      float min = axis == 0 ? le->minWidth : le->minHeight;
      float pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
      float flex = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
      if (min >= 0) item.min = min;
      if (pref >= 0) item.preferred = pref;
      if (flex >= 0) item.flexible = flex;
    }
    // LayAlong interpolates from min up to preferred, so preferred must not be the smaller.
    item.preferred = std::max(item.preferred, item.min);
  }
  if (ForceExpands(axis)) item.flexible = std::max(item.flexible, 1.f);
  return item;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float paddingOnAxis = PaddingAlong(axis);
  float available = RectTransform::Of(gameObject())->rect().size()[axis];
  // Width 200, padding 10 on both sides and 80 required leave 100; centred, the start is 10 + 50 =
  // 60. A negative surplus moves the start back, so centred content overflows on both sides.
  float surplus = available - (requiredWithoutPadding + paddingOnAxis);
  float alignment = AlignmentAlong(axis);
  return PaddingStart(axis) + surplus * alignment;
}

void HorizontalOrVerticalLayoutGroup::Place(RectTransform* child, int axis, float pos, float size) const {
  // The vertical axis is measured from the top edge, so a growing pos moves down the column.
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void HorizontalOrVerticalLayoutGroup::LayAlong(int axis, const std::vector<RectTransform*>& children) {
  float size = RectTransform::Of(gameObject())->rect().size()[axis];
  float paddingOnAxis = PaddingAlong(axis);
  float inner = size - paddingOnAxis;
  bool mainAxis = (axis == 1) == vertical_;
  std::vector<Item> items;
  for (RectTransform* c : children) items.push_back(Measure(c, axis));

  if (!mainAxis) {
    for (const Item& it : items) {
      // With 80 inside the padding, min 20 and preferred 50, a controlled child gets 50, or 80 if
      // it is flexible. Less room than min still gives min.
      float current = it.rect->rect().size()[axis];
      float childSize =
          ControlsSize(axis) ? math::Clamp(inner, it.min, it.flexible > 0 ? size : it.preferred) : current;
      Place(it.rect, axis, StartOffset(axis, childSize), childSize);
    }
    return;
  }

  float gaps = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
  float totalMin = paddingOnAxis + gaps, totalPreferred = paddingOnAxis + gaps, totalFlexible = 0;
  for (const Item& it : items) totalMin += it.min, totalPreferred += it.preferred, totalFlexible += it.flexible;

  float pos = PaddingStart(axis);
  float flexibleUnit = 0;
  float surplus = size - totalPreferred;
  // Room beyond the preferred sizes goes to flexible children by weight: 100 spare with weights 1
  // and 3 adds 25 and 75. With no weights it shifts the whole run by the alignment.
  if (surplus > 0) {
    if (totalFlexible == 0)
      pos = StartOffset(axis, totalPreferred - paddingOnAxis);
    else
      flexibleUnit = surplus / totalFlexible;
  }
  // Two children of min 20 and preferred 60 in a width of 80 give (80 - 40) / (120 - 40) = 0.5, so
  // cells of 40. Equal totals would divide by zero; 0 serves, as min and preferred then match for
  // each child.
  float minToPreferred =
      totalMin != totalPreferred ? math::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.f;
  float alignment = AlignmentAlong(axis);
  for (const Item& it : items) {
    float cell = it.min + (it.preferred - it.min) * minToPreferred + it.flexible * flexibleUnit;
    if (ControlsSize(axis)) {
      Place(it.rect, axis, pos, cell);
    } else {
      float own = it.rect->rect().size()[axis];
      Place(it.rect, axis, pos + (cell - own) * alignment, own);
    }
    pos += cell + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
  // LayAlong and StartOffset use the group's own rectangle without a null check.
  if (!RectTransform::Of(gameObject())) return;
  std::vector<RectTransform*> children = Children();
  LayAlong(0, children);
  LayAlong(1, children);
}

}  // namespace engine
