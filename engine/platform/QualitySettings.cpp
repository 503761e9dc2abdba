/*
 * Holds an ordered list of quality levels and the index of the one in use. Construction checks the
 * list and brings the starting index into range. Later changes go through SetLevel, which stores
 * the new index before raising LevelChanged, so listeners already read the new settings through
 * Render().
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace engine {

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
  return {
      {"Low", {120.0f, false, 0.75f, 0, 0.0f, 0.6f}},
      {"Medium", {200.0f, true, 1.0f, 1024, 44.0f, 0.85f}},
      {"High", {350.0f, true, 1.0f, 2048, 80.0f, 1.0f}},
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

int QualitySettings::Find(const std::string& name) const {
  auto lower = [](std::string t) {
    // The cast matters because std::tolower is undefined for negative values, which non-ASCII
    // bytes are where char is signed.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  for (int i = 0; i < Count(); ++i)
    if (lower(levels_[static_cast<size_t>(i)].name) == lower(name)) return i;
  return -1;
}

// With three levels, -1 becomes 0 and 7 becomes 2. std::clamp needs Count() - 1 to be at least 0,
// which the constructor's check for an empty list ensures.
int QualitySettings::Clamp(int index) const { return std::clamp(index, 0, Count() - 1); }

void QualitySettings::SetLevel(int index) {
  int level = Clamp(index);
  // Compared after clamping, so asking for 9 while the last level is in use raises no event.
  if (level == current_) return;
  current_ = level;
  LevelChanged.Invoke(current_);
}

}  // namespace engine
