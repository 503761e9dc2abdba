/*
 * Saves the game, reads the file back and compares its coins and player level with the live
 * values. Verify works in stages (file read, records parsed, record count, figures), and the first
 * failure fills the error and returns, leaving the later flags false. Describe follows the same
 * order to word the outcome.
 */
#include "game/autoplay/SaveCheck.h"

#include <exception>
#include <filesystem>
#include <sstream>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "data/GameDataSpawner.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "data/SaveRecords.h"
#include "data/SkillSaveData.h"
#include "engine/platform/Files.h"

namespace Quorvane::Autoplay {

namespace {

// Takes the first character's level. With no character it gives -1, which is also the default of
// SaveCheck's level, so a file without characters matches a game without them.
int LivePlayerLevel() {
  auto& characters = Data::RunAssets().skillData.characters;
  return characters && !characters->empty() && (*characters)[0] ? (*characters)[0]->Level() : -1;
}

// The coins and the player's level as the file holds them.
void ReadFigures(const nlohmann::ordered_json& json, SaveCheck& check) {
  // The at() calls throw when a key is absent, and Verify's catch turns that into a load error. A
  // record without a class is merely passed over.
  for (const auto& record : json.at("records")) {
    const std::string name = record.value("class", "");
    if (name == Data::MoneySaveData::kClassName) check.gold = record.at("gold").get<std::int64_t>();
    if (name == Skills::SkillSaveData::kClassName && !record.at("characters").empty())
      check.level = record.at("characters").at(0).at("level").get<int>();
  }
}

}  // namespace

SaveCheck SaveCheck::WriteAndVerify() {
  if (auto* hub = Data::GameData::Instance(); hub && hub->saveData) hub->saveData->Save();
  // The live figures are read after the save, so they are compared with what was just written.
  return Verify(Data::SaveData::FullPath(), Data::RunAssets().moneyData.Money(), LivePlayerLevel());
}

SaveCheck SaveCheck::Verify(const std::string& path, std::int64_t liveGold, int liveLevel) {
  SaveCheck check;
  check.path = path;
  const auto bytes = engine::Files::ReadAll(path, Data::SaveData::kMaxFileBytes);
  if (!bytes) {
    check.error = "no save file";
    return check;
  }
  check.written = true;
  try {
    const auto records = Data::SaveFormat::Read(*bytes, &Data::SaveData::MakeRecord);
    // Set before the figures are read, so the count can be filled in even when loads ends up
    // false.
    check.records = static_cast<int>(records.size());
    ReadFigures(Data::SaveJson::ToJson(records), check);
  } catch (const std::exception& e) {
    check.error = e.what();
    return check;
  }
  // The expected count comes from the game's own list of savable data, so it follows that list
  // when a record type is added.
  const int expected = static_cast<int>(Data::SaveData::GetISavableData().size());
  check.loads = check.records == expected;
  if (!check.loads) {
    check.error = std::to_string(check.records) + " records, not " + std::to_string(expected);
    return check;
  }
  check.matches = check.gold == liveGold && check.level == liveLevel;
  if (!check.matches) {
    std::ostringstream why;
    why << "file has " << check.gold << " coins and level " << check.level << ", the game " << liveGold << " and "
        << liveLevel;
    check.error = why.str();
  }
  return check;
}

std::string SaveCheck::Describe() const {
  std::ostringstream out;
  out << path << ": ";
  if (!written) return out.str() + "not written (" + error + ")";
  if (!loads) return out.str() + "written but does not load (" + error + ")";
  out << "written and loads (" << records << " records, " << gold << " coins, level " << level << ")";
  if (!matches) out << " but differs from the game: " << error;
  return out.str();
}

}  // namespace Quorvane::Autoplay
