#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveFields.h"

namespace Quorvane::Data {
class ContentNode;
}

namespace Quorvane::Menu::Customization {

class CustomizationItem {
 public:
  bool bought = false;
  int32_t price = 0;
  std::string name;  // localization key of the item's name, shown in the wardrobe
};

// A hat or a magic sign. Empty art names stand for wearing nothing.
class Dress : public CustomizationItem {
 public:
  std::string material;
  std::string obj;
};

// A coat.
class Skin : public CustomizationItem {
 public:
  bool babyBought = false;
  std::string playerSkin;  // coat texture, by art name
  std::string skinSprite;  // picture for the family menus
};

// The customization catalogue and the player's current choices.
class CustomizationData {
 public:
  // The body shape: fourteen blend-shape weights. Saved as its own object inside the customization record.
  class Phenotype final : public Data::SavedObject {
   public:
    static constexpr std::string_view kClassName = "Quorvane.Menu.Customization.CustomizationData+Phenotype";

    Phenotype() = default;
    Phenotype(const Phenotype&) = default;
    Phenotype& operator=(const Phenotype&) = default;
    void SetValues(const Phenotype& other) { *this = other; }
    bool operator==(const Phenotype& o) const { return Values() == o.Values(); }
    std::array<int32_t, 14> Values() const {
      return {eyes,      head1,    head2,     head3,    ears,      bellyThin, bellyFat,
              neckThick, neckThin, armsThick, armsThin, legsThick, legsThin,  tail};
    }

    std::string_view ClassName() const override { return kClassName; }
    void Fields(Data::SaveFields& f) override;

    int32_t eyes = 0, head1 = 0, head2 = 0, head3 = 0, ears = 0, bellyThin = 0, bellyFat = 0, neckThick = 0,
            neckThin = 0, armsThick = 0, armsThin = 0, legsThick = 0, legsThin = 0, tail = 0;
  };

  void LoadContent(const Data::ContentNode& content);

  bool firstLaunch = true;
  bool showTutorial = true;
  std::vector<Skin> skins;
  std::vector<Dress> magic;
  std::vector<Dress> hats;
  int32_t skinCurrentIndex = 0;
  int32_t hatCurrentIndex = 0;
  int32_t magicCurrentIndex = 0;
  Phenotype phenotype;
};

}  // namespace Quorvane::Menu::Customization
