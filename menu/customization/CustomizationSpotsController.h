#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Menu::Customization {

// A marker scenes may carry on the wardrobe's spot; it has no behaviour of its own.
class CustomizationSpotsController : public engine::Component {};

}  // namespace Quorvane::Menu::Customization
