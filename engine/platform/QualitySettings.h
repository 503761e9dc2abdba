#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// What one quality level asks of the renderer.
struct QualityRenderSettings {
  float drawDistance = 250.0f;  // metres; the far plane and the cull distance of props
  bool shadows = true;
  float resolutionScale = 1.0f;  // of the window's pixel size, (0, 1]
};

struct QualityLevel {
  std::string name;  // also the localization key of the name shown in the settings
  QualityRenderSettings render;
};

// The graphics quality levels, in order from cheapest to finest, and the one in use.
class QualitySettings {
 public:
  static std::vector<QualityLevel> DefaultLevels();  // "Low", "Medium", "High"
  static constexpr int kDefaultLevel = 1;            // Medium: holds the frame rate on a software renderer

  QualitySettings();
  // `levels` must not be empty and names must differ, else std::invalid_argument.
  QualitySettings(std::vector<QualityLevel> levels, int current);

  // The levels of this run, read by the settings screen and the renderer.
  static QualitySettings& Shared();

  std::vector<std::string> Names() const;
  int Count() const { return static_cast<int>(levels_.size()); }
  int Level() const { return current_; }
  // An index outside [0, Count()) is clamped to the nearest level. Raises LevelChanged on a change.
  void SetLevel(int index);

  const QualityLevel& At(int index) const { return levels_.at(static_cast<size_t>(index)); }
  const QualityRenderSettings& Render() const { return levels_[static_cast<size_t>(current_)].render; }

  Event<int> LevelChanged;  // the new level's index

 private:
  int Clamp(int index) const;

  std::vector<QualityLevel> levels_;
  int current_ = 0;
};

}  // namespace engine
