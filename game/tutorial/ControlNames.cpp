/*
 * Finds the localized name of a control for an input device and fills named marks in a text.
 */
#include "game/tutorial/ControlNames.h"

#include "engine/platform/Localization.h"

namespace Quorvane::Game {

// "Bite" on a touch device looks up "controlBiteTouch"; without such a text the bare action name
// is returned.
std::string ControlName(std::string_view action, engine::Input::Device device) {
  const char* suffix = device == engine::Input::Device::Gamepad ? "Gamepad"
                       : device == engine::Input::Device::Touch ? "Touch"
                                                                : "Keyboard";
  const std::string key = "control" + std::string(action) + suffix;
  auto& texts = engine::Localization::Shared();
  return texts.Has(key) ? texts.Get(key) : std::string(action);
}

std::string Substitute(std::string text, std::string_view name, std::string_view value) {
  const std::string mark = "{" + std::string(name) + "}";
  // The search resumes after the inserted value, so a value that contains the mark itself cannot
  // loop forever.
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

}  // namespace Quorvane::Game
