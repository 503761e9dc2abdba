/*
 * Loads the shipped game content through DataAssets::Load and checks what the rest of the game may
 * count on, then checks the two ways loading is refused. Content makers that were not registered
 * beforehand give a std::logic_error, and a bad content file gives a ContentError whose text names
 * the file and, where one is at fault, the key. The makers are process-wide state, so the test
 * that clears them puts them back. Bad files are written to a temporary copy, which leaves the
 * shipped folder untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "data/ContentFile.h"
#include "data/DataAssets.h"
#include "game/launch/ContentKinds.h"
#include "tests/engine/platform/TempFolder.h"

using namespace Quorvane::Data;

TEST(DataAssets, shipped_content_holds_every_named_upgrade_and_a_free_first_item_per_catalogue) {
  const auto assets = DataAssets::Load();
  for (const char* name : {"lifeUpgradeName", "powerUpgrName", "runnerUpgrName", "hunterUpgrName", "economyUpgrName"})
    EXPECT_NE(assets->upgradeData.GetUpgradeByName(name), nullptr) << name;
  const auto& c = assets->customizationData;
  EXPECT_TRUE(c.skins.at(0).bought && c.skins.at(0).babyBought);
  // at(0) throws on an empty catalogue, so the unchecked hats[0] after && is reached only when
  // there is an item.
  EXPECT_TRUE(c.hats.at(0).bought && c.hats[0].obj.empty());
  EXPECT_TRUE(c.magic.at(0).bought && c.magic[0].material.empty());
  EXPECT_GE(assets->levelData.Count(), 3);
  EXPECT_FALSE(assets->achievementData.achievements.empty());
  using Type = Quorvane::Data::Home::HomeData::ImprovementType;
  for (Type t : {Type::Speed, Type::Attack, Type::Swim, Type::Energy, Type::Life}) {
    auto& home = assets->homeData;
    // Exactly the improvements of type t count as bought in this pass, so a positive sum must come
    // from that type's own entries.
    for (auto& i : home.improvements) i.bought = i.type == t;
    EXPECT_GT(home.GetAllValueBonusesOfImprovement(t), 0);
  }
}

// The kinds of levels and achievements live above the data; a program that loads the content before it
// registers them is told so instead of getting bare levels.
TEST(DataAssets, content_loaded_before_its_kinds_are_registered_is_refused) {
  // The second pass ends with the achievement maker cleared; the destructor registers the kinds
  // again for tests that run later in this process.
  struct Reregister {
    ~Reregister() { Quorvane::Launch::RegisterContentKinds(); }
  } reregister;
  // The unary plus turns each lambda into a plain function pointer, which gives both list elements
  // the one type the loop needs.
  for (auto unregister :
       {+[] { Levels::SetLevelMaker(nullptr); }, +[] { Achievement::SetAchievementMaker(nullptr); }}) {
    // Registering before each pass leaves just one maker missing; otherwise the level maker
    // cleared first could cause the second throw too.
    Quorvane::Launch::RegisterContentKinds();
    unregister();
    EXPECT_THROW(DataAssets::Load(), std::logic_error);
  }
}

TEST(DataAssets, a_bad_content_file_stops_loading_with_its_file_and_key) {
  engine::test::TempFolder folder;
  const auto shipped = DataAssets::DefaultFolder();
  for (const auto& f : std::filesystem::directory_iterator(shipped))
    std::filesystem::copy_file(f.path(), folder.Path() / f.path().filename());
  // Only ContentError is turned into text; an exception of another type escapes and fails the
  // test.
  auto message = [&] {
    try {
      DataAssets::Load(folder.Path());
    } catch (const ContentError& e) {
      return std::string(e.what());
    }
    return std::string("loaded");
  };
  // The untouched copy has to load, so that the messages below can only come from the edits.
  EXPECT_EQ(message(), "loaded");

  folder.Write("upgrades.json", R"({"elements": [{"elementSprite": "a", "maxUpgradeLevel": 1, "name": "n",
                                    "description": "d"}]})");
  EXPECT_EQ(message(), (folder.Path() / "upgrades.json").string() + ": key 'elements[0].startPrice' is missing");
  // name, description and startPrice are absent here as well, yet the bad maxUpgradeLevel is the
  // one reported.
  folder.Write("upgrades.json", R"({"elements": [{"elementSprite": "a", "maxUpgradeLevel": "x"}]})");
  EXPECT_EQ(message(), (folder.Path() / "upgrades.json").string() +
                           ": key 'elements[0].maxUpgradeLevel' must be a 32-bit integer");
  folder.Write("upgrades.json", R"({"elements": [)");
  EXPECT_NE(message().find("upgrades.json: malformed JSON"), std::string::npos);
  std::filesystem::remove(folder.Path() / "upgrades.json");
  EXPECT_NE(message().find("upgrades.json: content file is missing"), std::string::npos);

  // The file was just removed, so a plain copy works; home.json below still exists and needs
  // overwrite_existing, without which copy_file fails.
  std::filesystem::copy_file(shipped / "upgrades.json", folder.Path() / "upgrades.json");
  folder.Write("home.json", R"({"homeTutorialFinished": false, "improvements": [{"name": "n", "type": "Fly",
                                "improveValue": 1, "bought": false, "price": 1}]})");
  EXPECT_NE(message().find("home.json: key 'improvements[0].type' names no improvement type"), std::string::npos);
  std::filesystem::copy_file(shipped / "home.json", folder.Path() / "home.json",
                             std::filesystem::copy_options::overwrite_existing);
  folder.Write("customization.json", R"({"skins": []})");
  EXPECT_NE(message().find("customization.json: key 'skins' needs at least one item"), std::string::npos);
}
