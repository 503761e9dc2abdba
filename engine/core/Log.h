#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: plain lines to standard error and, once a file is set, to a log file in the data folder.
// Lines are written exactly as given; the level only picks the stderr prefix.
class Log {
 public:
  enum class Level { Info, Warning, Error };

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  // Appends every later line to this open descriptor, which the log then owns (open it with
  // Files::OpenForAppend); -1 stops file logging. A failed write is dropped: the log never stops the game.
  static void SetFile(int descriptor);
  // Silences standard error (tests, benchmarks); captures and the file still receive lines.
  static void SetQuiet(bool quiet);

  // Collects every line written while it lives, for tests.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<std::string> lines_;
  };
};

}  // namespace engine
