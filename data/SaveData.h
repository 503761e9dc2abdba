#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ISavable.h"
#include "engine/core/Component.h"

namespace Quorvane::Data {

// Owns the save file: reads it once when its object wakes, writes it at quit and whenever a part of the
// game asks after a change that must not be lost. Needs GameData to be awake first.
//
// Progress is never lost to a damaged file: the last kBackups good saves are kept beside the save
// ("kestrow.dat.1" the newest), and a save that cannot be read is moved aside under a dated name
// ("kestrow.dat.damaged-YYYYMMDD-HHMMSS") before anything is written, then the newest good backup loads.
class SaveData final : public engine::Component {
 public:
  static constexpr std::string_view savePath = "/kestrow.dat";
  static constexpr int kBackups = 3;
  // What a read of the save takes at most; a real save is a few kilobytes (a hundred thousand family
  // members, which no game makes, take 8 MB).
  static constexpr size_t kMaxFileBytes = size_t{32} << 20;

  // The data folder's path with savePath appended as plain text.
  static std::string FullPath();
  // The n-th newest backup, 1 to kBackups: FullPath() + ".n".
  static std::string BackupPath(int n);

  // Writes the file from the current state of every data asset. The stream goes to a temporary file
  // beside the save that is flushed and renamed over it, so a failed or interrupted save leaves the
  // previous save as it was (the failure is logged). The save it replaces, when it was good, becomes
  // backup 1 and the older backups move down by one.
  void Save();
  // Reads the file and applies it; no file applies the first-start state. A file that cannot be read
  // (damaged, cut, unreadable, not a file) is logged, set aside, and the newest good backup is applied
  // instead, with a notice for the player; only without one does the first-start state apply. Values
  // outside their domain are brought into it, logged in one line.
  void Load();
  // Deletes the file and every preference, then applies the first-start state; writes nothing.
  void ClearData();
  // Applies the first-start state to every data asset; writes nothing.
  void LoadDefault();

  // Seven new, empty records in the file's order.
  static std::vector<std::unique_ptr<ISavable>> GetISavableData();
  // An empty record of the named class, or null for a class the save file never holds.
  static std::unique_ptr<ISavable> MakeRecord(std::string_view className);

  // The notice (a localization key) the player is to see about the last load, once; empty when there
  // is none. The game scene shows it in its message window.
  static std::string TakePlayerNotice();
  static constexpr std::string_view kNoticeCaption = "saveNoticeCaption";
  static constexpr std::string_view kNoticeRestored = "saveNoticeRestored";
  static constexpr std::string_view kNoticeStartedFresh = "saveNoticeStartedFresh";

  // Records call this from Load for every value they had to bring into its domain.
  static void NoteRepair(std::string what);

  // Reads a save stream from a file as the game would: a regular file of at most kMaxFileBytes that
  // parses. Returns no records and the reason otherwise.
  static std::optional<std::vector<std::unique_ptr<ISavable>>> ReadFile(const std::string& path, std::string& why);

  void OnApplicationQuit() override { Save(); }

 protected:
  void Awake() override { Load(); }

 private:
  void Apply(std::vector<std::unique_ptr<ISavable>>& records);
  bool SetAside(const std::string& path);
  void RotateBackups();

  // The file on disk is one this owner loaded or wrote: it may become a backup.
  bool diskHoldsGoodSave_ = false;
  // A damaged file could not be moved aside: never write over it.
  bool damagedFileInTheWay_ = false;
};

}  // namespace Quorvane::Data
