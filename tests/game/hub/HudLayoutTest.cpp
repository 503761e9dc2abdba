/*
 * Builds the game scene once in English and once in Russian, then measures where its HUD pieces
 * ended up. HudLayoutTest loads the scene through the SceneManager, lets two frames pass and keeps
 * the GameCanvas; the tests reach pieces by their path below it. Overlap, screen edges and margins
 * are checked on world rectangles, label fit on local ones with an estimated text width. The scene
 * registry, data folder, preferences, language, screen size and insets outlive a test, so they are
 * put back after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReturningPlayer.h"

namespace Quorvane::Game::test {
namespace {

// What a player sees on the screen while playing, with no window open: none of it may cover another. The
// achievements' notice shows over play when one is unlocked; the on-screen stick and buttons on a touch
// screen.
const char* const kHudPieces[] = {"HUD/HealthBack",
                                  "HUD/LevelBadge",
                                  "HUD/EnergyBack",
                                  "HUD/CoinIcon",
                                  "HUD/Coins",
                                  "HUD/FoodIcon",
                                  "HUD/Food",
                                  "HUD/ScoreLabel",
                                  "HUD/TotalScores",
                                  "HUD/MapButton",
                                  "HUD/PauseButton",
                                  "HUD/XpBack",
                                  "HUD/PickUpFoodButton",
                                  "HUD/EatFoodButton",
                                  "Portrait",
                                  "FamilyButton",
                                  "WardrobeButton",
                                  "UpgradeOpenButton",
                                  "AchievementOpenButton",
                                  "TutorialStick",
                                  "TouchControls/Controls/StickArea/StickRing",
                                  "TouchControls/Controls/AttackButton",
                                  "TouchControls/Controls/JumpButton",
                                  "TouchControls/Controls/SprintButton",
                                  "AchievementWindow/Message"};

// A label's width in DejaVu Sans, roughly: its mean advance is a little over half the font size, and
// capitals and Cyrillic run wider, so this errs on the wide side.
float RoughTextWidth(const engine::Text& text) {
  // Bytes are not letters here: a Cyrillic letter takes two bytes in UTF-8, so counting bytes
  // would double the width of a Russian label.
  size_t glyphs = 0;
  for (unsigned char c : text.text())
    if ((c & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes only
  // A label of 10 glyphs at font size 20 comes out as 10 * 20 * 0.62 = 124 units.
  return static_cast<float>(glyphs) * static_cast<float>(text.fontSize()) * 0.62f;
}

// The test parameter is the language code the scene's labels are loaded in.
class HudLayoutTest : public ::testing::TestWithParam<const char*> {
 protected:
  HudLayoutTest() {
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    // The language is loaded ahead of the scene, so the labels the tests measure are built with it
    // in place.
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), GetParam());
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("game",
                                   std::vector<engine::SceneStep>{Quorvane::test::AsReturningPlayer(), BuildGameScene});
    engine::SceneManager::LoadScene("game");
    // The canvas is looked up after two frames, when the loaded scene exists and its layout has
    // run. It stays null if the scene did not come up, which is why tests assert on it first.
    engine.StepFrames(2);
    canvas = engine::GameObject::Find("GameCanvas");
  }
  // Runs before the members go, so the data folder setting is cleared while the temporary folder
  // still exists. English is loaded again because the Russian run would otherwise leave its
  // language to the tests that follow.
  ~HudLayoutTest() override {
    engine::SceneManager::ClearRegistry();
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
  }

  // Gives null both for a missing canvas and for a path that leads nowhere, so a renamed piece
  // shows up as a failed assertion where the caller checks the result.
  engine::RectTransform* Piece(const std::string& path) const {
    engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
    return t ? engine::RectTransform::Of(t->gameObject()) : nullptr;
  }

  // Declared before the engine and so destroyed after it: the save folder is still there while the
  // scene is torn down.
  engine::test::TempFolder folder;
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
};

TEST_P(HudLayoutTest, no_piece_of_the_hud_covers_another_and_each_lies_on_the_screen) {
  ASSERT_NE(canvas, nullptr);
  // The canvas's own world rectangle serves as the screen, so the limits are in the same units as
  // the pieces' rectangles.
  const engine::UiRect screen = engine::RectTransform::Of(canvas)->WorldRect();
  std::vector<std::pair<std::string, engine::UiRect>> rects;
  for (const char* path : kHudPieces) {
    engine::RectTransform* piece = Piece(path);
    ASSERT_NE(piece, nullptr) << path;
    const engine::UiRect r = piece->WorldRect();
    EXPECT_TRUE(r.xMin() >= screen.xMin() && r.yMin() >= screen.yMin() && r.xMax() <= screen.xMax() &&
                r.yMax() <= screen.yMax())
        << path << " reaches off the screen";
    // Compares a piece with those already placed, which meets each pair once: 25 pieces make 300
    // comparisons.
    for (const auto& [other, o] : rects) {
      const engine::UiRect overlap = r.Intersect(o);
      // Pieces that share an edge pass, since their intersection then has no width or no height.
      EXPECT_FALSE(overlap.width > 0 && overlap.height > 0) << path << " covers " << other;
    }
    // Added after the loop, or the piece would be found to cover itself.
    rects.emplace_back(path, r);
  }
}

TEST_P(HudLayoutTest, every_hud_button_label_fits_on_one_line) {
  ASSERT_NE(canvas, nullptr);
  for (const char* path : kHudPieces) {
    engine::RectTransform* piece = Piece(path);
    ASSERT_NE(piece, nullptr) << path;
    if (!piece->GetComponent<engine::Button>()) continue;
    engine::Text* label = nullptr;  // the button's own label, when it shows one (the button may be hidden)
    // Looks at the label's own switch and not at its parents', so a label on a hidden button is
    // still measured while one switched off for an icon is passed over. With several active texts
    // the last one counts.
    for (engine::Text* t : piece->gameObject()->GetComponentsInChildren<engine::Text>(true))
      if (t->gameObject()->activeSelf()) label = t;
    if (!label) {  // an icon alone names the button
      EXPECT_NE(piece->transform()->Find("Icon"), nullptr) << path << " has neither a label nor an icon";
      continue;
    }
    // Leaves 8 units of the label's width free: a label 132 units wide takes an estimated 124 and
    // no more.
    EXPECT_LE(RoughTextWidth(*label), label->rectTransform()->rect().width - 8)
        << path << ": '" << label->text() << "' wraps";
    // Takes a line as 1.2 times the font size, so size 20 needs a button at least 24 units high.
    EXPECT_LE(static_cast<float>(label->fontSize()) * 1.2f, piece->rect().height) << path;
  }
}

TEST_P(HudLayoutTest, the_win_and_level_up_windows_award_star_pictures_below_their_titles) {
  for (const char* window : {"WinScreen", "LevelUpWindow"})
    for (const char* star : {"Star1", "Star2", "Star3"}) {
      // Covers six stars, with paths such as WinScreen/Panel/Star1.
      engine::RectTransform* piece = Piece(std::string(window) + "/Panel/" + star);
      ASSERT_NE(piece, nullptr) << window << "/" << star;
      auto* image = piece->GetComponent<engine::Image>();
      ASSERT_TRUE(image && image->sprite()) << window << "/" << star << " has no picture";
      // A sprite merely names its texture; this makes sure the library knows that name.
      EXPECT_NE(engine::TextureLibrary::Find(image->sprite()->textureName), nullptr);
      const engine::UiRect title = Piece(std::string(window) + "/Panel/Title")->WorldRect();
      const engine::UiRect overlap = piece->WorldRect().Intersect(title);
      EXPECT_FALSE(overlap.width > 0 && overlap.height > 0) << window << "/" << star << " covers the title";
    }
}

// Nothing else on the screen tells the player's level; the number at the experience bar follows it.
TEST_P(HudLayoutTest, the_level_beside_the_experience_bar_follows_the_players_level) {
  engine::Transform* label = canvas->transform()->Find("HUD/LevelBadge/Level");
  ASSERT_NE(label, nullptr);
  auto* text = label->gameObject()->GetComponent<engine::Text>();
  auto* record = Data::GameData::Instance()->skillData->GetPlayerStats();
  EXPECT_EQ(text->text(), std::to_string(record->Level()));
  const int before = record->Level();
  // Adds exactly the experience still needed, which must raise the level by one. No frame is
  // stepped before the text is read, so the label has to change during the call itself.
  record->AddXp(record->NeedXpForLevelUp());
  EXPECT_EQ(text->text(), std::to_string(before + 1));
}

// On every screen shape, from a 4:3 tablet to a 20:9 phone, the left column (bars, counters, portrait,
// the buttons under it) keeps one margin from the left edge and the top row's buttons one from the right,
// clear of a notch or camera cut-out on either side.
TEST_P(HudLayoutTest, the_left_column_keeps_one_margin_on_every_screen_shape_clear_of_a_notch) {
  const char* const column[] = {"HUD/HealthBack", "HUD/EnergyBack",    "HUD/CoinIcon",         "HUD/FoodIcon",
                                "Portrait",       "UpgradeOpenButton", "AchievementOpenButton"};
  const struct {
    engine::Vector2 size;
    engine::Screen::Insets insets;
  } screens[] = {{{2400, 1080}, {}},
                 {{2400, 1080}, {96, 0, 0, 0}},
                 {{2400, 1080}, {0, 0, 96, 40}},
                 {{1920, 1080}, {}},
                 {{1280, 720}, {}},
                 {{1280, 800}, {}},
                 {{1024, 768}, {40, 30, 0, 0}}};
  for (const auto& s : screens) {
    // Size and insets are set together and two frames follow, so the layout has settled on the new
    // shape before it is measured.
    engine::Canvas::SetScreenSize(s.size);
    engine::Screen::SetSafeInsets(s.insets);
    engine.StepFrames(2);
    // The tighter of the two ratios to 1280 x 720 wins. 2400 x 1080 gives min(1.875, 1.5) = 1.5,
    // so the 12-unit margin becomes 18 pixels; 1280 x 800 gives 1 and keeps it at 12.
    const float scale = std::min(s.size.x / 1280, s.size.y / 720);
    const std::string where = std::to_string(static_cast<int>(s.size.x)) + "x" +
                              std::to_string(static_cast<int>(s.size.y)) + " left " +
                              std::to_string(static_cast<int>(s.insets.left));
    for (const char* path : column)
      EXPECT_NEAR(Piece(path)->WorldRect().xMin(), s.insets.left + 12 * scale, 1.5f) << path << " at " << where;
    const engine::UiRect portrait = Piece("Portrait")->WorldRect();
    for (const char* path : {"FamilyButton", "WardrobeButton"}) {
      const engine::UiRect r = Piece(path)->WorldRect();
      // The gap is measured from the portrait's right edge, not from the screen: 4 units, or 6
      // pixels at scale 1.5.
      EXPECT_NEAR(r.xMin(), portrait.xMax() + 4 * scale, 1.5f) << path << " beside the portrait at " << where;
    }
    // World y grows upwards, so yMax is the top edge: at 2400 x 1080 without insets it lies at
    // 1080 - 24 = 1056.
    EXPECT_NEAR(Piece("HUD/HealthBack")->WorldRect().yMax(), s.size.y - s.insets.top - 16 * scale, 1.5f) << where;
    EXPECT_NEAR(Piece("HUD/PauseButton")->WorldRect().xMax(), s.size.x - s.insets.right - 12 * scale, 1.5f) << where;
  }
  // The fixture's destructor does not touch these two settings, so the test puts them back for
  // whatever runs next.
  engine::Screen::SetSafeInsets({});
  engine::Canvas::SetScreenSize({1280, 720});
}

// Runs the five tests above in both languages, as a label that fits in one may wrap in the other.
INSTANTIATE_TEST_SUITE_P(Languages, HudLayoutTest, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace Quorvane::Game::test
