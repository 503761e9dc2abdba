/*
 * Exercises saving and loading end to end: game state in the shared data assets goes through save
 * records into a file in a temporary folder and back. A save owner reads that file as it wakes, so
 * a test prepares the assets or the file first and then calls CreateSaveOwner to trigger a load.
 * Two helpers carry most checks: one puts the assets far from their defaults, the other turns them
 * into a JSON string that can be compared before and after. Hand-made files take the opposite
 * route, from JSON through records to the binary stream. The scenarios cover round trips, damaged
 * files and their backups, failed writes, arrays of unexpected length and numbers out of range.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "data/SaveFormat.h"
#include "data/SaveJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/data/SaveWorld.h"

using namespace Quorvane;
using namespace Quorvane::Data;
using Skills::SkillData;
using CharacterSkills = SkillData::CharacterSkills;

namespace {

// Each test gets a new fixture, so the folder, the engine and the assets start afresh; no save
// file exists until a test writes one.
class SaveDataTest : public test::SaveWorld {
 protected:
  // A game far from its first start in every saved field.
  void PlayALot() {
    // The counter runs on through upgrades, levels and achievements, so neighbouring entries hold
    // different numbers and a load that shifts or swaps entries changes the snapshot.
    int n = 1;
    for (auto& u : assets->upgradeData.elements) u.currentUpgradeLevel = n++;
    auto& c = assets->customizationData;
    c.firstLaunch = false;
    c.showTutorial = false;
    for (auto& s : c.skins) s.bought = s.babyBought = true;
    // One baby skin differs from its adult skin, so mixing up the two ownership arrays would show.
    // The magic and hat changes below likewise leave gaps rather than a plain run of owned items.
    c.skins[1].babyBought = false;
    c.magic[2].bought = true;
    c.hats[0].bought = false;
    c.hats[3].bought = true;
    c.skinCurrentIndex = 3;
    c.hatCurrentIndex = 3;
    c.magicCurrentIndex = 2;
    c.phenotype.eyes = 1, c.phenotype.tail = 99, c.phenotype.neckThin = 42;
    for (auto& l : assets->levelData.levels) l->startedTimes = n++;
    assets->moneyData.SetMoney(4321);
    assets->moneyData.SetFood(17);
    auto list = std::make_unique<SkillData::CharacterList>();
    // The ids 0, 2, 1, 3 are deliberately out of step with list position, and the two babies come
    // after the mate. A load that sorted by the first argument would give Ember, Kit, Rook, Burr
    // and fail the order checks.
    list->Add(std::make_unique<CharacterSkills>(0, "Ember", 3, 4, 5, 6, 12, 345, SkillData::CharType::Player,
                                                SkillData::Gender::Female));
    list->Add(std::make_unique<CharacterSkills>(2, "Rook", 1, 0, 2, 0, 4, 10, SkillData::CharType::Consort,
                                                SkillData::Gender::Male));
    list->Add(std::make_unique<CharacterSkills>(1, "Kit", 0, 0, 0, 1, 2, 3, SkillData::CharType::Baby,
                                                SkillData::Gender::Female));
    list->Add(std::make_unique<CharacterSkills>(3, "Burr", 0, 1, 0, 0, 3, 0, SkillData::CharType::Baby,
                                                SkillData::Gender::Male));
    assets->skillData.characters = std::move(list);
    assets->homeData.homeTutorialFinished = true;
    assets->homeData.improvements[0].bought = assets->homeData.improvements[4].bought = true;
    assets->achievementData.achievementTutorialFinished = true;
    // n++ comes first and the commas run left to right, so both flags see the number after the
    // increment. A value of 8 leaves n at 9: completed is true (9 is odd) and acquired is true (9
    // divides by 3). A value of 9 leaves n at 10, and both are false.
    for (auto& a : assets->achievementData.achievements)
      a->achievementVal = n++, a->completed = n % 2, a->acquired = n % 3 == 0;
  }

  // Every saved value, as the save inspector sees it.
  std::string Snapshot() {
    // These are fresh records filled from the assets by Save on each one. No file is written here,
    // so a snapshot may be taken between a save and a load without disturbing either.
    auto records = SaveData::GetISavableData();
    for (auto& r : records) r->Save();
    return SaveJson::ToJson(records).dump();
  }

  // The opposite of PlayALot, field by field. The ASSERT on the character count ends just this
  // helper when it fails, which keeps the [0] access below from running on an empty list; the
  // calling test carries on.
  void ExpectFirstStartState() {
    for (const auto& u : assets->upgradeData.elements) EXPECT_EQ(u.currentUpgradeLevel, 0);
    const auto& c = assets->customizationData;
    EXPECT_TRUE(c.firstLaunch);
    EXPECT_TRUE(c.showTutorial);
    // The first entry of each customization catalogue is owned from the start and the others are
    // not, hence the comparison with i == 0 in place of a fixed list.
    for (size_t i = 0; i < c.skins.size(); ++i) {
      EXPECT_EQ(c.skins[i].bought, i == 0);
      EXPECT_EQ(c.skins[i].babyBought, i == 0);
    }
    for (size_t i = 0; i < c.hats.size(); ++i) EXPECT_EQ(c.hats[i].bought, i == 0);
    for (size_t i = 0; i < c.magic.size(); ++i) EXPECT_EQ(c.magic[i].bought, i == 0);
    EXPECT_EQ(c.skinCurrentIndex, 0);
    EXPECT_EQ(c.hatCurrentIndex, 0);
    EXPECT_EQ(c.magicCurrentIndex, 0);
    // The fields not set here keep the defaults of Phenotype, and the comparison covers those too.
    Menu::Customization::CustomizationData::Phenotype p;
    p.eyes = 30, p.head1 = 100, p.ears = 100, p.bellyFat = 69, p.neckThick = 60, p.armsThick = 87, p.legsThick = 100;
    EXPECT_EQ(c.phenotype, p);
    for (const auto& l : assets->levelData.levels) EXPECT_EQ(l->startedTimes, 0);
    EXPECT_EQ(assets->moneyData.Money(), 0);
    EXPECT_EQ(assets->moneyData.Food(), 0);
    ASSERT_EQ(assets->skillData.characters->Count(), 1u);
    const CharacterSkills& player = *(*assets->skillData.characters)[0];
    // SameData compares against a newly built character: level 1, no experience, no skill points,
    // male, named "Player".
    EXPECT_TRUE(player.SameData(
        CharacterSkills(0, "Player", 0, 0, 0, 0, 1, 0, SkillData::CharType::Player, SkillData::Gender::Male)));
    EXPECT_FALSE(assets->homeData.homeTutorialFinished);
    for (const auto& i : assets->homeData.improvements) EXPECT_FALSE(i.bought);
    EXPECT_FALSE(assets->achievementData.achievementTutorialFinished);
    for (const auto& a : assets->achievementData.achievements) {
      EXPECT_EQ(a->achievementVal, 0);
      EXPECT_FALSE(a->acquired);
      EXPECT_FALSE(a->completed);
    }
  }

  void WriteFile(const std::string& bytes) { std::ofstream(SavePath(), std::ios::binary) << bytes; }
  // Requires that the save exists and can be read, since the result is dereferenced without a
  // check.
  std::string ReadFile() { return *engine::Files::ReadAll(SavePath()); }
  // A save stream made from the inspector's JSON form of records.
  static std::string StreamFromJson(const char* json) {
    // MakeRecord supplies the record object for a class name, so the JSON must use class names it
    // knows. The result is the binary form the loader expects, which lets a test write contents
    // that play would not produce.
    return SaveFormat::Write(SaveJson::FromJson(nlohmann::ordered_json::parse(json), &SaveData::MakeRecord));
  }
};

}  // namespace

TEST_F(SaveDataTest, first_start_without_a_file_applies_the_first_start_state_silently) {
  // Played before the owner exists: waking without a file must overwrite these values, which a
  // test starting from untouched assets could not show.
  PlayALot();
  engine::Log::Capture log;
  CreateSaveOwner();
  ExpectFirstStartState();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveDataTest, save_then_load_gives_back_every_value_and_the_characters_in_order) {
  SaveData* owner = CreateSaveOwner();
  // Comes after CreateSaveOwner, because waking without a file resets the assets and would wipe
  // this progress.
  PlayALot();
  const std::string before = Snapshot();
  engine::Log::Capture log;
  owner->Save();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"<b>File saved at: </b>" + SavePath()});

  owner->LoadDefault();
  // Proves that the defaults really replaced the played state. Without it the equality after the
  // reload could hold even if nothing had been read.
  ASSERT_NE(Snapshot(), before);
  log.Clear();
  CreateSaveOwner();  // a new owner reads the file as it wakes
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"<b>Load File:</b> " + SavePath()});
  EXPECT_EQ(Snapshot(), before);
  const auto& chars = *assets->skillData.characters;
  ASSERT_EQ(chars.Count(), 4u);
  EXPECT_EQ(chars[0]->Name(), "Ember");
  EXPECT_EQ(chars[3]->Name(), "Burr");
  // GetPlayerStats must point into the newly loaded list, not at a character of the list it
  // replaced.
  EXPECT_EQ(assets->skillData.GetPlayerStats(), chars[0].get());
}

TEST_F(SaveDataTest, quitting_saves) {
  CreateSaveOwner();
  assets->moneyData.SetMoney(55);
  // No explicit Save call is made: shutting the engine down has to write the file, which is then
  // parsed directly instead of being loaded into the assets.
  engine.Shutdown();
  auto records = SaveFormat::Read(ReadFile(), &SaveData::MakeRecord);
  EXPECT_NE(SaveJson::ToJson(records).dump().find("\"gold\":55"), std::string::npos);
}

// Files set aside beside the save: "kestrow.dat.damaged-<date>".
std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& folder) {
  // rfind with start position 0 can match just at the beginning, so this is a prefix test. The
  // directory order is unspecified; comparing two results is dependable here because the test
  // expects a single entry.
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("kestrow.dat.damaged-", 0) == 0) found.push_back(e.path());
  return found;
}

// Every way a save can be unreadable, each after two good saves: the damaged file is moved aside untouched,
// the newest good backup (the save before the last) comes back with one notice for the player, and the
// next save writes that progress, never over the damaged file.
TEST_F(SaveDataTest, a_damaged_save_is_kept_aside_and_the_newest_good_backup_loads) {
  SaveData* owner = CreateSaveOwner();
  PlayALot();
  owner->Save();
  // Both the values and the raw bytes of the first save are kept: the bytes identify the backup
  // file, the values identify what a restore brings back.
  const std::string backedUp = Snapshot(), backedUpBytes = ReadFile();
  assets->moneyData.SetMoney(99999);
  owner->Save();  // the previous save becomes backup 1
  const std::string good = ReadFile();
  ASSERT_EQ(*engine::Files::ReadAll(SavePath() + ".1"), backedUpBytes);

  std::string flipped = good;
  // The class name has 27 characters, so offset 26 is its last one. Flipping the lowest bit turns
  // 'a' (0x61) into '`' (0x60), which keeps the length of the stream and leaves a name that no
  // record answers to.
  flipped[flipped.find("Quorvane.Data.MoneySaveData") + 26] ^= 1;  // a class the game does not know
  std::string noise(700, '\0');
  // A fixed seed gives the same 700 bytes on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  for (char& c : noise) c = static_cast<char>(rng());
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> damage;
  };
  auto bytes = [](std::string content) {
    // The content is captured by value, as the returned function runs long after the parameter of
    // the outer lambda is gone.
    return [content](const std::string& p) { std::ofstream(p, std::ios::binary) << content; };
  };
  // The last entries are not regular files. Opening a FIFO for reading waits for a writer, and
  // /dev/zero has no end, so a loader that simply read the path to its end would hang on them.
  // Each damage function expects the path to be free.
  const std::vector<Case> cases = {
      {"cut by its last byte", bytes(good.substr(0, good.size() - 1))},
      {"cut in half", bytes(good.substr(0, good.size() / 2))},
      {"a flipped bit", bytes(flipped)},
      {"random bytes", bytes(noise)},
      {"empty", bytes("")},
      {"unreadable",
       [&](const std::string& p) {
         bytes(good)(p);
         std::filesystem::permissions(p, std::filesystem::perms::none);
       }},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left behind, so that exactly one set-aside entry can be
    // expected below. remove_all is needed because the folder case leaves a directory.
    for (const auto& f : SetAsideFiles(folder.Path())) std::filesystem::remove_all(f);
    std::filesystem::remove_all(SavePath());
    c.damage(SavePath());
    // File permissions do not stop root from reading. The file would then be an intact save, not a
    // damaged one, so the case is skipped after removing it.
    if (std::string(c.what) == "unreadable" && ::access(SavePath().c_str(), R_OK) == 0) {
      std::filesystem::remove(SavePath());  // root reads anyway
      continue;
    }
    PlayALot();
    // Memory now differs from the backup in its money, 1 against 4321. The snapshot can match only
    // if the backup was really applied.
    assets->moneyData.SetMoney(1);
    engine::Log::Capture log;
    SaveData* restarted = CreateSaveOwner();
    EXPECT_EQ(Snapshot(), backedUp);
    EXPECT_EQ(SaveData::TakePlayerNotice(), SaveData::kNoticeRestored);
    EXPECT_EQ(SaveData::TakePlayerNotice(), "") << "the notice is shown once";
    EXPECT_TRUE(log.Contains("cannot be loaded"));
    const auto aside = SetAsideFiles(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_FALSE(engine::Files::Occupied(SavePath())) << "moved, not copied";

    // The save path is free at this point, so this writes the restored progress as a new file. The
    // owner created next has to load that file and arrive at the same values.
    restarted->Save();  // quitting
    EXPECT_EQ(SetAsideFiles(folder.Path()), aside) << "the damaged file is still there";
    CreateSaveOwner();
    EXPECT_EQ(Snapshot(), backedUp);
    std::filesystem::permissions(aside[0], std::filesystem::perms::owner_all);
    owner = restarted;
  }
}

TEST_F(SaveDataTest, without_a_good_backup_a_damaged_save_starts_fresh_and_says_so) {
  SaveData* owner = CreateSaveOwner();
  PlayALot();
  // The second save turns the first into backup 1, which is then overwritten with garbage. With no
  // other backup left and the save itself damaged, nothing remains to restore.
  owner->Save();
  owner->Save();
  std::ofstream(SavePath() + ".1", std::ios::binary) << "damaged too";
  std::filesystem::remove(SavePath() + ".2");
  WriteFile("damaged");
  PlayALot();
  CreateSaveOwner();
  ExpectFirstStartState();
  EXPECT_EQ(SaveData::TakePlayerNotice(), SaveData::kNoticeStartedFresh);
  EXPECT_EQ(SetAsideFiles(folder.Path()).size(), 1u);
  // Trying a bad backup must leave it where it was with its bytes unchanged; just the main save is
  // moved aside.
  EXPECT_EQ(*engine::Files::ReadAll(SavePath() + ".1"), "damaged too");
}

TEST_F(SaveDataTest, each_save_keeps_the_last_three_good_saves_beside_it) {
  SaveData* owner = CreateSaveOwner();
  std::vector<std::string> written;
  // Five saves with 1 to 5 coins. The main file ends with 5 coins, and backups 1, 2 and 3 hold 4,
  // 3 and 2, which are written[3], written[2] and written[1]. The save with 1 coin has dropped off
  // the end, and a fourth backup must not appear.
  for (int coins = 1; coins <= 5; ++coins) {
    assets->moneyData.SetMoney(coins);
    owner->Save();
    written.push_back(ReadFile());
  }
  EXPECT_EQ(*engine::Files::ReadAll(SavePath() + ".1"), written[3]);
  EXPECT_EQ(*engine::Files::ReadAll(SavePath() + ".2"), written[2]);
  EXPECT_EQ(*engine::Files::ReadAll(SavePath() + ".3"), written[1]);
  EXPECT_FALSE(engine::Files::Occupied(SavePath() + ".4"));
}

TEST_F(SaveDataTest, a_failed_or_interrupted_save_leaves_the_previous_save_loadable) {
  SaveData* owner = CreateSaveOwner();
  PlayALot();
  owner->Save();
  const std::string saved = Snapshot();

  // Interrupted after the temporary file was written, before it replaced the save.
  std::ofstream(SavePath() + ".tmp-1-2-3", std::ios::binary) << "half a stream";
  // Defaults go in first, so the snapshot below can match only through a real load. The leftover
  // temporary file must neither be read nor get in the way.
  owner->LoadDefault();
  owner->Load();
  EXPECT_EQ(Snapshot(), saved);

  // The save cannot be replaced (a folder stands in its way): the save fails, says so, nothing is lost.
  const std::string bytes = ReadFile();
  std::filesystem::rename(SavePath(), SavePath() + ".kept");
  // A file cannot be renamed over a directory, so the final step of the save fails while the
  // folder stays writable. The good save waits under another name and is moved back afterwards.
  std::filesystem::create_directories(SavePath() + "/inside");
  assets->moneyData.SetMoney(1);
  engine::Log::Capture log;
  owner->Save();
  EXPECT_TRUE(log.Contains("Could not replace"));
  std::filesystem::remove_all(SavePath());
  std::filesystem::rename(SavePath() + ".kept", SavePath());
  EXPECT_EQ(ReadFile(), bytes);
  // Memory still holds 1 coin from the failed save; loading must bring back the saved 4321.
  owner->Load();
  EXPECT_EQ(Snapshot(), saved);
}

TEST_F(SaveDataTest, a_file_without_a_record_class_leaves_that_asset_untouched) {
  WriteFile(StreamFromJson(R"({"records": [
      {"class": "Quorvane.Data.HomeSaveData", "homeTutorialFinished": true, "boughtImprovements": [false, true]}]})"));
  // Set before the owner wakes. The file has a home record but no money record, so 77 must
  // survive; falling back to defaults for absent records would make it 0.
  assets->moneyData.SetMoney(77);
  CreateSaveOwner();
  EXPECT_EQ(assets->moneyData.Money(), 77);
  EXPECT_TRUE(assets->homeData.homeTutorialFinished);
  EXPECT_TRUE(assets->homeData.improvements[1].bought);
}

TEST_F(SaveDataTest, saved_arrays_of_another_length_than_the_catalogue) {
  // A reference into the asset, used again after both loads, so the checks read the current
  // values.
  auto& achievements = assets->achievementData.achievements;
  ASSERT_GE(achievements.size(), 3u);
  // The file below carries two achievements, so this third one must keep its 9. That differs from
  // the upgrades, where entries past the saved end fall back to 0.
  achievements[2]->achievementVal = 9;
  // Shorter arrays: catalogue entries past the saved end take their first-start value. A longer
  // achievement array applies only its first entries; a shorter one keeps the remaining achievements.
  WriteFile(StreamFromJson(R"({"records": [
      {"class": "Quorvane.Data.UpgradeSaveData", "currentUpgradeLevel": [4]},
      {"class": "Quorvane.Data.Levels.LevelSaveData", "startedLevels": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]},
      {"class": "Quorvane.Data.CustomizationSaveData", "firstLaunch": false, "showTutorial": false,
       "boughtMagic": [false, true], "boughtSkins": [true, true], "boughtHats": [], "babyBoughtSkins": [false],
       "phenotype": {"eyes": 1, "head1": 2, "head2": 3, "head3": 4, "ears": 5, "bellyThin": 6, "bellyFat": 7,
                     "neckThick": 8, "neckThin": 9, "armsThick": 10, "armsThin": 11, "legsThick": 12,
                     "legsThin": 13, "tail": 14},
       "magicCurrentIndex": 1, "skinCurrentIndex": 57, "hatCurrentIndex": -1},
      {"class": "Quorvane.Data.AchievementSaveData", "achievementTutorFinished": true, "achieveSavings": [
        {"acquired": true, "value": 5, "completed": true}, {"acquired": false, "value": 6, "completed": false}]}]})"));
  CreateSaveOwner();
  EXPECT_EQ(assets->upgradeData[0].currentUpgradeLevel, 4);
  EXPECT_EQ(assets->upgradeData[4].currentUpgradeLevel, 0);
  EXPECT_EQ(assets->levelData[0].startedTimes, 1);
  const auto& c = assets->customizationData;
  EXPECT_TRUE(c.magic[1].bought);
  EXPECT_FALSE(c.magic[2].bought);
  EXPECT_TRUE(c.hats[0].bought);  // item 0 stays owned
  // The rule that item 0 stays owned does not reach baby skins: the saved false is kept here,
  // while hat 0 is owned even though its saved array is empty.
  EXPECT_FALSE(c.skins[0].babyBought);
  EXPECT_EQ(c.magicCurrentIndex, 1);
  EXPECT_EQ(c.skinCurrentIndex, 0);  // past the catalogue: wears item 0
  EXPECT_EQ(c.hatCurrentIndex, 0);
  EXPECT_EQ(c.phenotype.tail, 14);
  EXPECT_EQ(achievements[1]->achievementVal, 6);
  EXPECT_EQ(achievements[2]->achievementVal, 9);

  // A longer array than the catalogue (two entries more, whatever the catalogue's size).
  nlohmann::json longer = {{"class", "Quorvane.Data.AchievementSaveData"},
                           {"achievementTutorFinished", true},
                           {"achieveSavings", nlohmann::json::array()}};
  for (size_t i = 0; i < achievements.size() + 2; ++i)
    longer["achieveSavings"].push_back({{"acquired", true}, {"value", 1}, {"completed", true}});
  // The braces around longer make a one-element array, giving the text the same {"records": [...]}
  // shape as the literals above.
  const std::string longerText = nlohmann::json{{"records", {longer}}}.dump();
  WriteFile(StreamFromJson(longerText.c_str()));
  // Loads through the owner created earlier in this test, which the hub still refers to, so the
  // same owner has to cope with a file that changed under it.
  hub->saveData->Load();
  for (const auto& a : achievements) EXPECT_EQ(a->achievementVal, 1);
}

TEST_F(SaveDataTest, clear_data_deletes_the_file_and_preferences_and_restores_the_first_start) {
  SaveData* owner = CreateSaveOwner();
  PlayALot();
  owner->Save();
  // A stored preference must be present beforehand, or the HasKey check after ClearData would
  // prove nothing.
  engine::Preferences::Shared().SetInt("sndState", 0);
  owner->ClearData();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_FALSE(engine::Preferences::Shared().HasKey("sndState"));
  ExpectFirstStartState();
  // Clearing must not leave the owner unable to write: a later save creates the file again.
  owner->Save();
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

namespace {

// One saved character in the inspector's JSON form.
nlohmann::json Character(const std::string& name, int type, int level = 1, int xp = 0, int points = 0, int gender = 0,
                         int avatar = 0) {
  // One points argument fills the available points and the three spent kinds, so a single bad
  // number reaches four fields. The default level is 1, which needs no correction.
  return {{"LevelChanged", nullptr},
          {"XpChanged", nullptr},
          {"SkillPointsChanged", nullptr},
          {"name", name},
          {"skillPointsAvailable", points},
          {"skillLifePoints", points},
          {"skillEnergyPoints", points},
          {"skillAttackPoints", points},
          {"level", level},
          {"currentXp", xp},
          {"charType", type},
          {"gender", gender},
          {"avatarNum", avatar}};
}

std::string Characters(const std::vector<CharacterSkills*>& list) {
  std::string names;
  // Each entry is the name, a slash, the kind as a number and a space, where 0 is the player, 1 a
  // mate and 2 a baby. Expected strings therefore end in a space.
  for (const auto* c : list) names += c->Name() + "/" + std::to_string(static_cast<int>(c->charType)) + " ";
  return names;
}

}  // namespace

// Values no game writes, loaded into what play can reach, and said in one log line per load.
TEST_F(SaveDataTest, out_of_range_values_load_into_their_domain) {
  constexpr int kMax = INT32_MAX, kMin = INT32_MIN;
  const int maxLevel = CharacterSkills::kMaxLevel;
  ASSERT_GT(maxLevel, 100);
  struct Case {
    const char* what;
    nlohmann::json record;
    std::function<void()> check;
  };
  // Wraps characters in a complete skill record, so each case states just the members it is about.
  auto skills = [](std::vector<nlohmann::json> characters) {
    return nlohmann::json{{"class", "Quorvane.Skills.SkillSaveData"}, {"characters", characters}};
  };
  auto list = [&] {
    // The pointers are borrowed from the asset's list, so each check collects them again after its
    // own load instead of keeping them across cases.
    std::vector<CharacterSkills*> all;
    for (const auto& c : *assets->skillData.characters) all.push_back(c.get());
    return all;
  };
  // The checks run later, after the load of their case. In the ten-member case Ember moves to the
  // front and the rest keep their file order: Rook2 goes as a second mate, Odd as an unknown kind,
  // and Kit5 and Kit6 because four babies are already in. An empty list yields the default player.
  const std::vector<Case> cases = {
      {"negative skill points and experience, a level below 1, an unknown sex",
       skills({Character("Ember", 0, -5, -7, -100, 7)}),
       [&] {
         const CharacterSkills& p = *list()[0];
         EXPECT_EQ(p.Level(), 1);
         EXPECT_EQ(p.CurrentXp(), 0);
         EXPECT_EQ(p.SkillPointsAvailable(), 0);
         EXPECT_EQ(p.LifeSkillPoints(), 0);
         EXPECT_EQ(p.gender, SkillData::Gender::Male);
       }},
      {"a level past the table's reach and experience at the top", skills({Character("Ember", 0, 1000000, kMax, kMax)}),
       [&] {
         CharacterSkills& p = *list()[0];
         EXPECT_EQ(p.Level(), maxLevel);
         EXPECT_GT(p.NeedXpForLevelUp(), 0);
         // Experience is capped at the need of the current level plus the last table entry, not at
         // that need alone. The first AddXp may therefore settle one level, but what remains must
         // be too little for the second to add another.
         EXPECT_EQ(p.CurrentXp(), p.NeedXpForLevelUp() + SkillData::LevelXpTable.back());
         EXPECT_EQ(p.AttackSkillPoints(), maxLevel);
         p.AddXp(1);  // one gain, one level, not a level for every gain from here on
         const int32_t after = p.Level();
         p.AddXp(1);
         EXPECT_EQ(p.Level(), after);
       }},
      {"no player record: the first becomes the player", skills({Character("Ember", 1, 9), Character("Kit", 2)}),
       [&] {
         EXPECT_EQ(Characters(list()), "Ember/0 Kit/2 ");
         EXPECT_EQ(assets->skillData.GetPlayerStats()->Level(), 9);
       }},
      {"the player not first, two mates, six babies, an unknown kind",
       skills({Character("Kit1", 2), Character("Rook", 1), Character("Ember", 0), Character("Kit2", 2),
               Character("Odd", 9), Character("Rook2", 1), Character("Kit3", 2), Character("Kit4", 2),
               Character("Kit5", 2), Character("Kit6", 2)}),
       [&] { EXPECT_EQ(Characters(list()), "Ember/0 Kit1/2 Rook/1 Kit2/2 Kit3/2 Kit4/2 "); }},
      {"an empty list", skills({}), [&] { EXPECT_EQ(Characters(list()), "Player/0 "); }},
      {"a skin past the catalogue", skills({Character("Ember", 0), Character("Rook", 1, 1, 0, 0, 0, 5000)}),
       [&] { EXPECT_EQ(list()[1]->avatarNum, 0); }},
      {"upgrade levels past the catalogue's maximum and below 0",
       {{"class", "Quorvane.Data.UpgradeSaveData"}, {"currentUpgradeLevel", {kMax, -3, kMin}}},
       [&] {
         const auto& u = assets->upgradeData;
         // Three values meet two limits: the largest int drops to this upgrade's own maximum,
         // while -3 and the smallest int rise to 0. Price must still be positive at the capped
         // level.
         EXPECT_EQ(u[0].currentUpgradeLevel, u[0].maxUpgradeLevel);
         EXPECT_EQ(u[1].currentUpgradeLevel, 0);
         EXPECT_EQ(u[2].currentUpgradeLevel, 0);
         EXPECT_GT(u[0].Price(), 0);
       }},
      {"coins and food at the ends of 32 bits",
       {{"class", "Quorvane.Data.MoneySaveData"}, {"gold", kMax}, {"food", kMin}},
       [&] {
         EXPECT_EQ(assets->moneyData.Money(), MoneyData::kMaxAmount);
         EXPECT_EQ(assets->moneyData.Food(), 0);
       }},
      {"counters of quests and achievements at the top",
       {{"class", "Quorvane.Data.Levels.LevelSaveData"}, {"startedLevels", {kMax, -1}}},
       [&] {
         // An upper bound, not an exact value: a billion is less than half of the 32-bit maximum,
         // so the counter can keep growing without overflow.
         EXPECT_LE(assets->levelData[0].startedTimes, 1'000'000'000);
         EXPECT_EQ(assets->levelData[1].startedTimes, 0);
       }},
  };
  SaveData* owner = CreateSaveOwner();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A record missing from a file leaves its asset alone, so without this reset values from the
    // previous case would carry over into this one.
    owner->LoadDefault();
    const std::string text = nlohmann::json{{"records", {c.record}}}.dump();
    WriteFile(StreamFromJson(text.c_str()));
    engine::Log::Capture log;
    owner->Load();
    c.check();
    // One line per load, however many values were corrected; the first case alone changes level,
    // experience, points and gender.
    EXPECT_EQ(log.Count("Save values brought into range"), 1u) << "said once";
  }
}

// A save with a hundred thousand family members (no game writes one) loads as the player, one mate and
// four babies, in one pass; bench/SaveBench.cpp times it.
TEST_F(SaveDataTest, a_save_with_a_hundred_thousand_family_members_loads_as_a_family_of_six) {
  SaveData* owner = CreateSaveOwner();
  auto many = std::make_unique<SkillData::CharacterList>();
  many->items().push_back(std::make_unique<CharacterSkills>(0, "Ember", 0, 0, 0, 0, 3, 0, SkillData::CharType::Player,
                                                            SkillData::Gender::Female));
  // Even numbers are mates and odd ones babies. m0 takes the single place for a mate, m1, m3, m5
  // and m7 the four for babies, and later members are dropped, which gives the expected string.
  for (int i = 0; i < 100000; ++i)
    many->items().push_back(std::make_unique<CharacterSkills>(
        "m" + std::to_string(i), i % 2 ? SkillData::CharType::Baby : SkillData::CharType::Consort,
        SkillData::Gender::Male));
  assets->skillData.characters = std::move(many);
  owner->Save();
  // Replaces the huge list in memory, so the six members checked below must come from the file.
  owner->LoadDefault();
  owner->Load();
  std::vector<CharacterSkills*> loaded;
  for (const auto& c : *assets->skillData.characters) loaded.push_back(c.get());
  EXPECT_EQ(Characters(loaded), "Ember/0 m0/1 m1/2 m3/2 m5/2 m7/2 ");
}
