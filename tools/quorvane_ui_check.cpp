// Reads the game's state dumps (one JSON line each, as `dump` prints them) and checks the `ui` list of
// each: no two widgets that take clicks overlap, none lies off the screen, and no label's text leaves its
// box. Prints every fault with the dump's label and exits 1 when there is one.
//
//   quorvane ... --script S | quorvane_ui_check WIDTH HEIGHT LABEL...
// The dumps are named in order by the labels (one per dump line; extra dumps are named by their index). A
// label NAME=PATH also asks that dump to show a widget at PATH or under it (the window the screen is for):
// a script that went astray fails instead of checking the wrong screen.
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Box {
  float x, y, w, h;
};

Box BoxOf(const nlohmann::json& widget) {
  const auto& r = widget["rect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The overlap in pixels of two boxes along both sides; touching edges do not overlap.
bool Overlap(const Box& a, const Box& b) {
  constexpr float kSlack = 1;  // rounding of rectangles laid out edge to edge
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

int CheckScreen(const nlohmann::json& ui, float width, float height, const std::string& label,
                const std::string& required) {
  int faults = 0;
  bool shown = required.empty();
  std::vector<std::pair<std::string, Box>> clickable;
  for (const auto& w : ui) {
    const std::string path = w.value("path", "");
    const Box b = BoxOf(w);
    if (!shown && (path == required || path.rfind(required + "/", 0) == 0)) shown = true;
    if (w.value("fits", true) == false) {
      std::cout << label << ": text leaves its box: " << path << " \"" << w.value("text", "") << "\"\n";
      ++faults;
    }
    if (!w.value("clickable", false)) continue;
    if (b.x < -1 || b.y < -1 || b.x + b.w > width + 1 || b.y + b.h > height + 1) {
      std::cout << label << ": off the screen: " << path << "\n";
      ++faults;
    }
    for (const auto& [other, o] : clickable)
      if (Overlap(b, o)) {
        std::cout << label << ": " << path << " overlaps " << other << "\n";
        ++faults;
      }
    clickable.emplace_back(path, b);
  }
  if (!shown) {
    std::cout << label << ": not on screen: " << required << "\n";
    ++faults;
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quorvane_ui_check WIDTH HEIGHT [LABEL...] < dumps\n";
    return 2;
  }
  const float width = std::stof(argv[1]), height = std::stof(argv[2]);
  std::vector<std::string> labels(argv + 3, argv + argc);
  int faults = 0;
  size_t screens = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line.front() != '{') continue;
    const nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
    if (state.is_discarded() || !state.contains("ui")) continue;
    std::string label = screens < labels.size() ? labels[screens] : "dump " + std::to_string(screens + 1);
    std::string required;
    if (const size_t at = label.find('='); at != std::string::npos) {
      required = label.substr(at + 1);
      label.resize(at);
    }
    faults += CheckScreen(state["ui"], width, height, label, required);
    ++screens;
  }
  if (screens < labels.size()) {
    std::cout << "only " << screens << " of " << labels.size() << " screens were dumped\n";
    return 1;
  }
  std::cout << screens << " screens checked, " << faults << " faults\n";
  return faults == 0 ? 0 : 1;
}
