/*
 * Moves state between the game's live data objects, reached through GameData, and the plain
 * members of the save records. Save copies live data into the record, Load copies the record into
 * live data, and LoadDefault writes first-start values straight into live data, leaving the
 * record's members alone. On the way in, levels, counters, amounts and worn indices are brought
 * into range, and each change is noted through SaveData. Catalogue entries are matched to saved
 * values purely by position.
 */
#include "data/SaveRecords.h"

#include <algorithm>
#include <string>

#include "data/AchievementData.h"
#include "data/GameData.h"
#include "data/HomeData.h"
#include "data/LevelData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "data/UpgradeData.h"

namespace Quorvane::Data {
namespace {

// Neither this nor the Data() methods test for null, so GameData and the data objects it points to
// must exist before a record's Save, Load or LoadDefault runs.
GameData& Hub() { return *GameData::Instance(); }

// Reads a saved array that may be shorter than the catalogue: with {5, 3}, index 1 gives 3 and
// index 2 gives pastTheEnd. It returns by value because std::vector<bool> holds packed bits, not
// bool objects to refer to.
template <class T>
T At(const std::vector<T>& saved, size_t i, T pastTheEnd) {
  return i < saved.size() ? saved[i] : pastTheEnd;
}

// The first-start ownership of a catalogue: item 0 owned, the rest not.
template <class Items>
void OwnFirstOnly(Items& items) {
  for (size_t i = 0; i < items.size(); ++i) items[i].bought = i == 0;
}

// A flag's position is its only link to an item, so inserting or reordering catalogue items would
// hand the flags of existing saves to other items; new ones belong at the end.
template <class Items>
std::vector<bool> BoughtFlags(const Items& items) {
  std::vector<bool> flags;
  for (const auto& item : items) flags.push_back(item.bought);
  return flags;
}

// The fallback repeats the first-start rule: an empty array leaves item 0 owned and the rest not,
// while {true, true} on four items gives owned, owned, not, not. A saved false for item 0 is kept.
template <class Items>
void ApplyBought(Items& items, const std::vector<bool>& saved) {
  for (size_t i = 0; i < items.size(); ++i) items[i].bought = At(saved, i, i == 0);
}

// Counters that only ever grow by small steps in play (quest starts, achievement progress) stop here,
// far from where adding to them could overflow.
constexpr int32_t kMaxCount = 1'000'000'000;

// The saved value brought into [low, high]; a change is noted for the load's one log line.
int32_t InDomain(int32_t saved, int32_t low, int32_t high, const std::string& what) {
  // std::clamp requires low <= high, which callers must ensure. A saved -5 for "coins" becomes 0
  // and is noted as "coins -5 -> 0".
  const int32_t value = std::clamp(saved, low, high);
  if (value != saved) SaveData::NoteRepair(what + " " + std::to_string(saved) + " -> " + std::to_string(value));
  return value;
}

// A worn index that points past its catalogue would break every screen that dresses the animal; such a
// save (hand-edited or from a longer catalogue) wears item 0 instead.
int32_t WornIndex(int32_t saved, size_t catalogueSize, const char* what) {
  // With five items, 4 is kept and 5 becomes 0. The sign is tested before the cast because a
  // negative value would turn into a huge size_t. For an empty catalogue the result is still 0,
  // which is then not a valid index.
  if (saved >= 0 && static_cast<size_t>(saved) < catalogueSize) return saved;
  SaveData::NoteRepair(std::string(what) + " " + std::to_string(saved) + " -> 0");
  return 0;
}

}  // namespace

// ---- upgrades

Menu::Upgrades::UpgradeData& UpgradeSaveData::Data() const { return *Hub().upgradeData; }

void UpgradeSaveData::Save() {
  // A record can be saved more than once, so the old levels go before the new ones are appended.
  currentUpgradeLevel.clear();
  for (const auto& e : Data().elements) currentUpgradeLevel.push_back(e.currentUpgradeLevel);
}

void UpgradeSaveData::Load() {
  auto& elements = Data().elements;
  // Missing levels load as 0, and a saved 9 for an upgrade whose maximum is 5 becomes 5. The
  // std::max keeps the upper bound from falling below the lower one, where std::clamp is
  // undefined.
  for (size_t i = 0; i < elements.size(); ++i)
    elements[i].currentUpgradeLevel =
        InDomain(At(currentUpgradeLevel, i, 0), 0, std::max(elements[i].maxUpgradeLevel, 0),
                 "upgrade level of " + elements[i].name);
}

void UpgradeSaveData::LoadDefault() {
  for (auto& e : Data().elements) e.currentUpgradeLevel = 0;
}

// ---- customization

Menu::Customization::CustomizationData& CustomizationSaveData::Data() const { return *Hub().customiztionData; }

void CustomizationSaveData::Fields(SaveFields& f) {
  f.Bool("firstLaunch", firstLaunch);
  f.Bool("showTutorial", showTutorial);
  f.BoolArray("boughtMagic", boughtMagic);
  f.BoolArray("boughtSkins", boughtSkins);
  f.BoolArray("boughtHats", boughtHats);
  f.BoolArray("babyBoughtSkins", babyBoughtSkins);
  f.Object("phenotype", phenotype);
  f.Int32("magicCurrentIndex", magicCurrentIndex);
  f.Int32("skinCurrentIndex", skinCurrentIndex);
  f.Int32("hatCurrentIndex", hatCurrentIndex);
}

void CustomizationSaveData::Save() {
  auto& d = Data();
  firstLaunch = d.firstLaunch;
  showTutorial = d.showTutorial;
  boughtMagic = BoughtFlags(d.magic);
  boughtSkins = BoughtFlags(d.skins);
  boughtHats = BoughtFlags(d.hats);
  babyBoughtSkins.clear();
  // BoughtFlags reads only the bought member; babyBought is a second, independent flag on the same
  // skin and needs its own loop.
  for (const auto& s : d.skins) babyBoughtSkins.push_back(s.babyBought);
  magicCurrentIndex = d.magicCurrentIndex;
  skinCurrentIndex = d.skinCurrentIndex;
  hatCurrentIndex = d.hatCurrentIndex;
  phenotype = Menu::Customization::CustomizationData::Phenotype(d.phenotype);
}

void CustomizationSaveData::Load() {
  auto& d = Data();
  d.firstLaunch = firstLaunch;
  d.showTutorial = showTutorial;
  ApplyBought(d.magic, boughtMagic);
  for (size_t i = 0; i < d.skins.size(); ++i) d.skins[i].babyBought = At(babyBoughtSkins, i, i == 0);
  ApplyBought(d.skins, boughtSkins);
  ApplyBought(d.hats, boughtHats);
  // Checked against the live catalogue's size, not the length of the saved flags: index 4 passes
  // with five skins even if the save lists three.
  d.skinCurrentIndex = WornIndex(skinCurrentIndex, d.skins.size(), "worn skin");
  d.hatCurrentIndex = WornIndex(hatCurrentIndex, d.hats.size(), "worn hat");
  d.magicCurrentIndex = WornIndex(magicCurrentIndex, d.magic.size(), "worn magic sign");
  d.phenotype.SetValues(phenotype);
}

void CustomizationSaveData::LoadDefault() {
  auto& d = Data();
  d.firstLaunch = true;
  d.showTutorial = true;
  OwnFirstOnly(d.magic);
  OwnFirstOnly(d.skins);
  OwnFirstOnly(d.hats);
  for (size_t i = 0; i < d.skins.size(); ++i) d.skins[i].babyBought = i == 0;
  // Zeros are assigned too, because the live phenotype may already hold other values.
  auto& p = d.phenotype;
  p.eyes = 30, p.head1 = 100, p.head2 = 0, p.head3 = 0, p.ears = 100, p.bellyThin = 0, p.bellyFat = 69;
  p.neckThick = 60, p.neckThin = 0, p.armsThick = 87, p.armsThin = 0, p.legsThick = 100, p.legsThin = 0, p.tail = 0;
  d.skinCurrentIndex = 0;
  d.hatCurrentIndex = 0;
  d.magicCurrentIndex = 0;
}

// ---- money

MoneyData& MoneySaveData::Data() const { return *Hub().moneyData; }

void MoneySaveData::Save() {
  gold = Data().Money();
  food = Data().Food();
}

void MoneySaveData::Load() {
  // Clamped before the setter sees it, so a negative or oversized amount from the file never
  // reaches the live data.
  Data().SetMoney(InDomain(gold, 0, MoneyData::kMaxAmount, "coins"));
  Data().SetFood(InDomain(food, 0, MoneyData::kMaxAmount, "food"));
}

void MoneySaveData::LoadDefault() {
  Data().SetMoney(0);
  Data().SetFood(0);
}

// ---- home

Home::HomeData& HomeSaveData::Data() const { return *Hub().homeData; }

void HomeSaveData::Save() {
  homeTutorialFinished = Data().homeTutorialFinished;
  boughtImprovements = BoughtFlags(Data().improvements);
}

void HomeSaveData::Load() {
  auto& d = Data();
  d.homeTutorialFinished = homeTutorialFinished;
  // Unlike the customization catalogues, item 0 gets no special treatment: an improvement the save
  // doesn't list is not owned, as in LoadDefault.
  for (size_t i = 0; i < d.improvements.size(); ++i) d.improvements[i].bought = At(boughtImprovements, i, false);
}

void HomeSaveData::LoadDefault() {
  Data().homeTutorialFinished = false;
  for (auto& i : Data().improvements) i.bought = false;
}

// ---- achievements

Achievement::AchievementData& AchievementSaveData::Data() const { return *Hub().achievementData; }

void AchievementSaveData::Fields(SaveFields& f) {
  f.Bool("achievementTutorFinished", achievementTutorFinished);
  // Presents the vector as a SavedSequence for this one call; the adapter is gone on return, so a
  // visitor must not keep a reference to it.
  SavedValues<AchieveSave> savings(achieveSavings);
  f.ObjectArray("achieveSavings", savings);
}

void AchievementSaveData::Save() {
  achievementTutorFinished = Data().achievementTutorialFinished;
  achieveSavings.clear();
  // The arguments follow the constructor's order, acquired, value, completed; swapping the two
  // flags would still compile.
  for (const auto& a : Data().achievements) achieveSavings.emplace_back(a->acquired, a->achievementVal, a->completed);
}

void AchievementSaveData::Load() {
  auto& d = Data();
  d.achievementTutorialFinished = achievementTutorFinished;
  for (size_t i = 0; i < achieveSavings.size() && i < d.achievements.size(); ++i) {
    auto& a = *d.achievements[i];
    // Only the progress number has a range to enforce; the two flags are taken as saved.
    a.achievementVal = InDomain(achieveSavings[i].value, 0, kMaxCount, "progress of achievement " + std::to_string(i));
    a.acquired = achieveSavings[i].acquired;
    a.completed = achieveSavings[i].completed;
  }
}

void AchievementSaveData::LoadDefault() {
  auto& d = Data();
  d.achievementTutorialFinished = false;
  for (auto& a : d.achievements) {
    a->achievementVal = 0;
    a->acquired = false;
    a->completed = false;
  }
}

}  // namespace Quorvane::Data

namespace Quorvane::Data::Levels {

LevelData& LevelSaveData::Data() const { return *GameData::Instance()->levelData; }

void LevelSaveData::Save() {
  startedLevels.clear();
  for (const auto& l : Data().levels) startedLevels.push_back(l->startedTimes);
}

void LevelSaveData::Load() {
  auto& levels = Data().levels;
  // With {2} saved and three quests, the counts become 2, 0 and 0. InDomain and kMaxCount are
  // visible here because this namespace is nested in Quorvane::Data.
  for (size_t i = 0; i < levels.size(); ++i)
    levels[i]->startedTimes = InDomain(i < startedLevels.size() ? startedLevels[i] : 0, 0, kMaxCount,
                                       "times quest " + std::to_string(i) + " was started");
}

void LevelSaveData::LoadDefault() {
  for (auto& l : Data().levels) l->startedTimes = 0;
}

}  // namespace Quorvane::Data::Levels
