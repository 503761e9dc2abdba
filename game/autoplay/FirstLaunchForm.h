#pragma once
#include <string>

namespace Quorvane::Autoplay {

// Fills in the first-launch window of the game scene as a new player does: presses the name field, types
// a name, picks a sex and presses start. Works from the window's widget paths, one press per retry, so a
// window that is still growing in or a refused press is simply tried again.
class FirstLaunchForm {
 public:
  static constexpr const char* kWindow = "GameCanvas/FirstLaunchWindow";
  static constexpr const char* kNameField = "GameCanvas/FirstLaunchWindow/Panel/NameInput";
  static constexpr const char* kMale = "GameCanvas/FirstLaunchWindow/Panel/Male";
  static constexpr const char* kFemale = "GameCanvas/FirstLaunchWindow/Panel/Female";
  static constexpr const char* kStart = "GameCanvas/FirstLaunchWindow/Panel/StartGame";

  explicit FirstLaunchForm(bool female = false, std::string name = "Quorra")
      : female_(female), name_(std::move(name)) {}

  // True while the window shows.
  bool Step(float unscaledDelta);
  bool Completed() const { return completed_; }

  float retrySeconds = 0.3f;

 private:
  enum class Stage { Name, Sex, Start };
  void Next();

  bool female_;
  std::string name_;
  Stage stage_ = Stage::Name;
  float clock_ = 1e9f;
  bool shown_ = false;
  bool completed_ = false;
};

}  // namespace Quorvane::Autoplay
