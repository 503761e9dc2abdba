#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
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
  if (s.file.is_open()) s.file << line << '\n' << std::flush;
  for (auto* c : s.captures) c->lines_.emplace_back(line);
}

void Log::SetFile(const std::filesystem::path& file) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!file.empty()) s.file.open(file, std::ios::app);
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
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool Log::Capture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t Log::Capture::Count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                           [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace engine
