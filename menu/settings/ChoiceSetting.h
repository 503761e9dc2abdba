#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorvane::Menu::Settings {

// A setting of a few named values (fullscreen "on"/"off", the on-screen controls "auto"/"on"/"off"): the
// arrows step through them, the value is kept in the preferences under `preferenceKey`, shown as the text of
// its localization key, and handed to `apply` when it changes. A stored value that is not one of them is
// logged and read as the default.
class ChoiceSetting : public engine::Component {
 public:
  struct Choice {
    std::string value;    // as stored
    std::string textKey;  // as shown
  };

  std::string preferenceKey;
  std::vector<Choice> choices;
  std::string defaultValue;
  std::function<void(const std::string&)> apply;  // optional
  engine::Ref<engine::Button> moveLeftButton;
  engine::Ref<engine::Button> moveRightButton;
  engine::Ref<engine::Text> textCurrent;

  std::string Current() const;
  void Step(int by);

 protected:
  void Awake() override;

 private:
  int IndexOf(const std::string& value) const;
  void Show(const std::string& value);
};

}  // namespace Quorvane::Menu::Settings
