#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ISavable.h"
#include "engine/core/Component.h"

namespace Quorvane::Data {

// Owns the save file: reads it once when its object wakes, writes it at quit and whenever a part of the
// game asks after a change that must not be lost. Needs GameData to be awake first.
class SaveData final : public engine::Component {
 public:
  static constexpr std::string_view savePath = "/kestrow.dat";

  // The data folder's path with savePath appended as plain text.
  static std::string FullPath();

  // Writes the file from the current state of every data asset. The stream goes to a temporary file
  // beside the save that is flushed and renamed over it, so a failed or interrupted save leaves the
  // previous save as it was (the failure is logged).
  void Save();
  // Reads the file and applies it; no file applies the first-start state. An unreadable stream logs
  // its error and applies the first-start state.
  void Load();
  // Deletes the file and every preference, then applies the first-start state; writes nothing.
  void ClearData();
  // Applies the first-start state to every data asset; writes nothing.
  void LoadDefault();

  // Seven new, empty records in the file's order.
  static std::vector<std::unique_ptr<ISavable>> GetISavableData();
  // An empty record of the named class, or null for a class the save file never holds.
  static std::unique_ptr<ISavable> MakeRecord(std::string_view className);

  void OnApplicationQuit() override { Save(); }

 protected:
  void Awake() override { Load(); }
};

}  // namespace Quorvane::Data
