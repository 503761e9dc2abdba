/*
 * Drives the quality and sound selectors of a settings panel through button clicks and compares
 * the stored preference, the engine's own setting and the label on the panel. These settings live
 * in shared objects that outlast a test, so the fixture resets them before and after it and keeps
 * the preferences in a temporary folder. Stored values are applied as the panel opens, so a test
 * that needs one writes it first and calls OpenPanel afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "menu/settings/GraphicSettingsController.h"
#include "menu/settings/SoundSettings.h"
#include "shared/UiFactory.h"
#include "tests/engine/platform/TempFolder.h"

using engine::Preferences;
using engine::QualitySettings;
using Quorvane::Menu::Scenes::UiFactory;
using Quorvane::Menu::Settings::GraphicSettingsController;
using Quorvane::Menu::Settings::SoundSettings;
using V = engine::Vector2;

namespace {

// A settings panel with both pairs of arrows, in a data folder of its own.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    // The path is set before the preferences are reset, so that their next use reads from the
    // temporary folder.
    engine::DataFolder::SetPath(folder.Path());
    Preferences::ResetShared();
    // English is loaded explicitly because tests compare labels with literal words such as "Low"
    // and "Medium".
    engine::Localization::Shared().Load(engine::Localization::DefaultFolder(), "en");
    QualitySettings::Shared().SetLevel(QualitySettings::kDefaultLevel);
    engine::AudioListener::Reset();
  }
  // A destructor body runs before the members are destroyed, so the data path is let go while the
  // temporary folder still exists.
  ~SettingsTest() override {
    QualitySettings::Shared().SetLevel(QualitySettings::kDefaultLevel);
    engine::AudioListener::Reset();
    engine::DataFolder::SetPath({});
    Preferences::ResetShared();
  }

  // Left to the tests to call, because what is stored at this moment decides the starting level
  // and sound state. Calling it again replaces the pointers to the earlier panel, so that panel
  // has to be destroyed first.
  void OpenPanel() {
    engine::Canvas* canvas = UiFactory::Canvas("Settings", 0);
    auto* left = UiFactory::Button("QualityLeft", canvas->transform(), UiFactory::At(V(-100, 100), V(60, 60)), "<");
    auto* right = UiFactory::Button("QualityRight", canvas->transform(), UiFactory::At(V(100, 100), V(60, 60)), ">");
    qualityText = UiFactory::Text("Quality", canvas->transform(), UiFactory::At(V(0, 100), V(120, 60)), "", 20);
    auto* sLeft = UiFactory::Button("SoundLeft", canvas->transform(), UiFactory::At(V(-100, -100), V(60, 60)), "<");
    auto* sRight = UiFactory::Button("SoundRight", canvas->transform(), UiFactory::At(V(100, -100), V(60, 60)), ">");
    soundText = UiFactory::Text("Sound", canvas->transform(), UiFactory::At(V(0, -100), V(120, 60)), "", 20);
    graphics = canvas->gameObject()->AddComponentWith<GraphicSettingsController>([&](GraphicSettingsController& g) {
      g.moveLeftButton = left;
      g.moveRightButton = right;
      g.textCurrentQuailty = qualityText;
    });
    sound = canvas->gameObject()->AddComponentWith<SoundSettings>([&](SoundSettings& s) {
      s.moveLeftButton = sLeft;
      s.moveRightButton = sRight;
      s.textCurrentState = soundText;
    });
  }
  // Gives -1 when nothing is stored, which can't be mistaken for a level because levels start at
  // 0.
  int Stored() { return Preferences::Shared().GetInt("indQual", -1); }

  // Declared first and therefore destroyed last, after the engine and the log capture.
  engine::test::TempFolder folder;
  engine::Engine engine;
  engine::Log::Capture log;
  GraphicSettingsController* graphics = nullptr;
  SoundSettings* sound = nullptr;
  engine::Text* qualityText = nullptr;
  engine::Text* soundText = nullptr;
};

TEST_F(SettingsTest, quality_arrows_wrap_at_both_ends_store_the_level_and_change_rendering) {
  const int last = QualitySettings::Shared().Count() - 1;
  Preferences::Shared().SetInt("indQual", last);
  OpenPanel();
  EXPECT_EQ(QualitySettings::Shared().Level(), last);
  EXPECT_EQ(qualityText->text(), engine::Localization::Shared().Get(QualitySettings::Shared().At(last).name));
  // Held by value, so it still describes the last level after the click below has changed the
  // current one.
  const engine::QualityRenderSettings finest = QualitySettings::Shared().Render();

  // A step right from the last level wraps to 0, and the step left further down wraps from 0 back
  // to the last.
  ASSERT_TRUE(engine::EventSystem::Click("Settings/QualityRight"));
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(QualitySettings::Shared().Level(), 0);
  EXPECT_EQ(qualityText->text(), "Low");
  EXPECT_LT(QualitySettings::Shared().Render().drawDistance, finest.drawDistance);

  ASSERT_TRUE(engine::EventSystem::Click("Settings/QualityLeft"));
  EXPECT_EQ(Stored(), last);
  EXPECT_EQ(QualitySettings::Shared().Level(), last);
}

TEST_F(SettingsTest, the_stored_quality_is_applied_in_the_next_run_and_a_stale_index_falls_back_to_the_first) {
  // With three levels, an index above the range (7, INT32_MAX) applies level 0, while a negative
  // one (-3, INT32_MIN) applies the last level, 2.
  struct Case {
    int stored;
    int applied;
  } cases[] = {{0, 0}, {2, 2}, {7, 0}, {-3, 2}, {INT32_MAX, 0}, {INT32_MIN, 2}};
  for (const Case& c : cases) {
    Preferences::Shared().SetInt("indQual", c.stored);
    Preferences::ResetShared();  // a new run reads the file
    OpenPanel();
    EXPECT_EQ(QualitySettings::Shared().Level(), c.applied) << c.stored;
    // From the ends of 32 bits an arrow moves one level (no overflow on the way: the sanitizer build checks).
    Preferences::Shared().SetInt("indQual", c.stored);
    ASSERT_TRUE(engine::EventSystem::Click("Settings/QualityRight"));
    // The expected level is one to the right of the applied one, wrapping after 2: a stored 7
    // applies 0 and the arrow gives 1, a stored -3 applies 2 and the arrow gives 0.
    EXPECT_EQ(QualitySettings::Shared().Level(), c.applied == 2 ? 0 : c.applied + 1) << c.stored;
    // The controller sits on the canvas object, so this removes the whole panel. The next pass
    // builds another under the same name, and the click paths find buttons by that name.
    engine::Destroy(graphics->gameObject());
    engine.Step();
  }
}

TEST_F(SettingsTest, without_a_stored_quality_the_engines_level_stays) {
  OpenPanel();
  EXPECT_EQ(QualitySettings::Shared().Level(), QualitySettings::kDefaultLevel);
  EXPECT_EQ(qualityText->text(), "Medium");
  // Opening the panel must not write the key, or the engine's default would turn into a stored
  // choice.
  EXPECT_FALSE(Preferences::Shared().HasKey("indQual"));
}

TEST_F(SettingsTest, sound_stored_off_starts_silent_and_each_arrow_press_toggles_and_stores) {
  Preferences::Shared().SetString("sndState", "Off");
  OpenPanel();
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  EXPECT_EQ(soundText->text(), "Off");
  // There are two states, so either arrow toggles: right turns Off to On here, and left turns On
  // back to Off below.
  ASSERT_TRUE(engine::EventSystem::Click("Settings/SoundRight"));
  EXPECT_EQ(Preferences::Shared().GetString("sndState"), "On");
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
  EXPECT_EQ(soundText->text(), "On");
  ASSERT_TRUE(engine::EventSystem::Click("Settings/SoundLeft"));
  EXPECT_EQ(Preferences::Shared().GetString("sndState"), "Off");
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
}

TEST_F(SettingsTest, sound_is_on_by_default_and_an_unknown_stored_state_reads_as_on_with_a_warning) {
  OpenPanel();
  EXPECT_EQ(sound->CurrentSoundState(), SoundSettings::SoundState::On);
  ASSERT_TRUE(engine::EventSystem::Click("Settings/SoundRight"));
  EXPECT_EQ(Preferences::Shared().GetString("sndState"), "Off");  // the first press turns it off

  Preferences::Shared().SetString("sndState", "off");  // names are exact
  // The state is read from the preferences at the call and not remembered by the panel: it was Off
  // after the click, and the changed string alone makes it On.
  EXPECT_EQ(sound->CurrentSoundState(), SoundSettings::SoundState::On);
  EXPECT_TRUE(log.Contains("sndState: \"off\" is neither On nor Off; sound stays on"));
}

}  // namespace
