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
  int shadowMapSize = 1024;      // texels along a side of the sun's shadow map
  float shadowDistance = 60.0f;  // metres across the ground the shadow map covers, ahead of the camera
  float plantDensity = 1.0f;     // share of the world's plants drawn, (0, 1]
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
  // The level this run was started with (a command-line choice): set, and kept over the saved setting.
  void ChooseForRun(int index) { SetLevel(index), chosenForRun_ = true; }
  bool chosenForRun() const { return chosenForRun_; }
  // The level whose name is `name` in any letter case, or -1.
  int Find(const std::string& name) const;

  const QualityLevel& At(int index) const { return levels_.at(static_cast<size_t>(index)); }
  const QualityRenderSettings& Render() const { return levels_[static_cast<size_t>(current_)].render; }

  Event<int> LevelChanged;  // the new level's index

 private:
  int Clamp(int index) const;

  std::vector<QualityLevel> levels_;
  int current_ = 0;
  bool chosenForRun_ = false;
};

}  // namespace engine
