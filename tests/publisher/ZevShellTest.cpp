/*
 * Runs the shell's canvas, pause panel, music and timed notices in a stepped engine and checks
 * when each one appears, locks its button or changes the time scale. ZevStartupTest uses the real
 * start-up scene, while the other fixtures build just the objects they need and wire the fields by
 * hand. Waits come in pairs, one ending just before a deadline and one just after it. Some delays
 * run in real time and go on at time scale 0, so the tests set or check the scale along with the
 * waits.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Interruptions.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "publisher/IZevMessageReceiver.h"
#include "publisher/TipTimer.h"
#include "publisher/Zev_BgmManager.h"
#include "publisher/Zev_CanvasController.h"
#include "publisher/Zev_MusicSetting.h"
#include "publisher/Zev_PausePanelController.h"
#include "publisher/Zev_PausePanelManager.h"
#include "publisher/scenes/StartupScene.h"
#include "shared/MusicMood.h"
#include "tests/publisher/ShellWorld.h"

using engine::GameObject;
using engine::Time;
using Quorvane::Menu::Scenes::UiFactory;
using shell_test::ShellWorld;
using V = engine::Vector2;

namespace {

// The start-up scene as the application builds it, with a one-frame stand-in for the menu at index 1.
class ZevStartupTest : public ShellWorld {
 protected:
  // Scenes are also loaded by index, in the order they are registered: startup must come first to
  // be scene 0, and the menu's place is then 1.
  ZevStartupTest() {
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("startup", BuildStartupScene);
    engine::SceneManager::Register("menu", [](engine::Scene&) { GameObject::Create("MenuStandIn"); });
    engine::SceneManager::LoadScene(0);
    engine.StepFrames(2);  // built at the end of the first frame, started in the second
  }
  ~ZevStartupTest() override { engine::SceneManager::ClearRegistry(); }

  GameObject* Obj(const char* path) { return engine::EventSystem::FindByPath(path); }
  // False both for a hidden object and for one that does not exist, so a mistyped path would
  // satisfy an EXPECT_FALSE.
  bool Shown(const char* path) { return Obj(path) && Obj(path)->activeInHierarchy(); }
};

// The load itself takes a few frames, so the remaining wait is the panel's minimum time. The
// checks fall at 0.5, 1.8 and 2.1 seconds, on both sides of the two-second limit.
TEST_F(ZevStartupTest, a_fast_load_holds_the_loading_panel_for_two_real_seconds_then_shows_entering_the_game) {
  host.Provide("ShowOPPO");
  host.Provide("ShowVIVO");
  EXPECT_TRUE(Shown("Zev_Canvas/HomePanel"));
  ASSERT_TRUE(Press("Zev_Canvas/HomePanel/StartButton"));
  EXPECT_TRUE(Shown("Zev_Canvas/LoadingPanel"));
  EXPECT_FALSE(Shown("Zev_Canvas/HomePanel"));

  engine.StepSeconds(0.5f);
  ASSERT_NE(GameObject::Find("MenuStandIn"), nullptr);  // loaded within a few frames
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(Shown("Zev_Canvas/LoadingPanel"));
  // Progress is already full, yet the panel stays: the minimum time holds it, not the loading.
  EXPECT_FLOAT_EQ(Zev_CanvasController::instance()->progressValue, 1.f);
  const float timeWhenLoaded = Time::time();

  engine.StepSeconds(1.3f);
  EXPECT_TRUE(Shown("Zev_Canvas/LoadingPanel"));
  EXPECT_EQ(Time::time(), timeWhenLoaded);  // game time stood still
  // No advertisement is asked for while the loading panel is up; the two requests come with the
  // pause panel below.
  EXPECT_TRUE(host.Calls().empty());

  engine.StepSeconds(0.3f);
  EXPECT_FALSE(Shown("Zev_Canvas/LoadingPanel"));
  ASSERT_TRUE(Shown("Zev_Canvas/PausePanel"));
  EXPECT_EQ(Obj("Zev_Canvas/PausePanel/InfoText")->GetComponent<engine::Text>()->text(), "Enter the game");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowOPPO", "ShowVIVO"}));
  // The shell outlived the scene change, once.
  EXPECT_EQ(GameObject::FindObjectsOfType<Zev_CanvasController>().size(), 1u);
}

// The second load builds another set of shell objects, which have to remove themselves in favour
// of the surviving ones.
TEST_F(ZevStartupTest, the_shell_objects_are_single_when_the_start_up_scene_is_loaded_again) {
  engine::SceneManager::LoadScene(0);
  engine.StepFrames(3);
  EXPECT_EQ(GameObject::FindObjectsOfType<Zev_CanvasController>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Zev_BgmManager>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Zev_PausePanelManager>().size(), 1u);
  // The copy's panels closing did not close the live canvas's home panel.
  EXPECT_TRUE(Shown("Zev_Canvas/HomePanel"));
  // The event is static, so a destroyed copy that stayed subscribed would still be called. One
  // subscriber means that just the live canvas is left.
  EXPECT_EQ(Zev_CanvasController::ALL_Zev_Panel_Close.SubscriberCount(), 1u);
}

// The period is the content's: as shipped, at most one notice in 30 minutes of play.
TEST_F(ZevStartupTest,
       the_health_notice_comes_at_one_and_a_half_periods_then_every_period_and_skips_while_a_callback_waits) {
  auto tipShown = [&] { return Shown("Zev_PausePanelManager/TipPanel"); };
  auto closeTip = [&] { Obj("Zev_PausePanelManager/TipPanel")->SetActive(false); };
  // Read from the manager so that the waits follow the content. With a period of 1800 seconds the
  // notices fall due at 2700, 4500, 6300 and 8100.
  const float period = static_cast<float>(Zev_PausePanelManager::instance()->TipDelay);
  EXPECT_GE(period, 30 * 60.f);
  // With 1800 this stops at 2699.8 seconds, and the next step goes to 2700.2, just past one and a
  // half periods.
  engine.StepSeconds(1.5f * period - 0.2f);
  EXPECT_FALSE(tipShown());
  engine.StepSeconds(0.4f);
  ASSERT_TRUE(tipShown());
  EXPECT_EQ(Obj("Zev_PausePanelManager/TipPanel/TipPanelText")->GetComponent<engine::Text>()->text(),
            "Healthy play reminder: please plan your play time sensibly.");
  closeTip();
  // Counted on from 2700.2, this reaches 4499.7 and the step after it 4500.3, around the second
  // due time.
  engine.StepSeconds(period - 0.5f);
  EXPECT_FALSE(tipShown());
  engine.StepSeconds(0.6f);
  EXPECT_TRUE(tipShown());
  closeTip();

  // The object name alone is enough to mark a callback as pending. The notice due in this period
  // is dropped, not postponed: after the name is cleared, the next one comes a full period later.
  Zev_PausePanelManager::CallBackObjectName = "Waiting";  // a callback notice is pending
  engine.StepSeconds(period);
  EXPECT_FALSE(tipShown());
  Zev_PausePanelManager::CallBackObjectName.clear();
  engine.StepSeconds(period);
  EXPECT_TRUE(tipShown());  // still scheduled
}

TEST_F(ZevStartupTest, a_notice_due_in_a_race_or_a_running_countdown_waits_for_its_end) {
  auto tipShown = [&] { return Shown("Zev_PausePanelManager/TipPanel"); };
  const float period = static_cast<float>(Zev_PausePanelManager::instance()->TipDelay);
  const int race = 0;
  // The hold is keyed by an address, so Release has to be given the same one.
  engine::Interruptions::Hold(&race);
  // Goes 600 seconds past the due time. The notice is kept back and appears within two frames of
  // the release.
  engine.StepSeconds(1.5f * period + 600.f);
  EXPECT_FALSE(tipShown());
  engine::Interruptions::Release(&race);
  engine.StepFrames(2);
  ASSERT_TRUE(tipShown());
  Obj("Zev_PausePanelManager/TipPanel")->SetActive(false);
  // With a period of 1800, the notice due at 2700 is shown at about 3300, so the next comes near
  // 5100 and not at 4500.
  engine.StepSeconds(period - 1.f);  // the next one a whole period after this one, not after its due time
  EXPECT_FALSE(tipShown());
  engine.StepSeconds(2.f);
  EXPECT_TRUE(tipShown());
}

// The data folder is new, so these are the defaults: music on, and volume step 6 of 10, which
// gives 0.6.
TEST_F(ZevStartupTest, the_music_follows_its_stored_state_and_volume) {
  Zev_BgmManager* music = Zev_BgmManager::instance();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->_aud->isPlaying());
  EXPECT_TRUE(music->_aud->loop());
  EXPECT_TRUE(music->_aud->ignoreListenerPause());
  EXPECT_FLOAT_EQ(music->_aud->volume(), 0.6f);
  // The fallback of -1 tells a stored 1 from a missing key, so this shows that the default was
  // written.
  EXPECT_EQ(engine::Preferences::Shared().GetInt("BGM_TYPE", -1), 1);
  EXPECT_TRUE(log.Contains("BGM 开启"));
}

class ZevMusicTest : public ShellWorld {
 protected:
  // Called by the tests and not by a constructor, so that a test can store preferences before the
  // music manager reads them.
  void StartMusic() {
    GameObject* object = GameObject::Create("Zev_BGM Manager");
    object->AddComponent<engine::AudioSource>();
    music = object->AddComponent<Zev_BgmManager>();
    // Set before the first frame is stepped, so the manager has a piece when it starts.
    music->_backGroundMusic = std::make_shared<engine::AudioClip>("m", 22050, 1, 22050);
    engine::Canvas* canvas = UiFactory::Canvas("Settings", 0);
    toggle = UiFactory::Toggle("MusicToggle", canvas->transform(), UiFactory::At(V(0, 100), V(60, 60)));
    // Ten whole steps; the stored volume is the step, and the music plays at a tenth of it.
    slider = UiFactory::Slider("VolumeSlider", canvas->transform(), UiFactory::At(V(0, -100), V(400, 30)), 10, true);
    label = UiFactory::Text("Volume", canvas->transform(), UiFactory::At(V(300, 0), V(200, 40)), "", 20);
    canvas->gameObject()->AddComponentWith<Zev_MusicSetting>([&](Zev_MusicSetting& s) {
      s._BGMController = toggle;
      s._volumeSlider = slider;
      s._volumeValue = label;
    });
    engine.Step();
  }
  Zev_BgmManager* music = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* label = nullptr;
};

// The 0 has to be stored before StartMusic, since the manager and the toggle both take their first
// state from it. Each press afterwards changes the toggle, the stored value and the playing
// together.
TEST_F(ZevMusicTest, music_stored_off_stays_silent_and_switching_it_on_stores_and_plays) {
  engine::Preferences::Shared().SetInt("BGM_TYPE", 0);
  StartMusic();
  EXPECT_FALSE(music->_aud->isPlaying());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(log.Contains("BGM 关闭"));
  ASSERT_TRUE(Press("Settings/MusicToggle"));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(engine::Preferences::Shared().GetInt("BGM_TYPE"), 1);
  EXPECT_TRUE(music->_aud->isPlaying());
  ASSERT_TRUE(Press("Settings/MusicToggle"));
  EXPECT_EQ(engine::Preferences::Shared().GetInt("BGM_TYPE"), 0);
  EXPECT_FALSE(music->_aud->isPlaying());
}

TEST_F(ZevMusicTest, the_volume_slider_stores_its_step_shows_it_and_sets_the_music_volume) {
  StartMusic();
  EXPECT_FLOAT_EQ(slider->maxValue(), 10.f);
  EXPECT_FLOAT_EQ(slider->value(), 6.f);
  EXPECT_EQ(label->text(), "Volume: 6");
  // Setting the value from code notifies the listeners, so this takes the same path as dragging
  // the slider: 7 is stored, shown, and becomes a volume of 0.7.
  slider->SetValue(7);
  EXPECT_EQ(engine::Preferences::Shared().GetInt("BGM_VOLUME_TYPE"), 7);
  EXPECT_EQ(label->text(), "Volume: 7");
  EXPECT_FLOAT_EQ(music->_aud->volume(), 0.7f);
}

// There is no Zev_BgmManager in this world, so the settings component must leave the slider alone.
// A stored volume key would show that it had still been listening.
TEST_F(ZevMusicTest, a_settings_panel_without_a_music_manager_does_nothing) {
  engine::Canvas* canvas = UiFactory::Canvas("Settings", 0);
  engine::Slider* s = UiFactory::Slider("VolumeSlider", canvas->transform(), UiFactory::At(V(0), V(400, 30)), 1, true);
  canvas->gameObject()->AddComponentWith<Zev_MusicSetting>([&](Zev_MusicSetting& m) { m._volumeSlider = s; });
  engine.Step();
  s->SetValue(1);
  EXPECT_FALSE(engine::Preferences::Shared().HasKey("BGM_VOLUME_TYPE"));
}

// A pause-panel manager with a notice and a pause panel, as the start-up scene lays it out.
class ZevPauseTest : public ShellWorld {
 protected:
  // The canvas is inactive while it is built, so the manager does not wake until its panel fields
  // are set. Activating it and stepping one frame then starts everything fully wired.
  ZevPauseTest() {
    engine::Canvas* canvas = UiFactory::Canvas("Zev_PausePanelManager", 32767);
    canvas->gameObject()->SetActive(false);
    manager = canvas->gameObject()->AddComponent<Zev_PausePanelManager>();
    GameObject* tip = UiFactory::Panel("TipPanel", canvas->transform(), UiFactory::At(V(0), V(800, 600)), {1, 1, 1, 1});
    tipText = UiFactory::Text("TipPanelText", tip->transform(), UiFactory::At(V(0, 50), V(600, 300)), "", 45);
    tipButton = UiFactory::Button("TipButton", tip->transform(), UiFactory::At(V(0, -200), V(225, 75)), "好的");
    GameObject* pause = UiFactory::Panel("PausePanel", canvas->transform(), UiFactory::Stretched(), {0, 0, 0, 1});
    pauseButton =
        UiFactory::Button("ContinueButton", pause->transform(), UiFactory::At(V(0, -250), V(225, 75)), "继续游戏");
    pause->AddComponent<Zev_PausePanelController>();
    manager->TipPanel = tip;
    manager->TipPanelText = tipText;
    manager->PausePanel = pause;
    canvas->gameObject()->SetActive(true);
    engine.Step();
  }
  bool TipShown() const { return manager->TipPanel->activeInHierarchy(); }
  bool PauseShown() const { return manager->PausePanel->activeInHierarchy(); }

  Zev_PausePanelManager* manager = nullptr;
  engine::Text* tipText = nullptr;
  engine::Button* tipButton = nullptr;
  engine::Button* pauseButton = nullptr;
};

// The fixture sets nothing but the panel fields, so this shows that timed notices have to be
// switched on and do not come by default.
TEST_F(ZevPauseTest, without_timed_tips_no_notice_comes) {
  engine.StepSeconds(120.f);
  EXPECT_FALSE(TipShown());
}

// Follows the whole chain: the notice's button closes it and opens the pause panel, which stops
// time, asks for advertisements and locks its own button for a while.
TEST_F(ZevPauseTest, the_pause_panel_stops_the_game_and_its_button_waits_two_real_seconds) {
  host.Provide("ShowOPPO");
  Time::SetTimeScale(0.5f);
  manager->ShowTip("休息一下");
  EXPECT_EQ(tipText->text(), "休息一下");
  EXPECT_EQ(Time::timeScale(), 0.5f);  // a notice alone does not stop time
  ASSERT_TRUE(Press("Zev_PausePanelManager/TipPanel/TipButton"));
  EXPECT_FALSE(TipShown());
  ASSERT_TRUE(PauseShown());
  EXPECT_EQ(Time::timeScale(), 0.f);
  // The host was given ShowOPPO alone, yet both names are recorded: a request for a method it
  // lacks is noted too.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowOPPO", "ShowVIVO"}));
  EXPECT_FALSE(log.Contains("没有实现"));  // the manager's own calls fail silently

  // 1.9 seconds is just short of the lock's end, and the next step takes it to 2.1. Time scale is
  // 0 throughout, so the lock must count real time.
  engine.StepSeconds(1.9f);
  EXPECT_EQ(engine::EventSystem::Click("Zev_PausePanelManager/PausePanel/ContinueButton").status,
            engine::ClickResult::Status::NotInteractable);
  engine.StepSeconds(0.2f);
  ASSERT_TRUE(Press("Zev_PausePanelManager/PausePanel/ContinueButton"));
  EXPECT_FALSE(PauseShown());
  // Closing restores the scale found before the pause, 0.5 here, and not simply 1.
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

// Accepts one method name and returns false for others, so a value in got shows that both the name
// and the value arrived.
struct Receiver : engine::Component, IZevMessageReceiver {
  std::vector<std::string> got;
  bool ReceiveMessage(const std::string& method, const std::string& value) override {
    if (method != "Reward") return false;
    got.push_back(value);
    return true;
  }
};

// While the callback waits, the target carries the suffix _XMZev, and it gets its own name back
// once the value is delivered.
TEST_F(ZevPauseTest, a_notice_with_a_callback_delivers_it_after_the_pause_panel_closes) {
  GameObject* target = GameObject::Create("Chest");
  auto* receiver = target->AddComponent<Receiver>();
  manager->ShowTip(target, "Reward", "5", "看完有奖");
  EXPECT_TRUE(log.Contains("Chest(Chest_XMZev)的 Reward 方法调用了弹窗.\n值为：5 ,提示信息为： 看完有奖"));
  EXPECT_EQ(target->name(), "Chest_XMZev");
  EXPECT_TRUE(Zev_PausePanelManager::CallbackPending());

  manager->ShowTip("别的提示");  // pending: not shown over the callback's notice
  EXPECT_EQ(tipText->text(), "看完有奖");

  ASSERT_TRUE(Press("Zev_PausePanelManager/TipPanel/TipButton"));
  engine.StepSeconds(2.1f);
  ASSERT_TRUE(Press("Zev_PausePanelManager/PausePanel/ContinueButton"));
  // Closing the pause panel only starts a short delay. Nothing has arrived right after the press,
  // and the value is there 0.2 seconds later.
  EXPECT_TRUE(receiver->got.empty());  // 0.1 s later
  engine.StepSeconds(0.2f);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"5"});
  EXPECT_EQ(target->name(), "Chest");
  EXPECT_FALSE(Zev_PausePanelManager::CallbackPending());
  EXPECT_TRUE(log.Contains("CallBack："));
}

// CallBack is called directly, without going through the panels. It has to clear the pending state
// even with no receiver left, because a pending callback makes ShowTip refuse plain notices.
TEST_F(ZevPauseTest, a_callback_whose_object_vanished_is_dropped_and_notices_come_again) {
  GameObject* target = GameObject::Create("Gone");
  manager->ShowTip(target, "Reward", "", "提示");
  engine::Destroy(target);
  // Gives the engine a frame to carry out the destruction before the callback looks for its
  // object.
  engine.Step();
  manager->CallBack();
  EXPECT_FALSE(Zev_PausePanelManager::CallbackPending());
  manager->ShowTip("下一个");
  EXPECT_EQ(tipText->text(), "下一个");
}

TEST_F(ZevPauseTest, a_notice_with_a_delay_counts_its_button_down_in_real_time) {
  Time::SetTimeScale(0);
  manager->ShowTip("稍等", 2);
  auto* label = tipButton->GetComponentInChildren<engine::Text>(true);
  EXPECT_EQ(label->text(), "好的(2)");
  EXPECT_FALSE(tipButton->interactable());
  engine.StepSeconds(1.05f);
  EXPECT_EQ(label->text(), "好的(1)");
  engine.StepSeconds(1.0f);
  EXPECT_EQ(label->text(), "好的");
  EXPECT_TRUE(tipButton->interactable());
}

// A canvas controller with a pause panel and a TipTimer below it. The timer is given its button
// but not its TipPanel, which it has to find itself before Shown can read it.
class ZevTipTimerTest : public ShellWorld {
 protected:
  ZevTipTimerTest() {
    engine::Canvas* canvas = UiFactory::Canvas("Zev_Canvas", 32767);
    // Kept inactive until the controller and the timer have their fields, as in ZevPauseTest.
    canvas->gameObject()->SetActive(false);
    auto* controller = canvas->gameObject()->AddComponent<Zev_CanvasController>();
    GameObject* pause = UiFactory::Panel("PausePanel", canvas->transform(), UiFactory::Stretched(), {0, 0, 0, 1});
    controller->PausePanel = pause;
    controller->_infoText = UiFactory::Text("InfoText", pause->transform(), UiFactory::At(V(0), V(600, 100)), "", 40);
    GameObject* holder = GameObject::Create("TipTimer", canvas->transform());
    UiFactory::Place(holder, UiFactory::Stretched());
    GameObject* panel =
        UiFactory::Panel("TipPanel", holder->transform(), UiFactory::At(V(0), V(800, 600)), {1, 1, 1, 1});
    confirm = UiFactory::Button("ConfirmButton", panel->transform(), UiFactory::At(V(0, -200), V(225, 75)), "确认");
    tipTimer = holder->AddComponentWith<TipTimer>([&](TipTimer& t) { t.Confirm_btn = confirm; });
    canvas->gameObject()->SetActive(true);
    engine.Step();
    // Closes the pause panel built above, so that seeing it later proves the confirm button opened
    // it.
    controller->closeallPanel();
  }
  bool Shown() const { return tipTimer->TipPanel->activeInHierarchy(); }
  std::string Label() const { return confirm->GetComponentInChildren<engine::Text>(true)->text(); }

  TipTimer* tipTimer = nullptr;
  engine::Button* confirm = nullptr;
};

// The notice comes at 60 seconds and its button counts 3, 2, 1 until about 63. The checks sit at
// 59.8 and 60.1, then one second apart.
TEST_F(ZevTipTimerTest, comes_at_60_seconds_then_every_48_with_a_three_second_countdown_on_confirm) {
  EXPECT_FALSE(Shown());
  engine.StepSeconds(59.8f);
  EXPECT_FALSE(Shown());
  engine.StepSeconds(0.3f);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Label(), "3");
  EXPECT_EQ(engine::EventSystem::Click("Zev_Canvas/TipTimer/TipPanel/ConfirmButton").status,
            engine::ClickResult::Status::NotInteractable);
  engine.StepSeconds(1.f);
  EXPECT_EQ(Label(), "2");
  engine.StepSeconds(1.f);
  EXPECT_EQ(Label(), "1");
  EXPECT_FALSE(confirm->interactable());
  engine.StepSeconds(1.f);
  // The button was built with the label 确认; after the countdown it carries the English text
  // instead of going back to that.
  EXPECT_EQ(Label(), "Confirm");
  ASSERT_TRUE(Press("Zev_Canvas/TipTimer/TipPanel/ConfirmButton"));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(engine::EventSystem::FindByPath("Zev_Canvas/PausePanel")->activeInHierarchy());
  EXPECT_EQ(engine::EventSystem::FindByPath("Zev_Canvas/PausePanel/InfoText")->GetComponent<engine::Text>()->text(),
            "Continue");
  // This host was given no methods, so the request fails, and here the failure is logged, unlike
  // the pause-panel manager's calls.
  EXPECT_TRUE(log.Contains("接口：ShowOPPO()没有实现"));  // the canvas goes through the logged bridge

  // The 48 seconds run from the showing, not from the press. About 3.1 of them are already gone,
  // so this wait of 44.7 ends at 107.8 seconds and the next step at 108.2, around 60 + 48.
  engine.StepSeconds(48.f - 3.1f - 0.2f);
  EXPECT_FALSE(Shown());
  engine.StepSeconds(0.4f);
  EXPECT_TRUE(Shown());
}

}  // namespace

// The game asks for a mood; the music crossfades to its piece at an even loudness and back when it ends.
TEST_F(ZevMusicTest, a_new_mood_crossfades_to_its_piece_and_the_old_one_comes_back_when_it_ends) {
  StartMusic();
  const auto menuClip = music->_aud->clip();
  // Its address identifies the request, so Withdraw must be given the same one.
  int owner = 0;
  Quorvane::Sound::MusicMood::Request(&owner, Quorvane::Sound::MusicMood::Mood::Tension);
  // One second lands inside the crossfade, when the old and the new piece play on two audio
  // sources of the same object.
  engine.StepSeconds(1.f);
  std::vector<engine::AudioSource*> playing;
  for (auto* s : music->gameObject()->GetComponents<engine::AudioSource>())
    if (s->isPlaying()) playing.push_back(s);
  ASSERT_EQ(playing.size(), 2u) << "both pieces sound while they cross";
  const float a = playing[0]->volume(), b = playing[1]->volume();
  // The squares of the two volumes must add up to 0.6 * 0.6 = 0.36. A plain linear fade would dip:
  // halfway, 0.3 and 0.3 give just 0.18.
  EXPECT_NEAR(a * a + b * b, 0.36f, 0.01f) << "equal power at the volume step";
  engine.StepSeconds(2.f);
  // Three seconds after the request the fade is over, and _aud refers to the source with the new
  // piece, back at the full volume step.
  EXPECT_EQ(music->_aud->clip(), Quorvane::Sound::MusicMood::ClipFor(Quorvane::Sound::MusicMood::Mood::Tension));
  EXPECT_FLOAT_EQ(music->_aud->volume(), 0.6f);
  Quorvane::Sound::MusicMood::Withdraw(&owner);
  engine.StepSeconds(3.f);
  // With no request left, the mood falls back to Menu, whose piece is the one now playing.
  EXPECT_EQ(music->_aud->clip(), Quorvane::Sound::MusicMood::ClipFor(Quorvane::Sound::MusicMood::Mood::Menu));
  EXPECT_NE(menuClip, nullptr);
}
