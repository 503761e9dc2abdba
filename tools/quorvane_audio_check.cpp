// Checks a recording of the game's sound, as SDL's disk audio driver writes it (raw 32-bit float stereo):
//   quorvane_audio_check FILE [RATE] [--music-from SECONDS]
// It fails (status 1) on
//   - a click: a jump from one sample to the next that the signal around it could not make — larger than
//     0.02 and more than four times the steepest step within a millisecond either side of it;
//   - a sample at or beyond full scale;
//   - a gap in the music: once the music has begun (or from --music-from SECONDS), a 50 ms stretch with
//     next to nothing in it.
// and prints what it measured. Status 2 for a file it cannot read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Findings {
  double seconds = 0, peak = 0, quietestMusic = 1, musicFrom = -1;
  int clicks = 0, gaps = 0;
  double firstClickAt = -1, firstGapAt = -1;
};

// The steepest step of one channel within `reach` samples either side of i, leaving out i itself.
float SteepestAround(const std::vector<float>& x, size_t frames, size_t i, int ch, size_t reach) {
  float steepest = 0;
  const size_t from = i > reach + 1 ? i - reach : 1, to = std::min(frames, i + reach + 1);
  for (size_t j = from; j < to; ++j)
    if (j != i) steepest = std::max(steepest, std::fabs(x[j * 2 + ch] - x[(j - 1) * 2 + ch]));
  return steepest;
}

Findings Check(const std::vector<float>& x, int rate, double musicFrom) {
  Findings f;
  const size_t frames = x.size() / 2;
  f.seconds = static_cast<double>(frames) / rate;
  const size_t reach = static_cast<size_t>(rate / 1000);
  for (size_t i = 0; i < frames; ++i)
    for (int ch = 0; ch < 2; ++ch) {
      const float v = x[i * 2 + ch];
      f.peak = std::max(f.peak, static_cast<double>(std::fabs(v)));
      if (i == 0) continue;
      const float step = std::fabs(v - x[(i - 1) * 2 + ch]);
      if (step <= 0.02f) continue;
      if (step > 4 * SteepestAround(x, frames, i, ch, reach)) {
        if (f.clicks++ == 0) f.firstClickAt = static_cast<double>(i) / rate;
      }
    }
  constexpr double kSilence = 0.003;
  const size_t window = static_cast<size_t>(rate / 20);
  bool begun = musicFrom > 0;
  for (size_t start = static_cast<size_t>(musicFrom * rate); start + window <= frames; start += window) {
    double squares = 0;
    for (size_t i = start; i < start + window; ++i) squares += x[i * 2] * x[i * 2] + x[i * 2 + 1] * x[i * 2 + 1];
    const double rms = std::sqrt(squares / static_cast<double>(window * 2));
    if (!begun && rms < kSilence) continue;  // the start-up, before the first note
    if (!begun) f.musicFrom = static_cast<double>(start) / rate;
    begun = true;
    f.quietestMusic = std::min(f.quietestMusic, rms);
    if (rms < kSilence) {
      if (f.gaps++ == 0) f.firstGapAt = static_cast<double>(start) / rate;
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quorvane_audio_check FILE [RATE] [--music-from SECONDS]\n");
    return 2;
  }
  int rate = 48000;
  double musicFrom = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--music-from" && i + 1 < argc)
      musicFrom = std::atof(argv[++i]);
    else
      rate = std::atoi(argv[i]);
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in || rate < 1000) {
    std::fprintf(stderr, "quorvane_audio_check: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
  const Findings f = Check(samples, rate, musicFrom);
  std::printf(
      "recording: %.1f s, peak %.3f, %d clicks (first at %.3f s); music from %.2f s, quietest 50 ms %.4f, "
      "%d gaps (first at %.3f s)\n",
      f.seconds, f.peak, f.clicks, f.firstClickAt, f.musicFrom, f.quietestMusic, f.gaps, f.firstGapAt);
  const bool ok = f.seconds > 1 && f.clicks == 0 && f.peak < 1.0 && f.musicFrom >= 0 && f.gaps == 0;
  return ok ? 0 : 1;
}
