#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/UiTypes.h"

namespace engine {

// Every widget drawn on screen, as an outside observer checks a layout: what it is, where it lies in
// screen pixels and whether a press would reach it. Listed in draw order, one entry per drawn graphic.
struct UiWidget {
  std::string path;                 // object path, as `click` takes it
  std::optional<std::string> text;  // for labels
  UiRect rect;                      // screen pixels from the top-left corner, y down; clipped by masks above
  bool clickable = false;           // it takes clicks and a press at its centre reaches it (nothing covers it)
  std::optional<bool> fits;         // for labels, when the renderer can say: the text stays inside its box
};

std::vector<UiWidget> ListUiWidgets();
nlohmann::json UiWidgetsJson(const std::vector<UiWidget>& widgets);

}  // namespace engine
