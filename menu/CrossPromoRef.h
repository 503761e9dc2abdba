#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Quorvane::Utils {

// A button that opens the store page of another of the makers' apps.
class CrossPromoRef : public engine::Component {
 public:
  std::string playMarketBundle;
  engine::Ref<engine::Button> button;

  void OpenStorePage();

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Utils
