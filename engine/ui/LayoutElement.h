#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides the sizes a layout group gives its object (-1 = not set, the graphic's preferred size is used)
// or keeps the object out of the layout altogether.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  // The enabled element on an object, or null.
  static LayoutElement* On(const GameObject* object);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
