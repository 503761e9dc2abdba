/*
 * Paints the icons of the upgrade and achievement screens in code and stores them in the texture
 * library by name. Each symbol is a function that says whether a point is covered, and a table
 * joins an icon name to a ground colour, a symbol colour and one of these functions.
 * RegisterProgressionIcons paints the table first and then the names the catalogues ask for, both
 * through Register, which skips names the library already holds.
 */
#include "progression/scenes/ProgressionIcons.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "content/art/UiIcons.h"
#include "data/AchievementData.h"
#include "data/GameData.h"
#include "data/UpgradeData.h"
#include "engine/render/TextureLibrary.h"

namespace Quorvane::Progression {
namespace {

using engine::Color;

// A symbol as a coverage test over the unit square (x, y in -1..1, y up).
using Shape = Art::IconShape;

bool Disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Two discs make the lobes and a triangle with its tip at y = -0.65 the rest. At y = 0.2 the
// triangle is 0.595 wide to each side, which nearly meets the lobes' outer edge at 0.6.
const Shape kHeart = [](float x, float y) {
  return Disc(x, y, -0.28f, 0.15f, 0.32f) || Disc(x, y, 0.28f, 0.15f, 0.32f) ||
         (y < 0.2f && y > -0.65f && std::abs(x) < (y + 0.65f) * 0.7f);
};
const Shape kFang = [](float x, float y) { return y < 0.55f && y > -0.6f && std::abs(x) < (y + 0.6f) * 0.35f; };
const Shape kChevrons = [](float x, float y) {
  for (float shift : {-0.35f, 0.15f})
    if (std::abs(std::abs(y) * 0.8f - (x - shift)) < 0.12f && std::abs(y) < 0.55f) return true;
  return false;
};
const Shape kPaw = [](float x, float y) {
  return Disc(x, y, 0, -0.25f, 0.3f) || Disc(x, y, -0.42f, 0.15f, 0.14f) || Disc(x, y, -0.15f, 0.38f, 0.14f) ||
         Disc(x, y, 0.15f, 0.38f, 0.14f) || Disc(x, y, 0.42f, 0.15f, 0.14f);
};
const Shape kCoin = [](float x, float y) {
  return (Disc(x, y, 0, 0, 0.55f) && !Disc(x, y, 0, 0, 0.38f)) || Disc(x, y, 0, 0, 0.2f);
};
const Shape kBerry = [](float x, float y) {
  return Disc(x, y, -0.22f, -0.15f, 0.26f) || Disc(x, y, 0.22f, -0.15f, 0.26f) || Disc(x, y, 0, 0.22f, 0.26f);
};
// The absolute cosine repeats every 72 degrees, which gives five spikes and no seam where the
// angle jumps from pi to -pi. The radius runs from 0.3 between spikes to 0.62 at their tips, and
// the cube makes the tips narrower.
const Shape kStar = [](float x, float y) {
  const float a = std::atan2(y, x), r = std::sqrt(x * x + y * y);
  const float spike = 0.3f + 0.32f * std::pow(std::abs(std::cos(2.5f * a + 1.5708f)), 3.f);
  return r < spike;
};
// The walls, with a door cut out, end where the roof begins at y = 0.05. The roof is 0.605 wide to
// each side there against 0.42 for the walls, so it overhangs them.
const Shape kHouse = [](float x, float y) {
  return (std::abs(x) < 0.42f && y < 0.05f && y > -0.55f && !(std::abs(x) < 0.12f && y < -0.2f)) ||
         (y >= 0.05f && y < 0.6f && std::abs(x) < (0.6f - y) * 1.1f);
};
const Shape kHat = [](float x, float y) {
  return (std::abs(x) < 0.6f && y > -0.35f && y < -0.2f) || (std::abs(x) < 0.3f && y >= -0.2f && y < 0.4f);
};
// x + y can be as low as -2, and fmod keeps the sign of a negative value, which would always pass
// the test. Adding 4, ten whole periods of 0.4, keeps it positive without shifting the stripes.
const Shape kStripes = [](float x, float y) { return Disc(x, y, 0, 0, 0.55f) && std::fmod(x + y + 4.f, 0.4f) < 0.2f; };
const Shape kBaby = [](float x, float y) { return Disc(x, y, 0, 0.15f, 0.3f) || Disc(x, y, 0, -0.35f, 0.2f); };
const Shape kPair = [](float x, float y) { return Disc(x, y, -0.25f, 0, 0.3f) || Disc(x, y, 0.3f, -0.1f, 0.22f); };
const Shape kCross = [](float x, float y) {
  return (std::abs(x - y) < 0.16f || std::abs(x + y) < 0.16f) && std::abs(x) < 0.5f && std::abs(y) < 0.5f;
};
const Shape kNone = [](float, float) { return false; };

// `shape` must not be null, since Register dereferences it; a look without a symbol points to
// kNone.
struct Look {
  Color ground;
  Color symbol;
  const Shape* shape;
};

const std::map<std::string, Look>& Looks() {
  static const std::map<std::string, Look> looks = {
      {"icon_upgrade_life", {{0.95f, 0.85f, 0.85f, 1}, {0.85f, 0.12f, 0.15f, 1}, &kHeart}},
      {"icon_upgrade_power", {{0.95f, 0.6f, 0.2f, 1}, {1, 1, 0.95f, 1}, &kFang}},
      {"icon_upgrade_runner", {{0.35f, 0.75f, 0.4f, 1}, {1, 1, 1, 1}, &kChevrons}},
      {"icon_upgrade_hunter", {{0.5f, 0.35f, 0.25f, 1}, {0.95f, 0.85f, 0.7f, 1}, &kPaw}},
      {"icon_upgrade_economy", {{0.3f, 0.35f, 0.5f, 1}, {1, 0.82f, 0.2f, 1}, &kCoin}},
      {"achievement_gold", {{0.3f, 0.35f, 0.5f, 1}, {1, 0.82f, 0.2f, 1}, &kCoin}},
      {"achievement_treasure", {{0.55f, 0.2f, 0.45f, 1}, {1, 0.82f, 0.2f, 1}, &kCoin}},
      {"achievement_food", {{0.35f, 0.6f, 0.3f, 1}, {0.8f, 0.1f, 0.25f, 1}, &kBerry}},
      {"achievement_hunter", {{0.6f, 0.25f, 0.2f, 1}, {1, 1, 0.95f, 1}, &kFang}},
      {"achievement_wolf", {{0.45f, 0.47f, 0.52f, 1}, {1, 1, 0.95f, 1}, &kFang}},
      {"achievement_bear", {{0.45f, 0.3f, 0.2f, 1}, {1, 1, 0.95f, 1}, &kPaw}},
      {"achievement_slayer", {{0.25f, 0.1f, 0.1f, 1}, {1, 0.3f, 0.2f, 1}, &kFang}},
      {"achievement_baby", {{0.95f, 0.8f, 0.85f, 1}, {0.6f, 0.4f, 0.3f, 1}, &kBaby}},
      {"achievement_family", {{0.95f, 0.8f, 0.85f, 1}, {0.6f, 0.4f, 0.3f, 1}, &kPair}},
      {"achievement_grown", {{0.8f, 0.9f, 0.7f, 1}, {0.45f, 0.35f, 0.25f, 1}, &kPair}},
      {"achievement_hat", {{0.4f, 0.55f, 0.85f, 1}, {0.2f, 0.15f, 0.15f, 1}, &kHat}},
      {"achievement_skin", {{0.9f, 0.75f, 0.5f, 1}, {0.4f, 0.25f, 0.1f, 1}, &kStripes}},
      {"achievement_home", {{0.5f, 0.75f, 0.9f, 1}, {0.6f, 0.35f, 0.2f, 1}, &kHouse}},
      {"achievement_estate", {{0.95f, 0.85f, 0.4f, 1}, {0.6f, 0.35f, 0.2f, 1}, &kHouse}},
      {"achievement_death", {{0.2f, 0.2f, 0.25f, 1}, {0.85f, 0.85f, 0.9f, 1}, &kCross}},
      {"achievement_level", {{0.25f, 0.3f, 0.6f, 1}, {1, 0.9f, 0.3f, 1}, &kStar}},
      {"achievement_level5", {{0.3f, 0.55f, 0.6f, 1}, {1, 0.9f, 0.3f, 1}, &kStar}}};
  return looks;
}

// Because known names are skipped, both window builders can ask for the icons and the second call
// paints nothing twice. An empty name, as from an entry without a sprite, is ignored.
void Register(const std::string& name) {
  if (name.empty() || engine::TextureLibrary::Find(name)) return;
  auto it = Looks().find(name);
  static const Look plain{{0.55f, 0.55f, 0.6f, 1}, {1, 1, 1, 1}, &kNone};
  const Look& look = it != Looks().end() ? it->second : plain;
  engine::TextureLibrary::Register(Art::PaintIcon(name, look.ground, look.symbol, *look.shape));
}

}  // namespace

bool HasIcon(const std::string& name) { return engine::TextureLibrary::Find(name) != nullptr; }

void RegisterProgressionIcons() {
  // The table needs no game data, so its icons exist even when the hub or a catalogue is missing
  // and the steps below are skipped.
  for (const auto& [name, look] : Looks()) Register(name);
  auto* hub = Data::GameData::Instance();
  if (!hub) return;
  if (hub->upgradeData)
    for (const auto& e : hub->upgradeData->elements) Register(e.elementSprite);
  if (hub->achievementData)
    for (const auto& a : hub->achievementData->achievements) Register(a->sprite);
}

}  // namespace Quorvane::Progression
