#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvane::Data {
class ContentNode;
}

namespace Quorvane::Data::Home {

// The home improvement catalogue with the bought flags. Its order is the save file's order.
class HomeData {
 public:
  // The value's name is also the localization key of the kind's text.
  enum class ImprovementType : int32_t { Speed = 0, Attack = 1, Swim = 2, Energy = 3, Life = 4 };

  class Improvement {
   public:
    std::string name;  // localization key; ties the entry to its spot in the home
    ImprovementType type = ImprovementType::Speed;
    int32_t improveValue = 0;
    bool bought = false;
    int32_t price = 0;
  };

  void LoadContent(const Data::ContentNode& content);

  // The sum of improveValue over every bought improvement of this type.
  int32_t GetAllValueBonusesOfImprovement(ImprovementType type) const;

  bool homeTutorialFinished = false;
  std::vector<Improvement> improvements;
};

}  // namespace Quorvane::Data::Home
