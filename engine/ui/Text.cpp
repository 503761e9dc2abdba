#include "engine/ui/Text.h"

namespace engine {
namespace {
Text::Measurer& CurrentMeasurer() {
  static Text::Measurer m;
  return m;
}
}  // namespace

void Text::SetMeasurer(Measurer m) { CurrentMeasurer() = std::move(m); }

Vector2 Text::preferredSize() const {
  const Measurer& m = CurrentMeasurer();
  return m ? m(*this) : Vector2(0);
}

}  // namespace engine
