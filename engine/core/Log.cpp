/*
 * Sends each log line to standard error with a level prefix, to a file descriptor if one is set,
 * and to the registered captures. These share one state, built on first use, and its mutex is held
 * for each write, settings change and capture registration, so lines from several threads come out
 * whole and in one order.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include <unistd.h>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  int file = -1;
  // Read once, when the state is built: the variable only has to exist, whatever its value.
  // SetQuiet can override it later.
  bool quiet = std::getenv("QUORVANE_QUIET") != nullptr;
  std::vector<Log::Capture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning:
      return "[warning] ";
    case Log::Level::Error:
      return "[error] ";
    default:
      return "";
  }
}

}  // namespace

void Log::Write(Level level, std::string_view line) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.quiet) std::cerr << Prefix(level) << line << '\n';
  if (s.file >= 0) {
    std::string text(line);
    text += '\n';
    // One write per line so lines of two writers never interleave; a short or failed write is dropped.
    [[maybe_unused]] ssize_t written = ::write(s.file, text.data(), text.size());
  }
  for (auto* c : s.captures) c->lines_.emplace_back(line);
}

void Log::SetFile(int descriptor) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The log owns the old descriptor, so it is closed before the new one replaces it.
  if (s.file >= 0) ::close(s.file);
  s.file = descriptor;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

Log::Capture::Capture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

Log::Capture::~Capture() {
  auto& s = State();
  // Waits for a write in progress, which may still be appending to this capture.
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool Log::Capture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t Log::Capture::Count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace engine
