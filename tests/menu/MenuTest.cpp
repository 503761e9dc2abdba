/*
 * Runs the menu scene with its real builder and presses its buttons by object path, checking scene
 * changes, settings, languages, the prize window and outside links. The fixture points preferences
 * at a temporary folder and records opened addresses instead of opening them, so a press can be
 * followed to the value it stored or the address it asked for. Smaller tests after it build a
 * single widget or file by hand to check sharing, link loading, the button pulse and the changing
 * button text. Much of the state is global, so tests put back what they changed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/Url.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/ButtonInterractibleAnimation.h"
#include "menu/ChangeButtonText.h"
#include "menu/ShareRefs.h"
#include "menu/scenes/MenuScene.h"
#include "shared/LinkConfig.h"
#include "shared/UiFactory.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/publisher/PressWidget.h"

using engine::EventSystem;
using engine::GameObject;
using Quorvane::Menu::Scenes::UiFactory;
using Quorvane::Utils::LinkConfig;
using V = engine::Vector2;

namespace {

// The scene "menu" as the application builds it, a stand-in for "game", and a recorder for addresses.
class MenuSceneTest : public ::testing::Test {
 protected:
  MenuSceneTest() {
    // The folder is set before the shared preferences are reset, so that they start from the empty
    // temporary folder and not from values kept by an earlier run.
    engine::DataFolder::SetPath(folder.Path());
    engine::Preferences::ResetShared();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::Url::SetOpener(&urls);
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("menu", Quorvane::Menu::Scenes::BuildMenuScene);
    // This scene holds just one object, World, whose presence later proves that the scene was
    // loaded.
    engine::SceneManager::Register("game",
                                   {[](engine::Scene&) {}, [](engine::Scene&) { GameObject::Create("World"); }});
    engine::Time::SetTimeScale(0);  // as a paused game leaves it
    engine::SceneManager::LoadScene("menu");
    // The tests start after two frames, with the menu already loaded and running.
    engine.StepFrames(2);
  }
  // The URL opener is a member, so the global pointer to it is cleared here while it still exists.
  // The data folder path is cleared before the preferences are reset, in the same order as in the
  // constructor, so the fresh preferences do not refer to the temporary folder.
  ~MenuSceneTest() override {
    engine::SceneManager::ClearRegistry();
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    engine::Url::SetOpener(nullptr);
    engine::QualitySettings::Shared().SetLevel(engine::QualitySettings::kDefaultLevel);
    engine::DataFolder::SetPath({});
    engine::Preferences::ResetShared();
  }
  // Looks at the parents as well, so an active object inside a hidden window counts as not shown.
  // A path that finds nothing also gives false, so a false result does not prove that the object
  // exists.
  bool Shown(const char* path) {
    GameObject* o = EventSystem::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  static ::testing::AssertionResult Press(const char* path) { return shell_test::Press(path); }

  engine::test::TempFolder folder;
  engine::Log::Capture log;
  engine::RecordingUrlOpener urls;
  // Declared last and therefore destroyed first, while the folder, the log and the URL recorder
  // still exist.
  engine::Engine engine;
};

TEST_F(MenuSceneTest, the_menu_runs_time_shows_its_texts_and_play_loads_the_game_behind_the_loading_screen) {
  // The fixture set the scale to 0 before loading, so a value of 1 shows that the menu itself
  // starts time again.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(Shown("MenuCanvas/MainWindow"));
  EXPECT_EQ(EventSystem::FindByPath("MenuCanvas/MainWindow/PlayButton/Text")->GetComponent<engine::Text>()->text(),
            "Play");
  // A label whose key had no entry in the table would have logged this while the scene was built.
  EXPECT_FALSE(log.Contains("No localized text"));

  ASSERT_TRUE(Press("MenuCanvas/MainWindow/PlayButton"));
  EXPECT_TRUE(Shown("MenuCanvas/LoadingScreen"));
  // The loading screen is checked before any of these frames run, because the menu and its canvas
  // are gone once the new scene is active.
  engine.StepFrames(4);
  ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "game");
  EXPECT_NE(GameObject::Find("World"), nullptr);
  EXPECT_EQ(GameObject::Find("MenuCanvas"), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(MenuSceneTest, the_settings_panel_opens_and_closes_and_its_arrows_work_inside_the_scene) {
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/SettingsButton"));
  ASSERT_TRUE(Shown("MenuCanvas/SettingsPanel"));
  ASSERT_TRUE(Press("MenuCanvas/SettingsPanel/Panel/QualityRightButton"));
  // The fallback of -1 tells a value that was never stored from a real level. One press goes up
  // one step from the default, from Medium to High.
  EXPECT_EQ(engine::Preferences::Shared().GetInt("indQual", -1), engine::QualitySettings::kDefaultLevel + 1);
  EXPECT_EQ(
      EventSystem::FindByPath("MenuCanvas/SettingsPanel/Panel/QualityValue")->GetComponent<engine::Text>()->text(),
      "High");
  ASSERT_TRUE(Press("MenuCanvas/SettingsPanel/Panel/CloseButton"));
  EXPECT_FALSE(Shown("MenuCanvas/SettingsPanel"));
}

// The settings panel opens over the menu with the title and the link buttons still shown: it must cover
// neither, and hold all of its own pieces.
TEST_F(MenuSceneTest, the_settings_panel_leaves_the_title_and_the_links_clear_and_holds_its_pieces) {
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/SettingsButton"));
  GameObject* panel = EventSystem::FindByPath("MenuCanvas/SettingsPanel/Panel");
  ASSERT_NE(panel, nullptr);
  const engine::UiRect box = engine::RectTransform::Of(panel)->WorldRect();
  // Two boxes meet only if they share some area. Boxes that just touch, such as 0 to 10 and 10 to
  // 20, have an overlap of width 0 and do not count.
  auto meet = [](const engine::UiRect& a, const engine::UiRect& b) {
    const engine::UiRect o = a.Intersect(b);
    return o.width > 0 && o.height > 0;
  };
  for (const char* path :
       {"MenuCanvas/MainWindow/Title", "MenuCanvas/MainWindow/RateButton", "MenuCanvas/MainWindow/PrivacyButton"}) {
    GameObject* other = EventSystem::FindByPath(path);
    ASSERT_NE(other, nullptr) << path;
    // A hidden object would make the overlap check pointless, since the panel cannot cover what is
    // not shown.
    ASSERT_TRUE(other->activeInHierarchy()) << path;
    EXPECT_FALSE(meet(box, engine::RectTransform::Of(other)->WorldRect())) << "the panel covers " << path;
  }
  // Looks at the direct children only. A child may touch the panel's edge but not pass it.
  for (engine::Transform* child : panel->transform()->children()) {
    const engine::UiRect r = engine::RectTransform::Of(child->gameObject())->WorldRect();
    EXPECT_TRUE(r.xMin() >= box.xMin() && r.xMax() <= box.xMax() && r.yMin() >= box.yMin() && r.yMax() <= box.yMax())
        << child->gameObject()->name() << " reaches out of the panel";
  }
}

// Every text of the menu, by object path.
std::map<std::string, std::string> MenuTexts() {
  // Two texts with the same path would share one entry, and the later one would win.
  std::map<std::string, std::string> texts;
  for (engine::Text* text : GameObject::FindObjectsOfType<engine::Text>())
    texts[EventSystem::PathOf(text->gameObject())] = text->text();
  return texts;
}

// Texts of a shipped table, by key.
std::map<std::string, std::string> Table(const std::string& language) {
  // Reads the JSON file directly, not through Localization, so the expected texts do not depend on
  // the class being tested. A missing file or a value that is not a string throws and fails the
  // test.
  std::map<std::string, std::string> table;
  std::ifstream in(engine::Localization::DefaultFolder() / (language + ".json"));
  const nlohmann::json texts = nlohmann::json::parse(in);
  for (const auto& [key, value] : texts.items()) table[key] = value.get<std::string>();
  return table;
}

TEST_F(MenuSceneTest, a_language_chosen_in_the_settings_applies_at_once_to_every_text_of_the_open_menu_and_is_kept) {
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/SettingsButton"));
  // Every language of the tables, each named in its own language.
  for (const std::string& language : engine::Localization::Shared().Languages()) {
    GameObject* button = EventSystem::FindByPath("MenuCanvas/SettingsPanel/Panel/Language_" + language);
    ASSERT_NE(button, nullptr) << language;
    EXPECT_EQ(button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(),
              Table(language).at("LanguageName"));
  }
  // Taken before the language changes, as the list of labels to follow. The settings panel is
  // already open at this point.
  const std::map<std::string, std::string> english = MenuTexts();
  ASSERT_TRUE(Press("MenuCanvas/SettingsPanel/Panel/Language_ru"));
  EXPECT_EQ(engine::Localization::Shared().Language(), "ru");
  EXPECT_EQ(engine::Preferences::Shared().GetString("language"), "ru");

  // Each label that showed an English table text now shows the Russian text of one of its keys (the
  // language buttons keep each language's own name).
  const std::map<std::string, std::string> en = Table("en"), ru = Table("ru");
  const std::map<std::string, std::string> russian = MenuTexts();
  int followed = 0;
  for (const auto& [path, text] : english) {
    // Works back from the shown text to its keys. Two keys may share one English text and differ
    // in Russian, so any of their translations is accepted. A key with the same text in both
    // languages is left out, because it could not show a change.
    std::set<std::string> translations;
    for (const auto& [key, value] : en)
      if (value == text && ru.at(key) != value && key != "LanguageName") translations.insert(ru.at(key));
    // Nothing to compare: the text is not in the table, or it reads the same in both languages.
    if (translations.empty()) continue;
    EXPECT_TRUE(translations.count(russian.at(path))) << path << " still shows \"" << russian.at(path) << "\"";
    ++followed;
  }
  // Without a lower limit the loop would also pass if it had matched no label at all.
  EXPECT_GT(followed, 15);  // the main window's buttons and the whole settings panel
  EXPECT_EQ(russian.at("MenuCanvas/SettingsPanel/Panel/QualityValue"), ru.at("Medium"));

  // A second change, this time from Russian, shows that labels can be switched again after they
  // have left English.
  ASSERT_TRUE(Press("MenuCanvas/SettingsPanel/Panel/Language_zh"));
  EXPECT_EQ(EventSystem::FindByPath("MenuCanvas/MainWindow/PlayButton/Text")->GetComponent<engine::Text>()->text(),
            Table("zh").at("MenuPlay"));
  EXPECT_EQ(engine::Preferences::Shared().GetString("language"), "zh");
}

// The fullscreen and on-screen controls rows: the arrows step through the values and each is kept.
TEST_F(MenuSceneTest, the_fullscreen_and_touch_control_rows_step_through_their_values_and_keep_them) {
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/SettingsButton"));
  struct Row {
    const char* name;
    const char* key;
    // Listed in the order the right arrow gives them, starting from the value a fresh preferences
    // folder leads to. The last entry is where the row stands before the left arrow is pressed.
    std::vector<std::pair<const char*, const char*>> afterRightPresses;  // stored value, text shown
  };
  const std::vector<Row> rows = {
      {"Fullscreen", "fullscreen", {{"on", "On"}, {"off", "Off"}}},
      {"TouchControls", "touchControls", {{"on", "On"}, {"off", "Off"}, {"auto", "Auto"}}},
  };
  for (const Row& row : rows) {
    const std::string base = std::string("MenuCanvas/SettingsPanel/Panel/") + row.name;
    for (const auto& [stored, shown] : row.afterRightPresses) {
      ASSERT_TRUE(Press((base + "RightButton").c_str()));
      EXPECT_EQ(engine::Preferences::Shared().GetString(row.key), stored) << row.name;
      EXPECT_EQ(EventSystem::FindByPath(base + "Value")->GetComponent<engine::Text>()->text(), shown) << row.name;
    }
    // One step left from the last value gives the one before it: "on" for Fullscreen, "off" for
    // TouchControls. This needs at least two entries in each row.
    ASSERT_TRUE(Press((base + "LeftButton").c_str()));
    EXPECT_EQ(engine::Preferences::Shared().GetString(row.key),
              row.afterRightPresses[row.afterRightPresses.size() - 2].first);
  }
  EXPECT_TRUE(engine::Screen::fullScreenWanted());  // the last press asked for fullscreen
  // The request is global, so it is taken here and does not stay waiting for a later test.
  engine::Screen::TakeFullScreenRequest();
}

TEST_F(MenuSceneTest, the_free_prize_window_opens_from_the_menu_and_its_close_button_returns) {
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/FreePrizeButton"));
  EXPECT_TRUE(Shown("MenuCanvas/FreePrizeWindow"));
  auto* claim =
      EventSystem::FindByPath("MenuCanvas/FreePrizeWindow/Panel/GetRewardButton")->GetComponent<engine::Button>();
  EXPECT_TRUE(claim->IsInteractable());  // no claim stored: the first prize is open at once
  // Checks the look as well as the flag, since a button could be usable and still be drawn as
  // disabled.
  EXPECT_EQ(claim->currentSelectionState(), engine::Selectable::SelectionState::Normal);
  // Unlike the settings panel, which opens over the menu, this window takes the place of the main
  // window.
  EXPECT_FALSE(Shown("MenuCanvas/MainWindow"));
  ASSERT_TRUE(Press("MenuCanvas/FreePrizeWindow/Panel/CloseButton"));
  EXPECT_TRUE(Shown("MenuCanvas/MainWindow"));
  EXPECT_FALSE(Shown("MenuCanvas/FreePrizeWindow"));
}

TEST_F(MenuSceneTest, outside_links_open_the_configured_addresses_with_encoded_values) {
  const LinkConfig& links = LinkConfig::Shared();
  const std::string store = links.androidStorePagePrefix + engine::AppIdentity::Identifier();
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/RateButton"));
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/MoreGamesButton"));
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/PrivacyButton"));
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/TwitterButton"));
  ASSERT_TRUE(Press("MenuCanvas/MainWindow/FacebookButton"));
  // The recorder keeps the order of the presses, so each index below belongs to the press at the
  // same position above.
  ASSERT_EQ(urls.Opened().size(), 5u);
  EXPECT_EQ(urls.Opened()[0], store);
  // The button leads to the first bundle of the list, so the configuration must hold at least one.
  EXPECT_EQ(urls.Opened()[1], links.androidStorePagePrefix + links.crossPromoBundles.front());
  EXPECT_EQ(urls.Opened()[2], links.privacyPolicy);
  EXPECT_EQ(urls.Opened()[3], links.makersTwitterPage);
  // The store address travels as a single query value, so it has to be encoded as a whole.
  EXPECT_EQ(urls.Opened()[4], links.facebookSharePage + "?u=" + engine::Url::EncodeQueryValue(store));
}

TEST(ShareRefsTest, vk_share_values_are_percent_encoded_so_they_cannot_change_the_query) {
  engine::Engine engine;
  engine::RecordingUrlOpener urls;
  engine::Url::SetOpener(&urls);
  engine::Canvas* canvas = UiFactory::Canvas("Share", 0);
  engine::Button* vk = UiFactory::Button("Vk", canvas->transform(), UiFactory::At(V(0), V(100, 50)), "");
  auto* share = canvas->gameObject()->AddComponentWith<Quorvane::Utilites::ShareRefs>([&](auto& s) {
    // Chosen for its reserved characters: a bare & would start a new parameter and a bare # would
    // cut off the rest as a fragment. They become %26 and %23, and a space becomes %20.
    s.title = "Cats & dogs #1";
    s.vkButton = vk;
  });
  ASSERT_TRUE(EventSystem::Click("Share/Vk"));
  const std::string store = LinkConfig::Shared().androidStorePagePrefix + engine::AppIdentity::Identifier();
  ASSERT_EQ(urls.Opened().size(), 1u);
  EXPECT_EQ(urls.Opened()[0], LinkConfig::Shared().vkSharePage + "?url=" + engine::Url::EncodeQueryValue(store) +
                                  "&title=Cats%20%26%20dogs%20%231");  // no "&description=": it is empty
  // The address is put together from the current fields when it is asked for, so a description set
  // after the click appears in it, with = written as %3D.
  share->description = "a=b";
  EXPECT_NE(share->VkShareUrl().find("&description=a%3Db"), std::string::npos);
  engine::Url::SetOpener(nullptr);
}

TEST(LinkConfigTest, a_missing_address_names_the_file_and_the_key) {
  engine::test::TempFolder folder;
  // The first address is present, so the error has to name the next one and cannot just report
  // that the file is bad.
  folder.Write("links.json", R"({"androidStorePagePrefix": "https://x/?id="})");
  // The message itself is checked, so the exception is caught by hand. FAIL covers the case where
  // nothing is thrown.
  try {
    LinkConfig::LoadFile(folder / "links.json");
    FAIL() << "an incomplete file loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("links.json: key \"iosStorePagePrefix\" is missing"), std::string::npos)
        << e.what();
  }
}

TEST(ButtonPulseTest, a_button_pulses_once_in_real_time_when_it_becomes_usable_or_is_shown_usable) {
  engine::Engine engine;
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  engine::Button* button = UiFactory::Button("Claim", canvas->transform(), UiFactory::At(V(0), V(100, 50)), "");
  // The button is made unusable before the animation is added, so the first second passes without
  // a pulse and the scale stays at 1.
  button->SetInteractable(false);
  button->gameObject()->AddComponent<Quorvane::Ad::ButtonInterractibleAnimation>();
  engine::Transform* t = button->transform();
  engine.StepSeconds(1.f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.f);

  engine::Time::SetTimeScale(0);
  button->SetInteractable(true);
  // The time scale is 0, so this movement must come from real time. The button is near its peak of
  // 1.2 after 0.29 seconds and back at 1 after 0.29 + 0.33 = 0.62 seconds.
  engine.StepSeconds(0.29f);
  EXPECT_NEAR(t->localScale().x, 1.2f, 0.01f);
  engine.StepSeconds(0.33f);
  EXPECT_NEAR(t->localScale().x, 1.f, 0.01f);
  engine.StepSeconds(1.f);  // stays usable: no second pulse
  EXPECT_FLOAT_EQ(t->localScale().x, 1.f);

  // Hiding and showing a usable button counts as a new appearance, so it pulses again although its
  // usable state never changed.
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  engine.StepSeconds(0.3f);
  EXPECT_GT(t->localScale().x, 1.1f);
  engine::Time::SetTimeScale(1);
}

TEST(ChangeButtonTextTest, each_call_shows_the_next_name_and_wraps) {
  engine::Engine engine;
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  engine::Button* button = UiFactory::Button("Dance", canvas->transform(), UiFactory::At(V(0), V(100, 50)), "");
  auto* change = button->gameObject()->AddComponentWith<ChangeButtonText>([](ChangeButtonText& c) {
    c.AnimationNames = {"Sit", "Jump", "Roll"};
  });
  // The first name is selected from the start, but the label does not show it until the first
  // call, so that call gives "Sit" and not "Jump".
  EXPECT_EQ(change->AnimationSelected, "Sit");
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    change->ChangeText();
    shown.push_back(button->GetComponentInChildren<engine::Text>()->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Sit", "Jump", "Roll", "Sit"}));
  // The index points at the name the next call will show. Four calls over three names wrap once
  // and leave it at 1, "Jump".
  EXPECT_EQ(change->ValuetoGet, 1);
}

}  // namespace
