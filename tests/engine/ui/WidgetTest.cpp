#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

class UiWidgetFixture : public ::testing::Test {
 protected:
  // The screen size is process-wide: every case starts on the 1280 x 720 reference screen.
  UiWidgetFixture() { Canvas::SetScreenSize({1280, 720}); }
  ~UiWidgetFixture() override { Canvas::SetScreenSize({1280, 720}); }
  Engine engine;
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
};

// A 200-unit slider centred on the screen runs from x = 540 to 740.
TEST_F(UiWidgetFixture, dragging_a_slider_sets_its_value_rounded_and_clamped) {
  Slider* slider = UiFactory::CreateSlider("Volume", canvas->transform(), Vector2(0), {200, 20});
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  EventSystem::PointerDown({540 + 200 * 0.31f, 360});
  EXPECT_EQ(slider->value(), 3);
  EventSystem::PointerMove({540 + 200 * 0.33f, 360});  // still 3: no new notification
  EventSystem::PointerMove({900, 360});                // past the end
  EventSystem::PointerUp({900, 360});
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(seen, (std::vector<float>{3, 10}));
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 1.f);

  slider->SetValueWithoutNotify(4.4f);
  EXPECT_EQ(slider->value(), 4);
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.4f);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiWidgetFixture, a_slider_that_is_not_interactable_ignores_the_pointer) {
  Slider* loading = UiFactory::CreateSlider("LoadingSlider", canvas->transform(), Vector2(0), {200, 20});
  loading->SetInteractable(false);
  EventSystem::PointerDown({700, 360});
  EventSystem::PointerMove({720, 360});
  EventSystem::PointerUp({720, 360});
  EXPECT_EQ(loading->value(), 0);
  loading->SetValue(0.5f);  // code still drives it
  EXPECT_FLOAT_EQ(loading->value(), 0.5f);
}

class UiInputFieldFixture : public ::testing::Test {
 protected:
  UiInputFieldFixture() { Canvas::SetScreenSize({1280, 720}); }
  // Declared before the engine: tearing the scene down ends the edit of a focused field, which records it.
  std::vector<std::string> changes, ends;
  Engine engine;
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  InputField* field = UiFactory::CreateInputField("Name", canvas->transform(), Vector2(0), {300, 40});
  void SetUp() override {
    field->SetCharacterLimit(5);
    field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
  }
};

TEST_F(UiInputFieldFixture, typing_goes_to_the_focused_field_and_stops_at_the_limit) {
  EventSystem::TypeText("ignored");  // not focused yet
  ASSERT_TRUE(EventSystem::Click("Canvas/Name"));
  EXPECT_TRUE(field->isFocused());
  EventSystem::TypeText("Rex");
  EventSystem::TypeText("ford!");
  EXPECT_EQ(field->text(), "Rexfo");
  EXPECT_EQ(changes, (std::vector<std::string>{"Rex", "Rexfo"}));
  EXPECT_EQ(field->textComponent()->text(), "Rexfo");
  EXPECT_FALSE(field->placeholder()->enabled());
  EventSystem::TypeText("x");  // full: nothing changes, nothing raised
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_TRUE(ends.empty());
}

TEST_F(UiInputFieldFixture, the_limit_counts_characters_and_bad_bytes_are_dropped) {
  field->ActivateInputField();
  EventSystem::TypeText("\xD0\x9F\xD1\x80\xFF\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");  // "Привет" with a stray byte
  EXPECT_EQ(field->text(), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5");           // "Приве"
  EventSystem::Backspace();
  EXPECT_EQ(field->text(), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2");  // a whole letter went
  field->SetText("Wolfgang");                                    // code is held to the limit as well
  EXPECT_EQ(field->text(), "Wolfg");
}

TEST_F(UiInputFieldFixture, submit_and_pressing_elsewhere_end_the_edit_once) {
  field->ActivateInputField();
  EventSystem::TypeText("Ash\n");  // a line break submits a one-line field
  EXPECT_EQ(ends, (std::vector<std::string>{"Ash"}));
  EXPECT_FALSE(field->isFocused());
  EventSystem::TypeText("more");
  EXPECT_EQ(field->text(), "Ash");

  ASSERT_TRUE(EventSystem::Click("Canvas/Name"));
  EventSystem::PointerDown({10, 10});  // empty screen
  EventSystem::PointerUp({10, 10});
  EXPECT_EQ(ends, (std::vector<std::string>{"Ash", "Ash"}));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(UiInputFieldFixture, the_caret_blinks_on_real_time_while_the_game_is_paused) {
  field->SetCaretBlinkRate(0.5f);  // a two-second period: on for the first second
  field->ActivateInputField();
  Time::SetTimeScale(0);
  engine.StepSeconds(0.5f, 0.05f);
  EXPECT_TRUE(field->caretVisible());
  engine.StepSeconds(1.0f, 0.05f);
  EXPECT_FALSE(field->caretVisible());
  engine.StepSeconds(1.0f, 0.05f);
  EXPECT_TRUE(field->caretVisible());
}

TEST_F(UiWidgetFixture, a_click_flips_a_toggle_and_a_group_keeps_one_on) {
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  Toggle* on = UiFactory::CreateToggle("On", canvas->transform(), {-100, 0});
  Toggle* off = UiFactory::CreateToggle("Off", canvas->transform(), {100, 0});
  on->SetGroup(group);
  off->SetGroup(group);  // both start on; joining the group turned "On" off
  EXPECT_FALSE(on->isOn());
  EXPECT_TRUE(off->isOn());

  std::vector<bool> onChanges;
  on->onValueChanged.AddListener([&](bool v) { onChanges.push_back(v); });
  ASSERT_TRUE(EventSystem::Click("Canvas/On"));
  EXPECT_TRUE(on->isOn());
  EXPECT_FALSE(off->isOn());
  EXPECT_FLOAT_EQ(off->graphic()->alphaFactor(), 0.f);
  ASSERT_TRUE(EventSystem::Click("Canvas/On"));  // the last one on stays on
  EXPECT_TRUE(on->isOn());
  EXPECT_EQ(onChanges, (std::vector<bool>{true}));

  on->SetGroup(nullptr);
  ASSERT_TRUE(EventSystem::Click("Canvas/On"));
  EXPECT_FALSE(on->isOn());
}

}  // namespace
