#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quorvane::Utils {

// A button that opens this application's store page, to rate it.
class RateApp : public engine::Component {
 public:
  // The store page of an app: the configured prefix, then the encoded package identifier.
  static std::string StorePage(const std::string& bundle);
  void Rate();

 protected:
  void Awake() override;
};

}  // namespace Quorvane::Utils
