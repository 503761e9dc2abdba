/*
 * Keeps typed settings in memory and mirrors them to a JSON file. The constructor loads the file,
 * the getters read only the map, and each change to it rewrites the whole file at once through
 * Write. A file that cannot be used leaves the store empty and sets damagedFileOnDisk_; the next
 * Write then moves that file aside before saving. Shared creates the common instance on first use,
 * and ResetShared drops it.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;
// Load treats a file with any other number as damaged, so changing this makes existing files be
// ignored and moved aside.
constexpr int kFormat = 1;

std::unique_ptr<Preferences>& SharedSlot() {
  static std::unique_ptr<Preferences> shared;
  return shared;
}

// JSON has no NaN or infinity, so those floats travel as their names.
Json FloatToJson(float value) {
  // The library would write a NaN as null, which FloatFromJson refuses, and the next Load would
  // then reject the whole file.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

float FloatFromJson(const Json& value) {
  // Any JSON number is taken, so a plain 1 reads as 1.0. For other values get_ref throws unless
  // they are strings, and Load catches that.
  if (value.is_number()) return value.get<float>();
  const std::string& name = value.get_ref<const std::string&>();
  if (name == "nan") return NAN;
  if (name == "inf") return INFINITY;
  if (name == "-inf") return -INFINITY;
  throw std::invalid_argument("bad float \"" + name + "\"");
}

// The type is stored beside the value so that it comes back as the same alternative: the int 3
// becomes {"type": "int", "value": 3}, while the float 3 carries "float".
Json EntryToJson(const std::variant<int32_t, float, std::string>& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return {{"type", "int"}, {"value", *i}};
  if (auto* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", FloatToJson(*f)}};
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

std::variant<int32_t, float, std::string> EntryFromJson(const std::string& key, const Json& entry) {
  const std::string& type = entry.at("type").get_ref<const std::string&>();
  const Json& value = entry.at("value");
  if (type == "int") {
    // A number written as 3.0 is parsed as floating point and refused here, not rounded.
    if (!value.is_number_integer()) throw std::invalid_argument("\"" + key + "\" is not an int");
    int64_t wide = value.get<int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) throw std::invalid_argument("\"" + key + "\" is out of range");
    return static_cast<int32_t>(wide);
  }
  if (type == "float") return FloatFromJson(value);
  if (type == "string") return value.get<std::string>();
  throw std::invalid_argument("\"" + key + "\" has unknown type \"" + type + "\"");
}

// The file is JSON, which holds only UTF-8 text; refuse anything else before it reaches the store.
void RequireText(std::string_view text) {
  // dump throws type_error on invalid UTF-8; its output is not needed. Without this check the same
  // throw would come from Write, after the bad text had entered the map.
  try {
    (void)Json(text).dump();
  } catch (const Json::type_error&) {
    throw std::invalid_argument("Preferences take UTF-8 text only");
  }
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

Preferences& Preferences::Shared() {
  auto& shared = SharedSlot();
  if (!shared) shared = std::make_unique<Preferences>(DataFolder::Join(kFileName));
  return *shared;
}

// References obtained from Shared before this call dangle; the next Shared call builds a new
// instance from the file.
void Preferences::ResetShared() { SharedSlot().reset(); }

void Preferences::Load() {
  std::string why;
  std::optional<std::string> text = Files::ReadAll(file_, kMaxFileBytes, &why);
  if (!text) {
    if (!Files::Occupied(file_)) return;  // a first start
    // Unreadable, not a file, or far too large for a few settings: kept aside at the next change.
    damagedFileOnDisk_ = true;
    Log::Warning("Preferences file " + file_.string() + " cannot be read and was ignored: " + why);
    return;
  }
  try {
    Json root = Json::parse(*text);
    if (root.at("format").get<int>() != kFormat) throw std::invalid_argument("unknown format");
    // Entries gather in a local map that replaces values_ only when all of them have parsed, so
    // one bad entry leaves the store empty, not half filled.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : root.at("values").items()) loaded.emplace(key, EntryFromJson(key, entry));
    values_ = std::move(loaded);
  } catch (const std::exception& e) {
    // Only marks the file; it stays where it is until something is written.
    damagedFileOnDisk_ = true;
    Log::Warning("Preferences file " + file_.string() + " is damaged and was ignored: " + e.what());
  }
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for another type and nothing is converted: after SetInt("volume", 3),
  // GetFloat("volume", 0.5f) returns 0.5.
  const int32_t* value = std::get_if<int32_t>(&it->second);
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int32_t value) { Store(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}

void Preferences::DeleteAll() {
  // The file is not removed but rewritten with an empty "values" object.
  values_.clear();
  Write();
}

void Preferences::Store(std::string_view key, Value value) {
  // Both texts are checked before the map is touched, so a refused call changes nothing.
  RequireText(key);
  if (auto* text = std::get_if<std::string>(&value)) RequireText(*text);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Variants holding different types are unequal, so replacing int 1 with float 1.0 is written.
    // NaN never equals itself, so setting it again writes each time.
    if (it->second == value) return;  // nothing new to write
    it->second = std::move(value);
  }
  Write();
}

void Preferences::Write() {
  if (damagedFileOnDisk_) {
    // Keep the damaged file beside the new one rather than destroying what may still be mended by hand.
    std::filesystem::path aside = file_;
    // Appends to the full name, so "a.json" becomes "a.json.damaged" in the same folder.
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    // Cleared so that the next Write does not move aside the good file written below.
    damagedFileOnDisk_ = false;
  }
  // An explicit object makes an empty store appear as {} and not as null.
  Json values = Json::object();
  for (const auto& [key, value] : values_) values[key] = EntryToJson(value);
  Json root = {{"format", kFormat}, {"values", std::move(values)}};
  // A failed write is logged by Files; the values stay in memory for this run.
  Files::WriteAtomically(file_, root.dump(1) + "\n");
}

}  // namespace engine
