// Checks that a PNG shows a picture: not blank and not one colour. Prints the number of distinct colours
// and the share of the most common one; exits 1 when the image is missing, unreadable or flat.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvane_image_check FILE.png [min-colours]\n");
    return 2;
  }
  int minColours = argc > 2 ? std::atoi(argv[2]) : 16;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
  if (!pixels) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::unordered_map<unsigned, long> counts;
  long total = static_cast<long>(w) * h;
  for (long i = 0; i < total; ++i) {
    const unsigned char* p = pixels + i * 3;
    // Quantise a little so dithering noise does not count as detail.
    unsigned key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
    ++counts[key];
  }
  stbi_image_free(pixels);
  long top = 0;
  for (auto& [k, c] : counts) top = c > top ? c : top;
  double share = total ? static_cast<double>(top) / static_cast<double>(total) : 1.0;
  std::printf("%s: %dx%d, %zu colours, most common covers %.1f%%\n", argv[1], w, h, counts.size(), share * 100);
  bool flat = static_cast<int>(counts.size()) < minColours || share > 0.95;
  return flat ? 1 : 0;
}
