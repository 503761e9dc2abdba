/*
 * Fills the customization catalogue from content and lists the body-shape weights for the save.
 * LoadContent replaces the coats, signs and hats, then sets the flags, the current choices and the
 * body shape; signs and hats share one loader. A missing or mistyped required key throws and ends
 * the load there, with the fields read so far already changed.
 */
#include "data/CustomizationData.h"

#include "data/ContentFile.h"

namespace Quorvane::Menu::Customization {
namespace {

Dress LoadDress(const Data::ContentNode& n) {
  Dress d;
  d.bought = n.Bool("bought");
  d.price = n.Int("price");
  // Name and art may be left out, as for the item that stands for wearing nothing; bought and
  // price may not.
  d.name = n.OptionalString("name");
  d.material = n.OptionalString("material");
  d.obj = n.OptionalString("obj");
  return d;
}

std::vector<Dress> LoadDresses(const Data::ContentNode& content, std::string_view key) {
  std::vector<Dress> items;
  for (const auto& n : content.Array(key)) items.push_back(LoadDress(n));
  if (items.empty())
    throw Data::ContentError(content.File() + ": key '" + std::string(key) + "' needs at least one item");
  return items;
}

}  // namespace

// A new weight belongs here, in LoadContent and in Values, which equality compares; left out of
// Values, a difference in it would go unnoticed.
void CustomizationData::Phenotype::Fields(Data::SaveFields& f) {
  f.Int32("eyes", eyes);
  f.Int32("head1", head1);
  f.Int32("head2", head2);
  f.Int32("head3", head3);
  f.Int32("ears", ears);
  f.Int32("bellyThin", bellyThin);
  f.Int32("bellyFat", bellyFat);
  f.Int32("neckThick", neckThick);
  f.Int32("neckThin", neckThin);
  f.Int32("armsThick", armsThick);
  f.Int32("armsThin", armsThin);
  f.Int32("legsThick", legsThick);
  f.Int32("legsThin", legsThin);
  f.Int32("tail", tail);
}

void CustomizationData::LoadContent(const Data::ContentNode& content) {
  skins.clear();
  for (const auto& n : content.Array("skins")) {
    Skin s;
    s.bought = n.Bool("bought");
    s.price = n.Int("price");
    s.name = n.OptionalString("name");
    s.babyBought = n.Bool("babyBought");
    // A coat has to give both art keys, unlike a hat or sign, whose art is optional.
    s.playerSkin = n.String("playerSkin");
    s.skinSprite = n.String("skinSprite");
    skins.push_back(std::move(s));
  }
  // Every catalogue needs its item 0: it is what a new game owns and wears.
  if (skins.empty()) throw Data::ContentError(content.File() + ": key 'skins' needs at least one item");
  // Assigned only once the whole list has loaded, so a bad entry leaves the previous signs in
  // place.
  magic = LoadDresses(content, "magic");
  hats = LoadDresses(content, "hats");
  firstLaunch = content.Bool("firstLaunch");
  showTutorial = content.Bool("showTutorial");
  skinCurrentIndex = content.Int("skinCurrentIndex");
  hatCurrentIndex = content.Int("hatCurrentIndex");
  magicCurrentIndex = content.Int("magicCurrentIndex");
  // The child carries its path, so a missing weight is reported as 'phenotype.eyes'.
  const auto p = content.Child("phenotype");
  phenotype.eyes = p.Int("eyes");
  phenotype.head1 = p.Int("head1");
  phenotype.head2 = p.Int("head2");
  phenotype.head3 = p.Int("head3");
  phenotype.ears = p.Int("ears");
  phenotype.bellyThin = p.Int("bellyThin");
  phenotype.bellyFat = p.Int("bellyFat");
  phenotype.neckThick = p.Int("neckThick");
  phenotype.neckThin = p.Int("neckThin");
  phenotype.armsThick = p.Int("armsThick");
  phenotype.armsThin = p.Int("armsThin");
  phenotype.legsThick = p.Int("legsThick");
  phenotype.legsThin = p.Int("legsThin");
  phenotype.tail = p.Int("tail");
}

}  // namespace Quorvane::Menu::Customization
