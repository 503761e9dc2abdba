/*
 * Exercises the first-launch window, from its opening over stopped time to the confirmation that
 * saves the player's choice and starts the tutorial. Clicks and typed text go through the window's
 * controls, and the effects are read from the player record, the catalogue, the model and the save
 * file. Other tests compare rectangles in world space to check the layout. Whether the window
 * opens depends on the catalogue's firstLaunch flag at the time the windows are built, so a test
 * that wants it closed clears the flag before Build.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/tutorial/Tutorial.h"
#include "menu/customization/CustomizationCharacterRotation.h"
#include "menu/customization/CustomizationPhenotype.h"
#include "menu/customization/EventTriggerCallbacks.h"
#include "tests/menu/customization/CustomizationWorld.h"

namespace Quorvane::Menu::Customization::test {
namespace {

class CustomizationFirstLaunch : public CustomizationWorld {
 protected:
  CustomizationFirstLaunch() {
    // Build fills in the windows struct, so it has to run before the form is taken from it.
    Build();
    form = windows.firstLaunch;
    tutorialObject = engine::GameObject::Create("Tutorial");
    tutorial = tutorialObject->AddComponent<Game::Tutorial>();
    // Default-constructed steps are enough here: the tests ask whether the tutorial is running,
    // not what its steps show.
    tutorial->tutorialSteps.resize(Game::Tutorial::kStepCount);
    form->tutorial = tutorial;
  }
  std::string Message() const { return form->textMessage->textUI->text(); }
  void Confirm() { Click(form->startGame->gameObject()); }

  CustomizationSexAndName* form = nullptr;
  engine::GameObject* tutorialObject = nullptr;
  Game::Tutorial* tutorial = nullptr;
};

TEST_F(CustomizationFirstLaunch, a_new_game_opens_the_window_over_stopped_time) {
  EXPECT_TRUE(form->customizationMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(form->input->characterLimit(), 25);
  EXPECT_TRUE(form->cameraAvatar->enabled());
}

TEST_F(CustomizationFirstLaunch, confirmation_messages_name_what_is_missing_and_save_nothing) {
  struct Case {
    const char* name;
    bool chooseSex;
    std::string message;
  };
  // A one-letter name without a sex yields both messages joined, the one about the name first.
  // "Rex" is long enough, so the request to choose a sex stands alone.
  const Case cases[] = {{"A", false, L("charNameTooShort") + L("alsoNeedToChooseSex")},
                        {"Rex", false, L("chooseMaleFemale")},
                        {"", false, L("charNameTooShort") + L("alsoNeedToChooseSex")}};
  // The cases share one window, so a refused confirmation has to leave it open and unsaved for the
  // next case to mean anything.
  for (const Case& c : cases) {
    form->input->SetText(c.name);
    Confirm();
    EXPECT_EQ(Message(), c.message) << "name '" << c.name << "'";
    EXPECT_TRUE(form->customizationMenu->activeSelf());
    EXPECT_TRUE(Catalogue().firstLaunch);
    EXPECT_FALSE(SaveFileExists());
  }
  // With a sex chosen and a one-letter name, the message is about the name alone. The confirmation
  // is refused, yet the record already holds the sex.
  Click(form->female->gameObject());
  form->input->SetText("Z");
  Confirm();
  EXPECT_EQ(Message(), L("charNameTooShort"));
  EXPECT_EQ(PlayerRecord().gender, Skills::SkillData::Gender::Female) << "the sex is written as it is chosen";
  // The chosen button is opaque and the other one is drawn at half alpha.
  EXPECT_FLOAT_EQ(form->female->targetGraphic()->color().a, 1.f);
  EXPECT_FLOAT_EQ(form->male->targetGraphic()->color().a, 0.5f);
}

TEST_F(CustomizationFirstLaunch, an_unedited_name_with_a_sex_confirms_saves_and_starts_the_tutorial) {
  Click(form->male->gameObject());
  Confirm();
  EXPECT_FALSE(form->customizationMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(Catalogue().firstLaunch);
  EXPECT_FALSE(form->cameraAvatar->enabled());
  EXPECT_EQ(PlayerRecord().Name(), "Player");
  EXPECT_TRUE(SaveFileExists());
  EXPECT_TRUE(tutorial->Running());

  // The save holds the choice: a fresh load keeps the window closed.
  Catalogue().firstLaunch = true;
  // The flag was set back to true in memory, so finding it false after loading shows that the
  // value came from the save.
  data->saveData->Load();
  EXPECT_FALSE(Catalogue().firstLaunch);
}

TEST_F(CustomizationFirstLaunch, the_name_field_takes_25_characters_and_no_more) {
  // The click gives the field the focus, which the typed text needs to reach it.
  ASSERT_TRUE(engine::EventSystem::Click(form->input->gameObject()));
  engine::EventSystem::TypeText("Абвгдеёжзийклмнопрстуфхцчш");  // 26 letters, two bytes each
  // The limit counts characters and not bytes: 25 bytes would hold just twelve of these two-byte
  // letters. The record follows the field while typing, before anything is confirmed.
  EXPECT_EQ(engine::utf8::Length(PlayerRecord().Name()), 25u);
  Click(form->male->gameObject());
  Confirm();
  EXPECT_FALSE(Catalogue().firstLaunch) << "25 characters are a valid name";
}

TEST_F(CustomizationFirstLaunch, sliders_store_truncated_weights_on_the_catalogue_and_the_model) {
  auto* shapes = form->customizationMenu->GetComponent<CustomizationPhenotype>();
  ASSERT_NE(shapes, nullptr);
  EXPECT_FLOAT_EQ(shapes->eyesSlider->value(), 30);
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(0), 30) << "the catalogue's shape is on the model at once";
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(6), 69);
  // The fraction is cut off, not rounded: 42.9 is stored as 42 and 99.99 below as 99, where
  // rounding would give 43 and 100.
  shapes->bellyFatSlider->SetValue(42.9f);
  EXPECT_EQ(Catalogue().phenotype.bellyFat, 42);
  // The enum value doubles as the index of the blend shape on the model's mesh.
  EXPECT_FLOAT_EQ(model->GetBlendShapeWeight(static_cast<int>(CustomizationPhenotype::BlendShapes::BellyFat)), 42);
  shapes->tailSlider->SetValue(99.99f);
  EXPECT_EQ(Catalogue().phenotype.tail, 99);
  EXPECT_EQ(Catalogue().phenotype.head1, 100) << "other shapes stay";
}

TEST_F(CustomizationFirstLaunch, the_typed_name_reads_at_the_size_of_its_label_and_sits_inside_the_field) {
  engine::Text* typed = form->input->textComponent();
  ASSERT_NE(typed, nullptr);
  engine::Transform* label = form->customizationMenu->transform()->Find("Panel/NameLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_GE(typed->fontSize(), label->gameObject()->GetComponent<engine::Text>()->fontSize());
  EXPECT_EQ(typed->alignment(), engine::TextAnchor::MiddleLeft);
  // Field and text are compared in world space, since their local rectangles have different
  // parents.
  const engine::UiRect field = form->input->GetComponent<engine::RectTransform>()->WorldRect();
  const engine::UiRect text = typed->rectTransform()->WorldRect();
  EXPECT_GT(text.xMin(), field.xMin()) << "inset from the field's left edge";
  EXPECT_LT(text.xMax(), field.xMax());
}

TEST_F(CustomizationFirstLaunch, no_slider_handle_covers_a_shape_name_or_another_handle) {
  engine::Transform* group = form->customizationMenu->transform()->Find("Panel/Sliders");
  ASSERT_NE(group, nullptr);
  std::vector<engine::UiRect> labels, handles;
  for (engine::Text* label : group->gameObject()->GetComponentsInChildren<engine::Text>(true))
    labels.push_back(label->rectTransform()->WorldRect());
  // Each slider adds two rectangles in a row, so handles 2k and 2k+1 are the two ends of slider k;
  // the pair loop below relies on this order.
  for (engine::Slider* slider : group->gameObject()->GetComponentsInChildren<engine::Slider>(true))
    for (float value : {slider->minValue(), slider->maxValue()}) {  // both ends of its travel
      slider->SetValue(value);
      handles.push_back(slider->handleRect()->WorldRect());
    }
  // Also guards the loops below, which would pass without checking anything if no slider were
  // found.
  ASSERT_EQ(handles.size(), 2u * CustomizationPhenotype::kBlendShapeCount);
  // The overlap must have a positive width and height, so rectangles that merely share an edge do
  // not meet.
  auto meet = [](const engine::UiRect& a, const engine::UiRect& b) {
    const engine::UiRect o = a.Intersect(b);
    return o.width > 0 && o.height > 0;
  };
  for (size_t h = 0; h < handles.size(); ++h) {
    for (const engine::UiRect& label : labels) EXPECT_FALSE(meet(handles[h], label)) << "handle " << h;
    // Starts at the first handle of the next slider, so the two ends of one slider are not
    // compared with each other: h = 0 and h = 1 both start at 2, h = 5 starts at 6. Pairs with
    // earlier sliders were covered when those were h.
    for (size_t other = h / 2 * 2 + 2; other < handles.size(); ++other)
      EXPECT_FALSE(meet(handles[h], handles[other])) << "handles " << h << " and " << other;
  }
}

TEST_F(CustomizationFirstLaunch, holding_a_turn_button_turns_the_preview_while_time_is_stopped) {
  auto* rotation = engine::GameObject::FindObjectOfType<CustomizationCharacterRotation>();
  ASSERT_NE(rotation, nullptr);
  engine::PointerEventData press;
  const float start = rotation->rotationObj->eulerAngles().y;
  rotation->rightButton->OnPointerDown(press);
  engine.StepFrames(10);
  const float turned = rotation->rotationObj->eulerAngles().y;
  // DeltaAngle measures along the circle, so passing 360 does no harm: from 359 to 9 degrees
  // counts as 10, not 350.
  EXPECT_GT(std::abs(engine::math::DeltaAngle(start, turned)), 1.f) << "turning while the world is stopped";
  rotation->leftButton->OnPointerDown(press);
  // Releasing one button stops the turning even though the other is still down, so the angle must
  // stay the same over the next ten frames.
  rotation->rightButton->OnPointerUp(press);  // released while the other is held
  const float held = rotation->rotationObj->eulerAngles().y;
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(rotation->rotationObj->eulerAngles().y, held);
}

// Adds no setup, because the base class leaves Build to the test and the flag has to be cleared
// before it.
class CustomizationLater : public CustomizationWorld {};

TEST_F(CustomizationLater, with_the_first_launch_over_the_window_never_opens) {
  Catalogue().firstLaunch = false;
  Build();
  // Build has already stepped three frames; five more would catch a window that opens late.
  engine.StepFrames(5);
  EXPECT_FALSE(windows.firstLaunch->customizationMenu->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace Quorvane::Menu::Customization::test
