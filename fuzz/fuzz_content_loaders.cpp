// Feeds arbitrary text to the content loaders as the file they read. The first byte picks the loader
// (its letter below; any other byte picks by its value), the rest is the file. A loader may refuse the
// file with ContentError / LocalizationError, which stops start-up with a message; anything else (a crash,
// undefined behaviour, another exception) is a fault.
//   u c m l s h a   upgrades, customization, money, levels, skills, home, achievements (content/data)
//   L               a localization table (content/l10n)
//   S W             the world's animals.json, layout.json (the other file is the shipped one)
//   P               a scene layout (content/scenes), every value read as every kind
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/AchievementData.h"
#include "data/ContentFile.h"
#include "data/CustomizationData.h"
#include "data/HomeData.h"
#include "data/LevelData.h"
#include "data/MoneyData.h"
#include "data/SkillData.h"
#include "data/UpgradeData.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "game/launch/ContentKinds.h"
#include "shared/SceneLayout.h"
#include "world/WorldData.h"

namespace {

// The game's programs register the kinds of its content at start-up.
const bool kContentKindsRegistered = (Quorvane::Launch::RegisterContentKinds(), true);

namespace fs = std::filesystem;
using Quorvane::Data::ContentError;
using Quorvane::Data::ContentNode;

// A folder of this process for the files under test, with the shipped world files the world loader
// reads beside the fuzzed one.
struct Scratch {
  Scratch() {
    engine::Log::SetQuiet(true);
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    root = base / ("quorvane-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* sub : {"data", "l10n", "animals", "layout", "scenes"}) fs::create_directories(root / sub);
    const fs::path world = fs::path(QUORVANE_SOURCE_DIR) / "content" / "world";
    fs::copy_file(world / "layout.json", root / "animals" / "layout.json");
    fs::copy_file(world / "animals.json", root / "layout" / "animals.json");
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path Put(const fs::path& relative, std::string_view text) const {
    const fs::path file = root / relative;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
  }
  fs::path root;
};

const Scratch& Files() {
  static Scratch scratch;
  return scratch;
}

template <class Asset>
void LoadAsset(std::string_view text) {
  Asset asset;
  asset.LoadContent(ContentNode::Load(Files().Put("data/asset.json", text)));
}

void LoadTable(std::string_view text) {
  Files().Put("l10n/en.json", text);
  engine::Localization localization;
  localization.Load(Files().root / "l10n", "en", [](const char*) -> const char* { return nullptr; });
  localization.Get("menu.play");
  localization.Get("");
}

void LoadWorld(const char* folder, const char* file, std::string_view text) {
  Files().Put(fs::path(folder) / file, text);
  Quorvane::Game::WorldData::Load(Files().root / folder);
}

// Every key of every object, read as each kind a scene builder may ask for.
void ReadEverything(const Quorvane::Menu::Scenes::SceneLayout& node, const nlohmann::json& json, int depth) {
  if (depth > 32) return;
  auto attempt = [](auto&& read) {
    try {
      read();
    } catch (const ContentError&) {
    }
  };
  attempt([&] { node.Rect(); });
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string key = it.key();
    attempt([&] { node.String(key); });
    attempt([&] { node.Float(key); });
    attempt([&] { node.Int(key); });
    attempt([&] { node.Bool(key); });
    attempt([&] { node.Vec2(key); });
    attempt([&] { node.Colour(key); });
    if (it->is_object()) ReadEverything(node.Child(key), *it, depth + 1);
  }
}

void LoadScene(std::string_view text) {
  const fs::path file = Files().Put("scenes/scene.json", text);
  const auto layout = Quorvane::Menu::Scenes::SceneLayout::Load(file);
  // The loader accepted it, so it is a JSON object; walk the same tree beside the loader's view of it.
  ReadEverything(layout, nlohmann::json::parse(text), 0);
}

void Run(char loader, std::string_view text) {
  using namespace Quorvane;
  switch (loader) {
    case 'u':
      return LoadAsset<Menu::Upgrades::UpgradeData>(text);
    case 'c':
      return LoadAsset<Menu::Customization::CustomizationData>(text);
    case 'm':
      return LoadAsset<Data::MoneyData>(text);
    case 'l':
      return LoadAsset<Data::Levels::LevelData>(text);
    case 's':
      return LoadAsset<Skills::SkillData>(text);
    case 'h':
      return LoadAsset<Data::Home::HomeData>(text);
    case 'a':
      return LoadAsset<Data::Achievement::AchievementData>(text);
    case 'L':
      return LoadTable(text);
    case 'S':
      return LoadWorld("animals", "animals.json", text);
    case 'W':
      return LoadWorld("layout", "layout.json", text);
    default:
      return LoadScene(text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr std::string_view kLoaders = "ucmlshaLSWP";
  char loader = static_cast<char>(data[0]);
  if (kLoaders.find(loader) == std::string_view::npos) loader = kLoaders[data[0] % kLoaders.size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    Run(loader, text);
  } catch (const ContentError&) {
  } catch (const engine::LocalizationError&) {
  }
  return 0;
}
