/*
 * Declares the records that carry the game's lasting state between live data and the save. Each
 * names its members once in Fields, and the visitor passed in decides whether they are written or
 * read. Storing means Save and then Fields with a writing visitor; restoring means Fields with a
 * reading visitor and then Load. LoadDefault needs neither, since it sets live data directly.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CustomizationData.h"
#include "data/ISavable.h"

namespace Quorvane::Menu::Upgrades {
// The live data classes are only returned by reference here, so declarations suffice.
// CustomizationData needs its full header because a record holds its Phenotype by value.
class UpgradeData;
}
namespace Quorvane::Data::Levels {
class LevelData;
}
namespace Quorvane::Data::Home {
class HomeData;
}
namespace Quorvane::Data::Achievement {
class AchievementData;
}

// The saved records of the save file (the skill record lives with the skills). Each lists its fields in
// the order the file holds them. Saved arrays shorter than today's catalogue (a save from before content
// was added) give the entries past their end the first-start value; longer ones have their tail ignored.
namespace Quorvane::Data {

class MoneyData;

class UpgradeSaveData final : public ISavable {
 public:
  // This text identifies the record in the save and in JSON, so changing it would cut the class
  // off from existing saves.
  static constexpr std::string_view kClassName = "Quorvane.Data.UpgradeSaveData";
  std::string_view ClassName() const override { return kClassName; }
  // The quoted name is the stored key and is independent of the C++ member's name: the member can
  // be renamed freely, the string cannot.
  void Fields(SaveFields& f) override { f.Int32Array("currentUpgradeLevel", currentUpgradeLevel); }
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  // Const because the record itself stays unchanged, yet the reference is mutable, which Load and
  // LoadDefault rely on.
  Menu::Upgrades::UpgradeData& Data() const;

 private:
  // One level per upgrade, in the order of the live elements.
  std::vector<int32_t> currentUpgradeLevel;
};

class CustomizationSaveData final : public ISavable {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Data.CustomizationSaveData";
  std::string_view ClassName() const override { return kClassName; }
  void Fields(SaveFields& f) override;
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  Menu::Customization::CustomizationData& Data() const;

 private:
  // These initial values are placeholders until Save or a reading visitor fills them, not the
  // first-start state: LoadDefault sets both live flags to true.
  bool firstLaunch = false;
  bool showTutorial = false;
  std::vector<bool> boughtMagic;
  std::vector<bool> boughtSkins;
  std::vector<bool> boughtHats;
  // Runs parallel to boughtSkins: index i in both refers to the same skin.
  std::vector<bool> babyBoughtSkins;
  Menu::Customization::CustomizationData::Phenotype phenotype;
  int32_t magicCurrentIndex = 0;
  int32_t skinCurrentIndex = 0;
  int32_t hatCurrentIndex = 0;
};

class MoneySaveData final : public ISavable {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Data.MoneySaveData";
  std::string_view ClassName() const override { return kClassName; }
  void Fields(SaveFields& f) override {
    f.Int32("gold", gold);
    f.Int32("food", food);
  }
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  MoneyData& Data() const;

 private:
  int32_t gold = 0;
  int32_t food = 0;
};

class HomeSaveData final : public ISavable {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Data.HomeSaveData";
  std::string_view ClassName() const override { return kClassName; }
  void Fields(SaveFields& f) override {
    f.Bool("homeTutorialFinished", homeTutorialFinished);
    f.BoolArray("boughtImprovements", boughtImprovements);
  }
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  Home::HomeData& Data() const;

 private:
  bool homeTutorialFinished = false;
  std::vector<bool> boughtImprovements;
};

class AchievementSaveData final : public ISavable {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Data.AchievementSaveData";

  class AchieveSave final : public SavedObject {
   public:
    // The plus sign is how .NET writes the name of a nested class, so it must stay as it is.
    static constexpr std::string_view kClassName = "Quorvane.Data.AchievementSaveData+AchieveSave";
    // Lets a list be sized first and its elements filled afterwards through Fields, as the JSON
    // reader does.
    AchieveSave() = default;
    AchieveSave(bool acquired, int32_t value, bool completed)
        : acquired(acquired), value(value), completed(completed) {}
    std::string_view ClassName() const override { return kClassName; }
    void Fields(SaveFields& f) override {
      f.Bool("acquired", acquired);
      f.Int32("value", value);
      f.Bool("completed", completed);
    }
    // Public because the enclosing record's Load reads them directly, and an enclosing class has
    // no special access to a nested one's private members.
    bool acquired = false;
    int32_t value = 0;
    bool completed = false;
  };

  std::string_view ClassName() const override { return kClassName; }
  void Fields(SaveFields& f) override;
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  Achievement::AchievementData& Data() const;

 private:
  bool achievementTutorFinished = false;
  // Matched to the live achievements by position; no name or id is stored with an entry.
  std::vector<AchieveSave> achieveSavings;
};

}  // namespace Quorvane::Data

namespace Quorvane::Data::Levels {

class LevelSaveData final : public ISavable {
 public:
  static constexpr std::string_view kClassName = "Quorvane.Data.Levels.LevelSaveData";
  std::string_view ClassName() const override { return kClassName; }
  void Fields(SaveFields& f) override { f.Int32Array("startedLevels", startedLevels); }
  void Save() override;
  void Load() override;
  void LoadDefault() override;
  LevelData& Data() const;

 private:
  // Start counts, one per quest in the order of the live levels.
  std::vector<int32_t> startedLevels;
};

}  // namespace Quorvane::Data::Levels
