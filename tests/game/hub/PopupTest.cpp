/*
 * Checks the short-lived messages of the game: pooled world-space popups, the message window that
 * stops time and the notice that fades away. The popup tests register templates, let
 * PopupController take instances from the pool, and follow one from showing through rising and
 * fading to its return. The tests lean on exact frame arithmetic at 60 frames a second, so the
 * waits are chosen to fall just before or just after a change. Game time and real time are kept
 * apart, since popups stop with the first while a realtime notice does not.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/GUITextFadeOut.h"
#include "game/GameMessage.h"
#include "game/Popup.h"
#include "game/PopupController.h"
#include "game/PopupXp.h"
#include "tests/game/hub/HubWorld.h"

namespace Quorvane::Game::test {
namespace {

// A pool with the two popup templates, a camera and the popup controller.
class PopupTest : public HubWorld {
 protected:
  // Both templates must be registered under the controller's own names before a popup is shown.
  // Each has its TextMesh on a child, which is where Text() looks for it, and a speed of 1, so a
  // popup rises about one unit per second.
  PopupTest() {
    engine::Templates::Register(PopupController::kPopupTemplate, [](engine::GameObject& root) {
      engine::GameObject::Create("Text", root.transform())->AddComponent<engine::TextMesh>();
      root.AddComponent<Popup>()->speed = 1;
    });
    engine::Templates::Register(PopupController::kPopupXpTemplate, [](engine::GameObject& root) {
      engine::GameObject::Create("Text", root.transform())->AddComponent<engine::TextMesh>();
      root.AddComponent<PopupXp>()->speed = 1;
    });
    pool = engine::GameObject::Create("Pool")->AddComponent<engine::ObjectPool>();
    auto* cam = engine::GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 2, -10});
    popups = engine::GameObject::Create("Popups")->AddComponent<PopupController>();
    popups->gameCamera = cam->AddComponent<engine::Camera>();
    engine.Step();
  }

  // Returns the text of the newest popup. The list must not be empty, so tests fetch the pointer
  // while the popup is still showing.
  engine::TextMesh* Text() { return popups->popups.back()->GetComponentInChildren<engine::TextMesh>(); }

  engine::ObjectPool* pool = nullptr;
  PopupController* popups = nullptr;
};

using PopupNoticeTest = HubWorld;
using PopupMessageTest = HubWorld;

TEST_F(PopupTest, a_damage_number_rises_fades_out_in_two_seconds_and_goes_back_to_the_pool) {
  popups->Show({0, 1, 0}, "4", {1, 0, 0, 1}, 2, 0);
  ASSERT_EQ(popups->popups.size(), 1u);
  // Kept because the controller drops the popup from its list at the end, while the object itself
  // lives on in the pool and can still be inspected.
  engine::GameObject* shown = popups->popups.back();
  engine::TextMesh* text = Text();
  EXPECT_EQ(text->text(), "4");
  engine.StepSeconds(1);
  // Half of the two seconds has passed, so alpha is 1 - 1/2 = 0.5. The colour's other channels
  // must stay as given.
  EXPECT_NEAR(text->color().a, 0.5f, 0.02f);
  EXPECT_EQ(text->color().r, 1);
  EXPECT_GT(shown->transform()->position().y, 1.9f);
  // At 1.97 seconds alpha is 1 - 1.97/2 = 0.015, almost gone but still listed. The next 0.05
  // seconds cross the two-second end.
  engine.StepSeconds(0.97f);
  EXPECT_LT(text->color().a, 0.02f);
  engine.StepSeconds(0.05f);
  EXPECT_TRUE(popups->popups.empty());
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_EQ(pool->FreeCount(PopupController::kPopupTemplate), 1u);
}

TEST_F(PopupTest, a_frozen_popup_stays_still_and_opaque_then_fades_from_where_it_would_have_been) {
  // Two seconds of fading with a freeze of 0.7 keep the popup alive for 2.7 seconds in all.
  popups->ShowXp({0, 2, 0}, "+12", 2, 0.7f);
  engine::GameObject* shown = popups->popups.back();
  engine::TextMesh* text = Text();
  engine.StepSeconds(0.6f);
  EXPECT_EQ(text->color().a, 1);
  EXPECT_FLOAT_EQ(shown->transform()->position().y, 2);
  // Eight frames after 0.6 seconds is about 0.73. Alpha counts from the popup's start, so it drops
  // from 1 straight to about 1 - 0.73/2 = 0.63 instead of beginning its fade at 1.
  engine.StepFrames(8);  // just past the freeze
  EXPECT_NEAR(text->color().a, 0.65f, 0.03f);
  engine.StepSeconds(1.9f);  // 2.63 s
  // Alpha has been 0 since the two-second mark, yet the popup stays listed until time and freeze
  // together have run out.
  EXPECT_FALSE(popups->popups.empty());
  engine.StepSeconds(0.1f);
  EXPECT_TRUE(popups->popups.empty());
  EXPECT_EQ(pool->FreeCount(PopupController::kPopupXpTemplate), 1u);
}

TEST_F(PopupTest, popups_freeze_while_game_time_is_stopped) {
  popups->Show({0, 1, 0}, "+1", {1, 1, 0, 1}, 2, 0);
  engine.StepSeconds(0.5f);
  GameTimeController::Pause(this);
  // Read after the pause, at half a second into the fade; five more seconds would end the popup if
  // it ran on real time.
  const float alpha = Text()->color().a;
  engine.StepSeconds(5);
  EXPECT_EQ(Text()->color().a, alpha);
  EXPECT_EQ(popups->popups.size(), 1u);
}

TEST_F(PopupTest, the_alpha_is_measured_from_the_popups_start) {
  // With now = t + dt, alpha is 1 - now/time, never below 0, and stays 1 while the freeze lasts.
  // For example, 0.7 + 0.1 over 2 gives 0.6, while 2.6 + 0.1 would give -0.35 and is held at 0.
  struct Case {
    float t, dt, time, freeze;
    bool moving;
    float alpha;
  } cases[] = {{0, 0.5f, 2, 0, true, 0.75f},
               {0.5f, 0.2f, 2, 0.7f, false, 1},
               {0.7f, 0.1f, 2, 0.7f, true, 0.6f},
               {2.6f, 0.1f, 2, 0.7f, true, 0},
               {1.9f, 0.2f, 2, 0, true, 0}};
  for (const Case& c : cases) {
    PopupStep step = AdvancePopup(c.t, c.dt, c.time, c.freeze);
    EXPECT_EQ(step.moving, c.moving) << c.t;
    EXPECT_NEAR(step.alpha, c.alpha, 1e-5f) << c.t;
  }
}

TEST_F(PopupMessageTest, closing_the_message_restarts_time_one_frame_after_the_click) {
  auto* window = engine::UiFactory::CreateImage("Message", canvas->transform(), {0, 0}, {600, 300});
  // Inactive until the window and both buttons are assigned, so the component does not come alive
  // with empty references.
  auto* go = engine::GameObject::Create("GameMessage", false);
  auto* message = go->AddComponent<GameMessage>();
  message->messageObject = window->gameObject();
  message->messageText = engine::UiFactory::CreateText("Text", window->transform(), "");
  message->shortDescriptionText = engine::UiFactory::CreateText("Caption", window->transform(), "");
  message->closeButton = engine::UiFactory::CreateButton("Close", window->transform(), {0, -100}, {160, 40});
  message->closeButton2 = engine::UiFactory::CreateButton("Close2", window->transform(), {280, 130}, {30, 30});
  window->gameObject()->SetActive(false);
  go->SetActive(true);
  engine.Step();

  message->ShowWithPause("getLvl", "");
  EXPECT_EQ(message->messageText->text(), "reached level");
  EXPECT_EQ(message->shortDescriptionText->text(), "");
  EXPECT_EQ(engine::Time::timeScale(), 0);
  message->ShowWithPause("getLvl", "getLvl");  // shown again: the buttons are bound once, not twice
  EXPECT_EQ(message->closeButton->onClick.RuntimeListenerCount(), 1);
  // The second close button must do the same as the first. Time is still 0 right after the press
  // and changes only with the next step.
  message->closeButton2->Press();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine.Step();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(PopupNoticeTest, a_notice_fades_out_on_game_time_or_after_four_seconds_of_real_time) {
  auto* notice = engine::UiFactory::CreateText("Notice", canvas->transform(), "");
  auto* fade = engine::GameObject::Create("Fade")->AddComponent<GUITextFadeOut>();
  fade->textUI = notice;
  fade->objectToFade = notice->gameObject();
  engine.Step();

  fade->Write("saved");
  EXPECT_TRUE(notice->gameObject()->activeSelf());
  EXPECT_EQ(notice->text(), "saved");
  // A hundred steps of 0.04 s; each wait ends on a frame, so at 60 frames a second a step is 0.05 s.
  engine.StepSeconds(2);
  // A step of 0.04 seconds takes 2.4 frames and so waits for the third, which is 0.05 seconds. A
  // hundred steps last 5 seconds, and after 2 of them alpha is about 0.6.
  EXPECT_NEAR(notice->color().a, 0.6f, 0.05f);
  EXPECT_TRUE(notice->gameObject()->activeSelf());
  engine.StepSeconds(3.2f);
  EXPECT_FALSE(notice->gameObject()->activeSelf());

  // With game time stopped, only a fade that counts real time can make progress.
  GameTimeController::Pause(this);
  fade->WriteRealtime("name too short");
  engine.StepSeconds(3.9f);
  EXPECT_EQ(notice->color().a, 1);  // held for 4 s of real time
  engine.StepFrames(60);
  // About 4.9 seconds in: the fade has begun after the hold but is not finished. Another 60 frames
  // complete it.
  EXPECT_TRUE(notice->gameObject()->activeSelf());
  EXPECT_LT(notice->color().a, 0.6f);
  engine.StepFrames(60);
  EXPECT_FALSE(notice->gameObject()->activeSelf());

  fade->Write("again");
  fade->Write("and again");  // a new notice restarts the fade
  engine.StepFrames(2);
  // Reset hides the notice at once, in the middle of a running fade.
  fade->Reset();
  EXPECT_FALSE(notice->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Quorvane::Game::test
