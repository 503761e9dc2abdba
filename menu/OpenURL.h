#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace Quorvane::Utils {

// A button that opens a fixed address.
class OpenURL : public engine::Component {
 public:
  std::string url;
  engine::Ref<engine::Button> button;

  void Open();

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Utils
