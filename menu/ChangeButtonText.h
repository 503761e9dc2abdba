#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Cycles the label under its object through AnimationNames, one step per call (bound to a button).
class ChangeButtonText : public engine::Component {
 public:
  int ValuetoGet = 0;
  std::vector<std::string> AnimationNames;
  std::string AnimationSelected;

  void ChangeText();

 protected:
  void Awake() override;
};
