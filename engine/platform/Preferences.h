#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The key-value preferences store: a few settings (quality, sound, music, the free-prize time) that
// outlive the run. Every change is written through to one file at once, atomically, so a crash never
// loses a stored counter nor leaves a half-written file.
//
// A key holds one value of one kind; reading it as another kind gives the default, as the game expects
// of the platform store. Main thread only.
class Preferences {
 public:
  // Loads `file` if it exists. A damaged file is logged in one line and read as empty; it stays on disk
  // untouched until the next change writes a new store, when it is kept beside it as "<file>.damaged".
  explicit Preferences(std::filesystem::path file);

  // The process-wide store, kept in the data folder. Opened on first use, so set the data folder first.
  static Preferences& Shared();
  // Drops the shared store so the next Shared() reads the data folder again (after --data-dir).
  static void ResetShared();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Setters write the file before they return (a failed write is logged; the value still holds for
  // this run). Keys and strings must be UTF-8, else std::invalid_argument and nothing changes.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& File() const { return file_; }
  static constexpr const char* kFileName = "prefs.json";
  // A few settings take a few hundred bytes; a larger file is not a preferences file.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Load();
  void Store(std::string_view key, Value value);
  void Write();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool damagedFileOnDisk_ = false;
};

}  // namespace engine
