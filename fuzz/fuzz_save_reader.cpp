// Feeds arbitrary bytes to the save reader the way the game meets a save file: decode the stream, build
// the records, show them as the save inspector does, apply them to live data assets, and save again.
// Beyond "no crash", two properties must hold for every stream the reader accepts:
//   - writing the records read and reading them back gives the same records (nothing the reader lets
//     through is lost or changed by the writer);
//   - the state after applying a save can itself be saved and read back (a hostile save cannot leave the
//     game unable to save).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "data/nrbf/NrbfTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/launch/ContentKinds.h"

namespace {

// The game's programs register the kinds of its content at start-up.
const bool kContentKindsRegistered = (Quorvane::Launch::RegisterContentKinds(), true);

using namespace Quorvane::Data;

struct LiveData {
  LiveData() {
    engine::Log::SetQuiet(true);
    GameData* hub = engine::GameObject::Create("GameData")->AddComponent<GameData>();
    assets->Wire(*hub);
  }
  engine::Engine engine;
  std::unique_ptr<DataAssets> assets = DataAssets::Load();
};

LiveData& Live() {
  static LiveData live;
  return live;
}

[[noreturn]] void Violated(const char* property, const std::string& detail) {
  std::fprintf(stderr, "property violated: %s\n%s\n", property, detail.c_str());
  std::abort();
}

std::string Snapshot(const std::vector<std::unique_ptr<ISavable>>& records) {
  return SaveJson::ToJson(records).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CheckRoundTrip(const std::vector<std::unique_ptr<ISavable>>& records) {
  const std::string before = Snapshot(records);
  std::vector<std::unique_ptr<ISavable>> again;
  try {
    again = SaveFormat::Read(SaveFormat::Write(records), &SaveData::MakeRecord);
  } catch (const Nrbf::SerializationError& e) {
    Violated("the records read are written in a form the reader refuses", e.what());
  }
  const std::string after = Snapshot(again);
  if (after != before) Violated("write then read changes the records", before + "\n---\n" + after);
}

void CheckApplyAndSaveAgain(std::vector<std::unique_ptr<ISavable>>& records) {
  for (auto& fresh : SaveData::GetISavableData()) fresh->LoadDefault();
  for (auto& r : records) r->Load();
  auto current = SaveData::GetISavableData();
  for (auto& r : current) r->Save();
  try {
    SaveFormat::Read(SaveFormat::Write(current), &SaveData::MakeRecord);
  } catch (const Nrbf::SerializationError& e) {
    Violated("the state a save applied cannot be saved and read back", e.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Live();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<ISavable>> records;
  try {
    records = SaveFormat::Read(bytes, &SaveData::MakeRecord);
  } catch (const Nrbf::SerializationError&) {
    return 0;  // the game's "unreadable stream" path: defaults, which is the right answer here
  }
  CheckRoundTrip(records);
  CheckApplyAndSaveAgain(records);
  return 0;
}
