#include "data/SaveData.h"

#include "data/SaveFormat.h"
#include "data/SaveRecords.h"
#include "data/SkillSaveData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"

namespace Quorvane::Data {

std::string SaveData::FullPath() { return engine::DataFolder::Path() + std::string(savePath); }

std::vector<std::unique_ptr<ISavable>> SaveData::GetISavableData() {
  std::vector<std::unique_ptr<ISavable>> records;
  records.push_back(std::make_unique<UpgradeSaveData>());
  records.push_back(std::make_unique<CustomizationSaveData>());
  records.push_back(std::make_unique<Levels::LevelSaveData>());
  records.push_back(std::make_unique<MoneySaveData>());
  records.push_back(std::make_unique<Skills::SkillSaveData>());
  records.push_back(std::make_unique<HomeSaveData>());
  records.push_back(std::make_unique<AchievementSaveData>());
  return records;
}

std::unique_ptr<ISavable> SaveData::MakeRecord(std::string_view className) {
  for (auto& record : GetISavableData())
    if (record->ClassName() == className) return std::move(record);
  return nullptr;
}

void SaveData::Save() {
  auto records = GetISavableData();
  for (auto& r : records) r->Save();
  const std::string bytes = SaveFormat::Write(records);
  const std::string path = FullPath();
  engine::Log::Info("<b>File saved at: </b>" + path);
  engine::Files::WriteAtomically(path, bytes);
}

void SaveData::Load() {
  const std::string path = FullPath();
  if (!engine::Files::Exists(path)) {
    LoadDefault();
    return;
  }
  engine::Log::Info("<b>Load File:</b> " + path);
  const auto bytes = engine::Files::ReadAll(path);
  if (!bytes) {
    // The game cannot run without its characters, so an unreadable file starts fresh; the file stays
    // on disk for the player to recover until the next save replaces it.
    engine::Log::Error("Could not read the save file " + path + "; starting from the first-start state.");
    LoadDefault();
    return;
  }
  std::vector<std::unique_ptr<ISavable>> records;
  try {
    records = SaveFormat::Read(*bytes, &MakeRecord);
  } catch (const Nrbf::SerializationError& e) {
    engine::Log::Info(e.what());
    LoadDefault();
    return;
  }
  for (auto& r : records) r->Load();
}

void SaveData::ClearData() {
  engine::Files::Delete(FullPath());
  engine::Preferences::Shared().DeleteAll();
  LoadDefault();
}

void SaveData::LoadDefault() {
  for (auto& r : GetISavableData()) r->LoadDefault();
}

}  // namespace Quorvane::Data
