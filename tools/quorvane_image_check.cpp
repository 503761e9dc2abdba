// Checks what a screenshot shows.
//
//   quorvane_image_check FILE.png [min-colours]
//     a picture: not blank and not one colour. Prints the number of distinct colours and the share of the
//     most common one; exits 1 when the image is missing, unreadable or flat.
//   quorvane_image_check --animals FILE.png DUMP.txt [NAME_PART]
//     the animals the state dump (a `dump` line of the same moment, in DUMP.txt) lists in view, optionally
//     only those whose name contains NAME_PART (or, as "!PART", lacks it), are drawn: inside the screen rectangle of at
//     least one of them, a good share of the pixels differ from the ground around it. Exits 1 when none is in view or
//     none stands out.
//   quorvane_image_check --differ A.png B.png DUMP.txt [NAME_PART]
//     two pictures differ in the lower half (the legs) of the largest listed animal's rectangle in DUMP.txt.
//   quorvane_image_check --shadow FILE.png DUMP.txt NAME_PART MIN_PERCENT [MAX_PERCENT]
//     the ground where the named animal's shadow falls (the dump's "shadow" point) is darker than the
//     ground as far from the animal on the other side, by MIN_PERCENT to MAX_PERCENT of its brightness.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

bool Load(const char* file, Image& out) {
  int n = 0;
  unsigned char* pixels = stbi_load(file, &out.w, &out.h, &n, 3);
  if (!pixels) {
    std::fprintf(stderr, "cannot read %s: %s\n", file, stbi_failure_reason());
    return false;
  }
  out.rgb.assign(pixels, pixels + static_cast<size_t>(out.w) * out.h * 3);
  stbi_image_free(pixels);
  return true;
}

struct Box {
  std::string name;
  int x0, y0, x1, y1;
  float shadowX = -1, shadowY = -1;
  int area() const { return (x1 - x0) * (y1 - y0); }
};

// The animals listed in view by the last dump line of the file, clamped to the picture, at least 8 pixels
// each way, largest first.
std::vector<Box> AnimalsInView(const char* dumpFile, const std::string& namePart, const Image& image) {
  std::ifstream in(dumpFile);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty() && line[0] == '{') last = line;
  std::vector<Box> boxes;
  if (last.empty()) return boxes;
  const auto state = nlohmann::json::parse(last, nullptr, false);
  if (state.is_discarded() || !state.contains("world") || !state["world"].contains("animalsInView")) return boxes;
  for (const auto& a : state["world"]["animalsInView"]) {
    const std::string name = a.value("name", "");
    // "!Part" takes the animals whose name lacks it.
    const bool without = !namePart.empty() && namePart[0] == '!';
    const std::string part = without ? namePart.substr(1) : namePart;
    if (!part.empty() && (name.find(part) == std::string::npos) != without) continue;
    const auto& r = a["rect"];
    Box b{name, std::max(0, static_cast<int>(r[0].get<double>())), std::max(0, static_cast<int>(r[1].get<double>())),
          std::min(image.w, static_cast<int>(r[2].get<double>())),
          std::min(image.h, static_cast<int>(r[3].get<double>()))};
    if (a.contains("shadow")) b.shadowX = a["shadow"][0].get<float>(), b.shadowY = a["shadow"][1].get<float>();
    if (b.x1 - b.x0 >= 8 && b.y1 - b.y0 >= 8) boxes.push_back(b);
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.area() > b.area(); });
  return boxes;
}

int Difference(const unsigned char* a, const unsigned char* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The share of the box's pixels that differ clearly from the median colour of a ring around it.
double StandsOut(const Image& image, const Box& b) {
  const int padX = (b.x1 - b.x0) / 2 + 4, padY = (b.y1 - b.y0) / 2 + 4;
  std::array<std::vector<unsigned char>, 3> ring;
  for (int y = std::max(0, b.y0 - padY); y < std::min(image.h, b.y1 + padY); ++y)
    for (int x = std::max(0, b.x0 - padX); x < std::min(image.w, b.x1 + padX); ++x) {
      if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) continue;
      for (int c = 0; c < 3; ++c) ring[c].push_back(image.At(x, y)[c]);
    }
  if (ring[0].empty()) return 0;
  unsigned char ground[3];
  for (int c = 0; c < 3; ++c) {
    auto mid = ring[c].begin() + static_cast<long>(ring[c].size() / 2);
    std::nth_element(ring[c].begin(), mid, ring[c].end());
    ground[c] = *mid;
  }
  long differ = 0, all = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x, ++all)
      if (Difference(image.At(x, y), ground) > 45) ++differ;
  return all ? static_cast<double>(differ) / static_cast<double>(all) : 0;
}

int CheckAnimals(const char* file, const char* dump, const std::string& namePart) {
  Image image;
  if (!Load(file, image)) return 1;
  const std::vector<Box> boxes = AnimalsInView(dump, namePart, image);
  if (boxes.empty()) {
    std::fprintf(stderr, "%s: no animal%s%s in view in %s\n", file, namePart.empty() ? "" : " named *",
                 namePart.c_str(), dump);
    return 1;
  }
  double best = 0;
  for (const Box& b : boxes) {
    const double share = StandsOut(image, b);
    std::printf("%s: %s at %d,%d-%d,%d: %.0f%% of its pixels stand out from the ground around it\n", file,
                b.name.c_str(), b.x0, b.y0, b.x1, b.y1, share * 100);
    best = std::max(best, share);
  }
  return best >= 0.15 ? 0 : 1;
}

int CheckDiffer(const char* fileA, const char* fileB, const char* dump, const std::string& namePart) {
  Image a, b;
  if (!Load(fileA, a) || !Load(fileB, b)) return 1;
  if (a.w != b.w || a.h != b.h) {
    std::fprintf(stderr, "the pictures differ in size\n");
    return 1;
  }
  const std::vector<Box> boxes = AnimalsInView(dump, namePart, a);
  if (boxes.empty()) {
    std::fprintf(stderr, "no animal in view in %s\n", dump);
    return 1;
  }
  const Box& box = boxes.front();
  long differ = 0, all = 0;
  for (int y = (box.y0 + box.y1) / 2; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x, ++all)
      if (Difference(a.At(x, y), b.At(x, y)) > 45) ++differ;
  const double share = all ? static_cast<double>(differ) / static_cast<double>(all) : 0;
  std::printf("%s under %d,%d-%d,%d: %.0f%% of the lower half differs between the two pictures\n", box.name.c_str(),
              box.x0, box.y0, box.x1, box.y1, share * 100);
  return share >= 0.04 ? 0 : 1;
}

// Mean brightness of a small square around (x, y), or -1 when it leaves the picture.
double Brightness(const Image& image, float cx, float cy) {
  const int r = 3, x = static_cast<int>(cx), y = static_cast<int>(cy);
  if (x - r < 0 || y - r < 0 || x + r >= image.w || y + r >= image.h) return -1;
  double sum = 0;
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i) {
      const unsigned char* p = image.At(x + i, y + j);
      sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    }
  return sum / ((2 * r + 1) * (2 * r + 1));
}

int CheckShadow(const char* file, const char* dump, const std::string& namePart, double minPercent, double maxPercent) {
  Image image;
  if (!Load(file, image)) return 1;
  const std::vector<Box> boxes = AnimalsInView(dump, namePart, image);
  if (boxes.empty() || boxes.front().shadowX < 0) {
    std::fprintf(stderr, "%s: no %s in view in %s\n", file, namePart.c_str(), dump);
    return 1;
  }
  const Box& b = boxes.front();
  // The shadow's point, nudged a little farther from the feet (the body covers the nearest part), and the
  // ground mirrored across the animal's feet for the lit reference.
  const float feetX = (b.x0 + b.x1) * 0.5f, feetY = static_cast<float>(b.y1);
  const float sx = feetX + (b.shadowX - feetX) * 1.1f, sy = feetY + (b.shadowY - feetY) * 1.1f;
  const double shade = Brightness(image, sx, sy), lit = Brightness(image, 2 * feetX - sx, 2 * feetY - sy);
  if (shade < 0 || lit <= 0) {
    std::fprintf(stderr, "%s: the shadow or its reference leaves the picture\n", file);
    return 1;
  }
  const double darker = (1 - shade / lit) * 100;
  std::printf("%s: the ground in %s's shadow at %.0f,%.0f is %.0f%% darker than at %.0f,%.0f\n", file, b.name.c_str(),
              sx, sy, darker, 2 * feetX - sx, 2 * feetY - sy);
  return darker >= minPercent && darker <= maxPercent ? 0 : 1;
}

int CheckPicture(const char* file, int minColours) {
  Image image;
  if (!Load(file, image)) return 1;
  std::unordered_map<unsigned, long> counts;
  long total = static_cast<long>(image.w) * image.h;
  for (long i = 0; i < total; ++i) {
    const unsigned char* p = &image.rgb[static_cast<size_t>(i) * 3];
    // Quantise a little so dithering noise does not count as detail.
    unsigned key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
    ++counts[key];
  }
  long top = 0;
  for (auto& [k, c] : counts) top = c > top ? c : top;
  double share = total ? static_cast<double>(top) / static_cast<double>(total) : 1.0;
  std::printf("%s: %dx%d, %zu colours, most common covers %.1f%%\n", file, image.w, image.h, counts.size(),
              share * 100);
  bool flat = static_cast<int>(counts.size()) < minColours || share > 0.95;
  return flat ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--animals" && argc >= 4) return CheckAnimals(argv[2], argv[3], argc > 4 ? argv[4] : "");
  if (mode == "--differ" && argc >= 5) return CheckDiffer(argv[2], argv[3], argv[4], argc > 5 ? argv[5] : "");
  if (mode == "--shadow" && argc >= 6)
    return CheckShadow(argv[2], argv[3], argv[4], std::atof(argv[5]), argc > 6 ? std::atof(argv[6]) : 100);
  if (argc < 2 || mode.rfind("--", 0) == 0) {
    std::fprintf(stderr,
                 "usage: quorvane_image_check FILE.png [min-colours]\n"
                 "       quorvane_image_check --animals FILE.png DUMP.txt [NAME_PART]\n"
                 "       quorvane_image_check --differ A.png B.png DUMP.txt [NAME_PART]\n"
                 "       quorvane_image_check --shadow FILE.png DUMP.txt NAME_PART MIN_PERCENT [MAX_PERCENT]\n");
    return 2;
  }
  return CheckPicture(argv[1], argc > 2 ? std::atoi(argv[2]) : 16);
}
