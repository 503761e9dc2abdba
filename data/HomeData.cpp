/*
 * Fills the home improvement catalogue from content and sums the bonuses of what was bought. A
 * load replaces the whole list and keeps the content's order.
 */
#include "data/HomeData.h"

#include <array>

#include "data/ContentFile.h"

namespace Quorvane::Data::Home {
namespace {

// The index in kNames becomes the enum value: "Swim" at index 2 gives Swim = 2. The names must
// therefore stay in the order of ImprovementType.
HomeData::ImprovementType ParseType(const Data::ContentNode& n) {
  static constexpr std::array<const char*, 5> kNames = {"Speed", "Attack", "Swim", "Energy", "Life"};
  const std::string text = n.String("type");
  for (size_t i = 0; i < kNames.size(); ++i)
    if (text == kNames[i]) return static_cast<HomeData::ImprovementType>(i);
  throw Data::ContentError(n.File() + ": key '" + n.Path() + ".type' names no improvement type: " + text);
}

}  // namespace

void HomeData::LoadContent(const Data::ContentNode& content) {
  homeTutorialFinished = content.Bool("homeTutorialFinished");
  improvements.clear();
  for (const auto& n : content.Array("improvements")) {
    Improvement i;
    i.name = n.String("name");
    i.type = ParseType(n);
    i.improveValue = n.Int("improveValue");
    i.bought = n.Bool("bought");
    i.price = n.Int("price");
    improvements.push_back(std::move(i));
  }
}

// Two bought entries of 5 and 10 beside an unbought 20 give 15; no match gives 0.
int32_t HomeData::GetAllValueBonusesOfImprovement(ImprovementType type) const {
  int32_t sum = 0;
  for (const auto& i : improvements)
    if (i.bought && i.type == type) sum += i.improveValue;
  return sum;
}

}  // namespace Quorvane::Data::Home
