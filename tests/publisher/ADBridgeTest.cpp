/*
 * Checks the bridge between the game and its host application: calls going out by method name, and
 * messages coming back addressed to an object and one of its methods. A fake host records each
 * call and has only the methods a test provides, while a log capture shows what the bridge
 * reported. Messages are sent with the host's Send and followed by an engine step before their
 * effect is checked. The tests also press widgets to see which host method each one calls, and how
 * often.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "publisher/ADManager.h"
#include "publisher/CleanPackageData.h"
#include "publisher/ClickAD.h"
#include "publisher/EmailManager.h"
#include "publisher/MoreGameManager.h"
#include "publisher/ShowADOnAnyWhere.h"
#include "publisher/ZevADManager.h"
#include "shared/UiFactory.h"
#include "tests/publisher/ShellWorld.h"

using Quorvane::Menu::Scenes::UiFactory;
using shell_test::ShellWorld;
using V = engine::Vector2;

namespace {

using ADBridgeTest = ShellWorld;

TEST_F(ADBridgeTest, missing_host_methods_are_logged_with_their_parameter_list_and_play_goes_on) {
  struct Case {
    // A plain function pointer is enough, since the lambda in the last row captures nothing.
    void (*call)();
    const char* method;
    const char* line;
  } cases[] = {
      {&ZevADManager::ShowOPPO, "ShowOPPO", "接口：ShowOPPO()没有实现"},
      {&ZevADManager::ShowTestTable, "ShowTestChaPing", "接口：ShowTestChaPing()没有实现"},
      {&ZevADManager::ShellExit, "ShellExit", "接口：ShellExit()没有实现"},
      {[] { ZevADManager::ShowVideoAD("Obj", "Cb", "v"); }, "ShowVideo", "接口：ShowVideo(Obj,Cb,v)没有实现"},
  };
  for (const Case& c : cases) {
    log.Clear();
    host.ClearCalls();
    c.call();
    // The attempt is recorded even though the host doesn't have the method.
    ASSERT_EQ(host.Calls().size(), 1u) << c.method;
    EXPECT_EQ(host.Calls()[0].method, c.method);
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
  // Once the host has the method, the same request reports success and logs nothing about it.
  host.Provide("ShowOPPO");
  log.Clear();
  EXPECT_TRUE(ZevADManager::ShowAD("ShowOPPO"));
  EXPECT_FALSE(log.Contains("没有实现"));
}

// The second request replaces the first one's reward, and paying uses it up.
TEST_F(ADBridgeTest, two_video_requests_pay_only_the_second_once_and_a_stray_callback_pays_nothing) {
  host.Provide("ShowVideo");
  int first = 0, second = 0;
  ZevADManager::SetShowVideo([&] { ++first; });
  ZevADManager::SetShowVideo([&] { ++second; });
  ASSERT_EQ(host.Calls().size(), 2u);
  // The host is told which object and method to answer, so these two names must match the ones in
  // the messages sent below.
  EXPECT_EQ(host.Calls()[1].args, (std::vector<std::string>{"Zev_RewardManager", "RewardCallBack", ""}));
  // Logged once for two requests: the reward manager is set up by the first and reused by the
  // second.
  EXPECT_EQ(log.Count("激励管理器已就绪"), 1u);

  host.Send("Zev_RewardManager", "RewardCallBack", "");
  engine.Step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // The reward was already paid, so this callback reaches the manager but finds nothing to pay.
  host.Send("Zev_RewardManager", "RewardCallBack", "");  // no new request
  host.Send("Zev_RewardManager", "SomethingElse", "");   // not a method the manager opened
  engine.Step();
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(log.Contains("Host message dropped: no handler for Zev_RewardManager.SomethingElse"));
}

// A full second passes to show that no fallback or timeout grants the reward when the video can't
// be shown.
TEST_F(ADBridgeTest, without_a_video_host_a_request_never_pays) {
  int paid = 0;
  ZevADManager::SetShowVideo([&] { ++paid; });
  engine.StepSeconds(1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.Contains("接口：ShowVideo(Zev_RewardManager,RewardCallBack,)没有实现"));
}

// With clickNum 2, calls 1 and 2 are only counted and call 3 shows, then call 6. With 0 every call
// shows.
TEST_F(ADBridgeTest, show_ov_with_a_key_shows_every_n_plus_first_call_and_counts_across_restarts) {
  host.Provide("ShowOPPO");
  host.Provide("ShowVIVO");
  struct Case {
    int clickNum;
    std::vector<int> showingCalls;  // of calls 1..6
  } cases[] = {{0, {1, 2, 3, 4, 5, 6}}, {1, {2, 4, 6}}, {2, {3, 6}}};
  for (const Case& c : cases) {
    // The count is kept per key, so each case needs its own key to start from nothing.
    const std::string key = "ov" + std::to_string(c.clickNum);
    std::vector<int> showing;
    for (int call = 1; call <= 6; ++call) {
      // Drops the preferences held in memory, so the count must come back from storage. The
      // clickNum 1 case proves it: if the count were lost, call 4 would be a first call and the
      // showing calls would be 2 and 5, not 2, 4 and 6.
      if (call == 4) engine::Preferences::ResetShared();  // the application restarts
      host.ClearCalls();
      ZevADManager::ShowOV(key, c.clickNum);
      if (!host.Calls().empty()) {
        EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowOPPO", "ShowVIVO"}));
        showing.push_back(call);
      }
    }
    EXPECT_EQ(showing, c.showingCalls) << "clickNum " << c.clickNum;
  }
}

// Same counting rule as ShowOV with a key, but the widget makes a single host call named ShowOV
// and stays silent when the host lacks it.
TEST_F(ADBridgeTest, click_ad_calls_its_own_method_on_every_n_plus_first_press_without_logging) {
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  engine::Button* widget = UiFactory::Button("Ad", canvas->transform(), UiFactory::At(V(0), V(200, 80)), "ad");
  auto* click = widget->gameObject()->AddComponent<ClickAD>();
  click->_adtype = ADClass::ShowOV;
  click->弹出广告的点击次数 = 2;
  std::vector<int> calledOn;
  for (int press = 1; press <= 6; ++press) {
    host.ClearCalls();
    ASSERT_TRUE(engine::EventSystem::Click("Canvas/Ad"));
    // The press itself lands every time; only the host call is held back until the third.
    if (!host.Calls().empty()) {
      EXPECT_EQ(Calls(), std::vector<std::string>{"ShowOV"});
      calledOn.push_back(press);
    }
  }
  EXPECT_EQ(calledOn, (std::vector<int>{3, 6}));
  EXPECT_FALSE(log.Contains("没有实现"));
}

TEST_F(ADBridgeTest, huawei_widgets_log_their_placement_twice_and_call_it) {
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  UiFactory::Button("Play", canvas->transform(), UiFactory::At(V(-200, 0), V(200, 80)), "")
      ->gameObject()
      ->AddComponent<ADManager>();
  UiFactory::Button("Extra", canvas->transform(), UiFactory::At(V(200, 0), V(200, 80)), "")
      ->gameObject()
      ->AddComponent<ADManager7>();
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Play"));
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Extra"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"ShowOnPlay", "ShowButton4"}));
  // Two log lines for each press, while the host is called once.
  EXPECT_EQ(log.Count("ShowOnPlay"), 2u);
  EXPECT_EQ(log.Count("ShowButton4"), 2u);
  EXPECT_FALSE(log.Contains("没有实现"));
}

TEST_F(ADBridgeTest, a_host_that_hides_the_more_games_button_is_asked_again_when_it_comes_back) {
  // Created inactive so that the host's answer can be prepared first; the component asks as soon
  // as it becomes active.
  engine::GameObject* more = engine::GameObject::Create("Zev_MoreGameManager", false);
  more->AddComponent<MoreGameManager>();
  // The host replies to SetMoreGame by sending "-1" to the button's setMoreGame, the value that
  // hides it.
  host.AnswerWith("SetMoreGame", "Zev_MoreGameManager", "setMoreGame", "-1");
  more->SetActive(true);
  ASSERT_EQ(host.Calls().size(), 1u);
  EXPECT_EQ(host.Calls()[0].args, (std::vector<std::string>{"Zev_MoreGameManager", "setMoreGame", "1"}));
  engine.Step();
  EXPECT_FALSE(more->activeSelf());
  EXPECT_TRUE(log.Contains("隐藏Zev_MoreGameManager"));

  // Hiding also closes the handler, so a message sent now is dropped and logged and is not kept
  // for later.
  host.Send("Zev_MoreGameManager", "setMoreGame", "-1");  // while hidden nobody listens
  engine.Step();
  EXPECT_TRUE(log.Contains("Host message dropped: no handler for Zev_MoreGameManager.setMoreGame"));

  more->SetActive(true);
  // The count was not cleared, so 2 means the first question plus one new one on reactivation.
  EXPECT_EQ(host.Calls().size(), 2u);
}

TEST_F(ADBridgeTest, the_mail_label_shows_the_mailbox_the_host_names_and_logs_its_missing_call_bare) {
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  engine::Text* label =
      UiFactory::Text("Zev_EmailManager", canvas->transform(), UiFactory::At(V(0), V(300, 40)), "", 20);
  // The component receives its label in the setup callback, and its request to the host has
  // already gone out when the next line checks the log.
  auto* mail = label->gameObject()->AddComponentWith<EmailManager>([&](EmailManager& m) { m.EmailNum = label; });
  EXPECT_TRUE(log.Contains("接口：SetEmail()没有实现"));

  host.Send("Zev_EmailManager", "setEmail", "help");
  engine.Step();
  EXPECT_EQ(label->text(), EmailManager::LabelFor("help"));
  // rfind with position 0 matches only at the start, so this checks the label's prefix, with the
  // mailbox name placed before the @.
  EXPECT_EQ(label->text().rfind("客服邮箱：help@", 0), 0u);
  EXPECT_TRUE(mail->gameObject()->activeSelf());
}

TEST_F(ADBridgeTest, log_off_without_a_host_method_explains_the_callback_to_answer_with) {
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  engine::Button* button =
      UiFactory::Button("Zev_LogOutButton", canvas->transform(), UiFactory::At(V(0), V(225, 75)), "注销账号");
  button->gameObject()->AddComponent<CleanPackageData>();
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Zev_LogOutButton"));
  // The logged hint names the object and method to call back, and the test then sends exactly that
  // message.
  EXPECT_TRUE(
      log.Contains("CleanPackageData\n如果游戏内有需要因此清理的游戏数据，请回调(\"Zev_LogOutButton\","
                   "\"CleanPackageCallBack\",\"\")"));
  host.Send("Zev_LogOutButton", "CleanPackageCallBack", "");
  engine.Step();
  // No dropped message means that the widget had opened the callback under the advertised name.
  EXPECT_FALSE(log.Contains("Host message dropped"));
}

TEST_F(ADBridgeTest, show_ad_on_anywhere_adds_to_every_existing_widget_but_not_to_later_ones) {
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  int ownHandler = 0;
  engine::Button* early = UiFactory::Button("Early", canvas->transform(), UiFactory::At(V(-200, 0), V(200, 80)), "");
  early->onClick.AddListener([&] { ++ownHandler; });
  engine::Button* hidden = UiFactory::Button("Hidden", canvas->transform(), UiFactory::At(V(0, 200), V(200, 80)), "");
  // An inactive button must be found by the search as well, not only visible ones.
  hidden->gameObject()->SetActive(false);
  engine::GameObject::Create("ShowADOnAnyWhere")->AddComponent<ShowADOnAnyWhere>();
  // Gives the component a frame to go through the existing buttons before the late one is created.
  engine.Step();
  UiFactory::Button("Late", canvas->transform(), UiFactory::At(V(200, 0), V(200, 80)), "");

  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Early"));
  // The ad call is added beside the button's own listener and doesn't replace it.
  EXPECT_EQ(ownHandler, 1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"ShowADOnAnyWhere"});
  hidden->gameObject()->SetActive(true);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Hidden"));
  // One call from Early and one from Hidden; the press on Late below must leave the count at 2.
  EXPECT_EQ(Calls().size(), 2u);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Late"));
  EXPECT_EQ(Calls().size(), 2u);
}

}  // namespace
