#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/UiTypes.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a row (horizontal) or a column (vertical), inside the
// padding, `spacing` apart, aligned by childAlignment. With child control on an axis it also sets the
// children's sizes on that axis from their minimum / preferred / flexible sizes (LayoutElement, else the
// graphic's preferred size); force-expand gives every child a flexible share of spare room. Without child
// control a child keeps its size and is placed within its cell. The UI system lays groups out every frame
// (before input and before drawing), parents before children; Rebuild() does it at once.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Rebuild();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Item {
    RectTransform* rect;
    float min, preferred, flexible;
  };
  std::vector<RectTransform*> Children() const;
  Item Measure(RectTransform* child, int axis) const;
  void LayAlong(int axis, const std::vector<RectTransform*>& children);
  float StartOffset(int axis, float requiredWithoutPadding) const;
  void Place(RectTransform* child, int axis, float pos, float size) const;
  float PaddingAlong(int axis) const {
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  }
  // Rows start at the left, columns at the top.
  float PaddingStart(int axis) const { return static_cast<float>(axis == 0 ? padding.left : padding.top); }
  // 0 start, 0.5 centre, 1 end, from childAlignment.
  float AlignmentAlong(int axis) const {
    int a = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
  }
  bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool ForceExpands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
