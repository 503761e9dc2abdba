/*
 * Moves the player's state between the data assets and the save file by way of short-lived
 * records. Load tries the save itself, then the backups from newest to oldest, then the
 * first-start state. Its outcome sets two flags that steer Save: whether the file on disk may
 * become a backup, and whether writing is barred. The player notice and the repair messages sit in
 * function statics, so static methods can reach them without an instance.
 */
#include "data/SaveData.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "data/SaveFormat.h"
#include "data/SaveRecords.h"
#include "data/SkillSaveData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace Quorvane::Data {
namespace {

std::string& PendingNotice() {
  static std::string notice;
  return notice;
}

std::vector<std::string>& Repairs() {
  static std::vector<std::string> repairs;
  return repairs;
}

// "20261225-113321": when the damaged file was found, to tell several apart and to find the latest.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string SaveData::FullPath() { return engine::DataFolder::Path() + std::string(savePath); }

std::string SaveData::BackupPath(int n) { return FullPath() + "." + std::to_string(n); }

namespace {

// Every record of the save, in the order the save lists them: its class name and how to make an empty one.
struct RecordKind {
  std::string_view className;
  std::unique_ptr<ISavable> (*make)();
};

// The lambda captures nothing and so converts to a plain function pointer, which lets the table
// below be constexpr.
template <class Record>
constexpr RecordKind Kind() {
  return {Record::kClassName, []() -> std::unique_ptr<ISavable> { return std::make_unique<Record>(); }};
}

// Saving and defaults follow this order. Loading follows the stream's order instead, because
// records are then made by class name.
constexpr RecordKind kRecordKinds[] = {
    Kind<UpgradeSaveData>(),       Kind<CustomizationSaveData>(), Kind<Levels::LevelSaveData>(), Kind<MoneySaveData>(),
    Kind<Skills::SkillSaveData>(), Kind<HomeSaveData>(),          Kind<AchievementSaveData>(),
};

}  // namespace

std::vector<std::unique_ptr<ISavable>> SaveData::GetISavableData() {
  std::vector<std::unique_ptr<ISavable>> records;
  records.reserve(std::size(kRecordKinds));
  for (const RecordKind& kind : kRecordKinds) records.push_back(kind.make());
  return records;
}

std::unique_ptr<ISavable> SaveData::MakeRecord(std::string_view className) {
  for (const RecordKind& kind : kRecordKinds)
    if (kind.className == className) return kind.make();
  return nullptr;
}

// Parsing fills records and leaves the data assets alone until Apply, so a file that fails halfway
// changes nothing in the game.
std::optional<std::vector<std::unique_ptr<ISavable>>> SaveData::ReadFile(const std::string& path, std::string& why) {
  const auto bytes = engine::Files::ReadAll(path, kMaxFileBytes, &why);
  if (!bytes) return std::nullopt;
  try {
    return SaveFormat::Read(*bytes, &MakeRecord);
  } catch (const Nrbf::SerializationError& e) {
    why = e.what();
    return std::nullopt;
  }
}

void SaveData::Save() {
  auto records = GetISavableData();
  for (auto& r : records) r->Save();
  // The bytes are complete before a file is touched, so an exception here leaves the save and its
  // backups alone.
  const std::string bytes = SaveFormat::Write(records);
  const std::string path = FullPath();
  engine::Log::Info("<b>File saved at: </b>" + path);
  if (damagedFileInTheWay_) {
    engine::Log::Error("Not saving: the damaged save at " + path + " could not be moved aside and stays as it is.");
    return;
  }
  // After a damaged save or a first start there is no good file to rotate, and the existing
  // backups keep their places.
  if (diskHoldsGoodSave_) RotateBackups();
  if (engine::Files::WriteAtomically(path, bytes)) diskHoldsGoodSave_ = true;
}

// Backup n moves to n + 1 (the oldest drops out), then the save becomes backup 1 by a second name for the
// same file, so the save itself never leaves its place. A kill between two steps loses at most a backup.
void SaveData::RotateBackups() {
  const std::string path = FullPath();
  if (!engine::Files::Exists(path)) return;
  // Runs from the oldest down: with three backups, 2 moves to 3, then 1 to 2. The other direction
  // would overwrite 2 before it had moved. A missing backup just makes its rename fail, which is
  // ignored.
  for (int n = kBackups - 1; n >= 1; --n) std::rename(BackupPath(n).c_str(), BackupPath(n + 1).c_str());
  // link() refuses a name that exists, and this one still does if its rename failed.
  const std::string newest = BackupPath(1);
  ::unlink(newest.c_str());
  // Both names now share one file. That works because the new save is renamed into place; writing
  // into the old file would change the backup too.
  if (::link(path.c_str(), newest.c_str()) == 0) return;
  // A folder without hard links: a copy does as well.
  std::string why;
  if (auto bytes = engine::Files::ReadAll(path, kMaxFileBytes, &why))
    engine::Files::WriteAtomically(newest, *bytes);
  else
    engine::Log::Error("Could not keep a backup of " + path + ": " + why);
}

bool SaveData::SetAside(const std::string& path) {
  const std::string base = path + ".damaged-" + Timestamp();
  // Within one second the names run from the plain base through "-2" up to "-99". When all are
  // taken the result is false, and Load then bars saving.
  for (int n = 1; n < 100; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (engine::Files::Occupied(aside)) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
      engine::Log::Error("The damaged save was kept as " + aside + ".");
      return true;
    }
    engine::Log::Error("Could not move the damaged save " + path + " aside: " + std::strerror(errno));
    return false;
  }
  return false;
}

void SaveData::Load() {
  const std::string path = FullPath();
  diskHoldsGoodSave_ = false;
  // Without a save the backups are not consulted; they stand in only for a save that cannot be
  // read.
  if (!engine::Files::Occupied(path)) {
    LoadDefault();
    return;
  }
  engine::Log::Info("<b>Load File:</b> " + path);
  std::string why;
  if (auto records = ReadFile(path, why)) {
    Apply(*records);
    diskHoldsGoodSave_ = true;
    return;
  }
  engine::Log::Error("The save file " + path + " cannot be loaded: " + why);
  // Before anything can write over it: the player, or a fix of the game, may still recover it.
  damagedFileInTheWay_ = !SetAside(path);
  for (int n = 1; n <= kBackups; ++n) {
    const std::string backup = BackupPath(n);
    if (!engine::Files::Occupied(backup)) continue;
    if (auto records = ReadFile(backup, why)) {
      engine::Log::Info("Loaded the backup " + backup + " instead.");
      Apply(*records);
      // diskHoldsGoodSave_ stays false here, so the next Save does not rotate and the backup just
      // loaded keeps its place.
      PendingNotice() = kNoticeRestored;
      return;
    }
    engine::Log::Error("The backup " + backup + " cannot be loaded either: " + why);
  }
  engine::Log::Error("No good backup of the save; starting from the first-start state.");
  LoadDefault();
  PendingNotice() = kNoticeStartedFresh;
}

void SaveData::Apply(std::vector<std::unique_ptr<ISavable>>& records) {
  // Drops leftovers, so the warning lists just the repairs that the Load calls below report
  // through NoteRepair.
  Repairs().clear();
  for (auto& r : records) r->Load();
  if (Repairs().empty()) return;
  std::string line = "Save values brought into range:";
  for (size_t i = 0; i < Repairs().size(); ++i) line += (i ? "; " : " ") + Repairs()[i];
  engine::Log::Warning(line);
  Repairs().clear();
}

void SaveData::NoteRepair(std::string what) { Repairs().push_back(std::move(what)); }

std::string SaveData::TakePlayerNotice() { return std::exchange(PendingNotice(), std::string()); }

void SaveData::ClearData() {
  engine::Files::Delete(FullPath());
  engine::Preferences::Shared().DeleteAll();
  // With the file deleted there is nothing to turn into a backup at the next Save.
  diskHoldsGoodSave_ = false;
  LoadDefault();
}

void SaveData::LoadDefault() {
  for (auto& r : GetISavableData()) r->LoadDefault();
}

}  // namespace Quorvane::Data
