#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace engine {

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
  return {
      {"Low", {120.0f, false, 0.75f}},
      {"Medium", {200.0f, true, 1.0f}},
      {"High", {350.0f, true, 1.0f}},
  };
}

QualitySettings::QualitySettings() : QualitySettings(DefaultLevels(), kDefaultLevel) {}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels, int current) : levels_(std::move(levels)) {
  if (levels_.empty()) throw std::invalid_argument("Quality settings need at least one level");
  std::set<std::string> names;
  for (const QualityLevel& level : levels_)
    if (!names.insert(level.name).second)
      throw std::invalid_argument("Quality level \"" + level.name + "\" is listed twice");
  current_ = Clamp(current);
}

QualitySettings& QualitySettings::Shared() {
  static QualitySettings shared;
  return shared;
}

std::vector<std::string> QualitySettings::Names() const {
  std::vector<std::string> names;
  names.reserve(levels_.size());
  for (const QualityLevel& level : levels_) names.push_back(level.name);
  return names;
}

int QualitySettings::Clamp(int index) const { return std::clamp(index, 0, Count() - 1); }

void QualitySettings::SetLevel(int index) {
  int level = Clamp(index);
  if (level == current_) return;
  current_ = level;
  LevelChanged.Invoke(current_);
}

}  // namespace engine
