#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SaveFormat.h"

namespace Quorvane::Data {

// The save file's records as JSON, every field in file order, for the save inspector and its tests:
// {"records": [{"class": "Quorvane.Data.MoneySaveData", "gold": 12, "food": 3}, ...]}.
// Events show as null; enumerations as their 32-bit value.
class SaveJson {
 public:
  static nlohmann::ordered_json ToJson(const std::vector<std::unique_ptr<ISavable>>& records);
  // The reverse, for writing a save from JSON; throws std::invalid_argument naming the bad key.
  static std::vector<std::unique_ptr<ISavable>> FromJson(const nlohmann::ordered_json& json,
                                                         const SaveFormat::RecordFactory& make);
  // Prints the save file at `path` (the save, a backup or a set-aside damaged one) as JSON on `out`.
  // Reads only: writes nothing anywhere. Returns 0, or 1 after saying on `err` why the file cannot be read.
  static int Print(const std::string& path, std::ostream& out, std::ostream& err);
};

}  // namespace Quorvane::Data
