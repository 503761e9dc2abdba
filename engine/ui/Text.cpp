#include "engine/ui/Text.h"

namespace engine {
namespace {
Text::Measurer& CurrentMeasurer() {
  static Text::Measurer m;
  return m;
}
Text::FitTest& CurrentFitTest() {
  static Text::FitTest t;
  return t;
}
}  // namespace

void Text::SetFitTest(FitTest test) { CurrentFitTest() = std::move(test); }

std::optional<bool> Text::FitsItsBox() const {
  const FitTest& t = CurrentFitTest();
  if (!t) return std::nullopt;
  return t(*this);
}

void Text::SetMeasurer(Measurer m) { CurrentMeasurer() = std::move(m); }

Vector2 Text::preferredSize() const {
  const Measurer& m = CurrentMeasurer();
  return m ? m(*this) : Vector2(0);
}

}  // namespace engine
