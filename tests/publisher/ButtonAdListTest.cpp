/*
 * Follows a widget press from the widget's name, through the lists that hold that name, to the
 * methods asked of the test host. The first fixture empties the lists, so a test fills in just the
 * names it needs; one test then reaches the same path through real clicks that a ShowADManager
 * listens to. The rest load the lists from JSON, run the pop-out panels through their animations
 * and drive the test panel with the P and L keys. Time moves only when a test steps the engine, so
 * pairs of waits bracket the moment at which something must happen.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "publisher/ADList.h"
#include "publisher/NativeTestManager.h"
#include "publisher/PopOutController.h"
#include "publisher/ShowADManager.h"
#include "publisher/TouchDetection.h"
#include "publisher/ZevADManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/publisher/ShellWorld.h"

using Quorvane::Menu::Scenes::UiFactory;
using shell_test::ShellWorld;
using V = engine::Vector2;
using Methods = std::vector<std::string>;

namespace {

// Starts with empty placement lists and a host that has the six advertisement methods, so what a
// press asks for depends on the names the test adds.
class ButtonAdListTest : public ShellWorld {
 protected:
  ButtonAdListTest() {
    for (const char* m :
         {"ShowOPPO", "ShowVIVO", "ShowTestNative", "ShowTestChaPing", "ShowADOnPlay", "ShowADOnAnyWhere"})
      host.Provide(m);
    // ClickEvent reads the same lists that are edited here in place. ShellWorld unloads them
    // before and after each test, so neither this clearing nor the names a test adds carry over.
    lists = ADList::Resource("btnManager");
    for (BtnList& l : lists->按钮列表) l.按钮列表.clear();
  }

  // Hides ShellWorld::Press: it takes a widget name instead of a path and goes straight to
  // ClickEvent, so no widget of that name has to exist. Clearing the calls first means the result
  // holds this press alone.
  Methods Press(const std::string& name) {
    host.ClearCalls();
    ShowADManager::ClickEvent(name);
    return Calls();
  }
  // The reset releases the keys of an earlier Hold, so the keys given replace the old ones instead
  // of adding to them.
  void Hold(std::initializer_list<const char*> keys) {
    engine::Input::Reset();
    for (const char* k : keys) engine::Input::SetButton(k, true);
    engine.Step();  // held keys are seen from the next frame on
  }

  ADList* lists = nullptr;
};

// Each name sits in one list, except untagged, which is in none, and oppoPlay, which is in two.
// The results are compared as vectors, so the order of the calls counts as well.
TEST_F(ButtonAdListTest, each_list_asks_for_its_advertisements_and_the_anywhere_one_unless_exempt) {
  (*lists)[ADType::OV都弹广告按钮].Add("ov");
  (*lists)[ADType::OPPO广告的按钮].Add("oppo");
  (*lists)[ADType::VIVO广告的按钮].Add("vivo");
  (*lists)[ADType::测试原生的按钮].Add("native");
  (*lists)[ADType::测试插屏的按钮].Add("table");
  (*lists)[ADType::游戏操作的按钮].Add("play");
  (*lists)[ADType::激励广告的按钮].Add("video");
  (*lists)[ADType::不接广告的按钮].Add("none");
  (*lists)[ADType::OPPO广告的按钮].Add("oppoPlay");
  (*lists)[ADType::游戏操作的按钮].Add("oppoPlay");
  // Being listed adds that list's own request, while the play, video and none lists also take away
  // ShowADOnAnyWhere. For oppoPlay both effects combine: the OPPO list adds ShowOPPO, the play
  // list adds ShowADOnPlay and the anywhere request is gone.
  struct Case {
    const char* widget;
    Methods asks;
  } cases[] = {
      {"untagged", {"ShowADOnAnyWhere"}},
      {"ov", {"ShowOPPO", "ShowVIVO", "ShowADOnAnyWhere"}},
      {"oppo", {"ShowOPPO", "ShowADOnAnyWhere"}},
      {"vivo", {"ShowVIVO", "ShowADOnAnyWhere"}},
      {"native", {"ShowTestNative", "ShowADOnAnyWhere"}},
      {"table", {"ShowTestChaPing", "ShowADOnAnyWhere"}},
      {"play", {"ShowADOnPlay"}},
      {"video", {}},
      {"none", {}},
      {"oppoPlay", {"ShowOPPO", "ShowADOnPlay"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Press(c.widget), c.asks) << c.widget;
}

// The held keys are looked at before the lists are, so an edit already decides what the press that
// made it asks for. Press does not step the engine, so the keys stay held from one press to the
// next.
TEST_F(ButtonAdListTest, holding_a_and_o_lists_the_widget_for_oppo_within_the_same_press) {
  Hold({"A", "O"});
  EXPECT_EQ(Press("fresh"), (Methods{"ShowOPPO", "ShowADOnAnyWhere"}));
  EXPECT_TRUE((*lists)[ADType::OPPO广告的按钮].Contains("fresh"));
  EXPECT_EQ((*lists)[ADType::OPPO广告的按钮].按钮列表.size(), 1u);
  Press("fresh");  // already listed: not added twice
  EXPECT_EQ((*lists)[ADType::OPPO广告的按钮].按钮列表.size(), 1u);

  // The no-advertisement list removes just the anywhere request. The OPPO entry made above still
  // counts, so ShowOPPO is asked for.
  Hold({"H", "D"});
  EXPECT_EQ(Press("fresh"), Methods{"ShowOPPO"});  // now also in the no-advertisement list

  // T and D take the name out of both lists it was in, and the press then behaves like that of an
  // untagged widget.
  Hold({"T", "D"});
  EXPECT_EQ(Press("fresh"), Methods{"ShowADOnAnyWhere"});
  for (const BtnList& l : lists->按钮列表) EXPECT_FALSE(l.Contains("fresh")) << l.name;

  Hold({"A"});  // one key alone edits nothing
  Press("fresh");
  for (const BtnList& l : lists->按钮列表) EXPECT_FALSE(l.Contains("fresh")) << l.name;
}

// Uses real clicks instead of ClickEvent, so a request shows that the watcher has attached a
// listener to that widget. Two requests for one click would mean it had attached two.
TEST_F(ButtonAdListTest, the_watcher_hears_every_widget_of_each_new_scene_and_refresh_adds_only_new_ones) {
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Register("first", [](engine::Scene&) {
    engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
    UiFactory::Button("PlayButton", canvas->transform(), UiFactory::At(V(-200, 0), V(200, 80)), "");
    UiFactory::Toggle("MusicToggle", canvas->transform(), UiFactory::At(V(200, 0), V(60, 60)));
  });
  engine::SceneManager::Register("second", [](engine::Scene&) {
    engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
    UiFactory::Button("Other", canvas->transform(), UiFactory::At(V(0), V(200, 80)), "");
  });
  (*lists)[ADType::游戏操作的按钮].Add("PlayButton");
  (*lists)[ADType::更新列表的按钮].Add("Refresh");
  engine::SceneManager::LoadScene("first");
  engine.Step();
  // Made after the first scene is up and marked to survive, so the watcher meets this button in
  // both scenes.
  engine::Canvas* kept = UiFactory::Canvas("Kept", 5);
  UiFactory::Button("KeptButton", kept->transform(), UiFactory::At(V(0, -250), V(200, 60)), "");
  engine::DontDestroyOnLoad(kept->gameObject());
  auto* watcher = engine::GameObject::Create("Zev_ADManager")->AddComponent<ShowADManager>();
  // No frame is stepped between adding the component and these checks, so the watcher must take in
  // the running scene as it is added. It finds PlayButton and KeptButton, and MusicToggle as the
  // one toggle.
  EXPECT_TRUE(log.Contains("新场景已加载，场景名字first"));
  EXPECT_EQ(watcher->_allButton().size(), 2u);
  EXPECT_EQ(watcher->_allToggle().size(), 1u);

  host.ClearCalls();
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/PlayButton"));
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/MusicToggle"));
  // PlayButton is in the play list; MusicToggle is in no list and so falls back to the anywhere
  // request.
  EXPECT_EQ(Calls(), (Methods{"ShowADOnPlay", "ShowADOnAnyWhere"}));

  engine::SceneManager::LoadScene("second");
  engine.StepFrames(2);
  EXPECT_TRUE(log.Contains("新场景已加载，场景名字second"));
  // A widget kept across scenes is found again in every scene, yet a press of it asks once.
  host.ClearCalls();
  ASSERT_TRUE(engine::EventSystem::Click("Kept/KeptButton"));
  EXPECT_EQ(Calls(), Methods{"ShowADOnAnyWhere"});
  host.ClearCalls();
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Other"));
  EXPECT_EQ(Calls(), Methods{"ShowADOnAnyWhere"});

  // A widget made after the scene loaded is heard only after a refresh, and a watched one is not doubled.
  engine::Canvas* canvas = engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
  UiFactory::Button("Late", canvas->transform(), UiFactory::At(V(0, 200), V(200, 80)), "");
  // Only the name matters here: Refresh is in the update list, though no such widget exists.
  ShowADManager::ClickEvent("Refresh");
  EXPECT_TRUE(log.Contains("更新列表"));
  // The refresh works after a delay. At 0.5 seconds a click on Late is still unheard, and at 1.1
  // seconds (0.5 + 0.6) it is heard.
  engine.StepSeconds(0.5f);
  host.ClearCalls();
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Late"));
  EXPECT_TRUE(Calls().empty());
  engine.StepSeconds(0.6f);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Late"));
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Other"));
  // One request from Late and one from Other. A second listener left on Other by the refresh would
  // make it three.
  EXPECT_EQ(Calls(), (Methods{"ShowADOnAnyWhere", "ShowADOnAnyWhere"}));
  // The registry is shared by the whole process and ShellWorld does not clear it, so the two
  // scenes are taken out here.
  engine::SceneManager::ClearRegistry();
}

// Needs no engine or host, since LoadFile works on a path alone.
TEST(ButtonAdListFileTest, the_lists_load_by_placement_name_and_a_missing_list_names_the_file_and_key) {
  engine::test::TempFolder folder;
  folder.Write("good.json",
               R"({"OV都弹广告按钮": ["a"], "OPPO广告的按钮": [], "VIVO广告的按钮": [], "测试原生的按钮": [],
    "测试插屏的按钮": [], "游戏操作的按钮": ["b", "b"], "激励广告的按钮": [], "不接广告的按钮": [], "更新列表的按钮": []})");
  ADList good = ADList::LoadFile(folder / "good.json");
  EXPECT_TRUE(good[ADType::OV都弹广告按钮].Contains("a"));
  // The file holds b twice, and loading keeps it once, as adding a listed name does.
  EXPECT_EQ(good[ADType::游戏操作的按钮].按钮列表, std::vector<std::string>{"b"});
  // Type and name both come from the key the list stands under, which ties the enum values to the
  // key texts in the file.
  EXPECT_EQ(good[ADType::更新列表的按钮].adType(), ADType::更新列表的按钮);
  EXPECT_EQ(good[ADType::更新列表的按钮].name, "更新列表的按钮");

  // Holds the first of the nine keys and nothing else, so the error has to name OPPO广告的按钮, the
  // next one.
  folder.Write("short.json", R"({"OV都弹广告按钮": []})");
  try {
    ADList::LoadFile(folder / "short.json");
    FAIL() << "a file without all nine lists loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("short.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("OPPO广告的按钮"), std::string::npos);
  }
  // The file that ships with the content must itself carry all nine lists.
  EXPECT_NO_THROW(ADList::LoadFile(engine::ContentPath() / "publisher" / "btnManager.json"));
}

}  // namespace

namespace {

using ButtonAdTestPanelTest = ShellWorld;

// Showing the panel creates it when there is none, so the test starts from the static call and
// fetches the instance afterwards.
TEST_F(ButtonAdTestPanelTest, the_test_panel_pops_open_in_game_time_with_its_text_and_closes_back) {
  NativeTestManager::ShowTestNative("hello");
  NativeTestManager* panel = NativeTestManager::instance();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  EXPECT_EQ(panel->_infoText->text(), "hello");
  EXPECT_TRUE(panel->PanelInOpenAnimal);

  engine::Time::SetTimeScale(0);  // paused: the pop does not advance
  const float before = panel->_rect->sizeDelta().x;
  engine.StepSeconds(2.f);
  EXPECT_FLOAT_EQ(panel->_rect->sizeDelta().x, before);
  EXPECT_FALSE(panel->_openPanel);

  engine::Time::SetTimeScale(1);
  engine.StepSeconds(1.1f);
  EXPECT_TRUE(panel->_openPanel);
  EXPECT_FALSE(panel->PanelInOpenAnimal);
  // The closed width of 5 grows by a pop size of 87.5 to 92.5, while the height stays at 300.
  EXPECT_FLOAT_EQ(panel->_rect->sizeDelta().x, 5.f + 87.5f);
  EXPECT_FLOAT_EQ(panel->_rect->sizeDelta().y, 300.f);

  NativeTestManager::ShowTestNative();  // an open panel only changes its text
  EXPECT_EQ(panel->_infoText->text(), panel->_defaultInfo);
  EXPECT_FALSE(panel->PanelInOpenAnimal);

  // On an open panel this starts the closing, which brings the width back from 92.5 to 5.
  panel->ChangePanelState();
  engine.StepSeconds(1.1f);
  EXPECT_FALSE(panel->_openPanel);
  EXPECT_FLOAT_EQ(panel->_rect->sizeDelta().x, 5.f);
  // The second ShowTestNative reused the panel instead of making another.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<NativeTestManager>().size(), 1u);
}

// Unlike the test panel, this one is wired by hand: the closed width is read from the rectangle
// and the button is connected to ChangePanelState by the test.
TEST_F(ButtonAdTestPanelTest, a_pop_out_panel_starts_at_its_width_and_its_button_text_follows_the_state) {
  engine::Canvas* canvas = UiFactory::Canvas("Canvas", 0);
  engine::GameObject* panel =
      UiFactory::Panel("Pop", canvas->transform(), UiFactory::At(V(0), V(40, 300)), {0, 0, 0, 1});
  engine::Button* toggle = UiFactory::Button("Toggle", panel->transform(), UiFactory::At(V(0), V(30, 30)), "");
  auto* pop = panel->AddComponentWith<PopOutController>([&](PopOutController& p) {
    p.Btn_text = toggle->GetComponentInChildren<engine::Text>(true);
    p.popSize = 200;
  });
  toggle->onClick.AddListener(pop, &PopOutController::ChangePanelState);
  engine.Step();
  // The panel was laid out 40 wide, and that becomes the width it closes to. The text < stands for
  // closed and > for open.
  EXPECT_FLOAT_EQ(pop->initSize, 40.f);
  EXPECT_EQ(pop->Btn_text->text(), "<");
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Pop/Toggle"));
  engine.StepSeconds(0.5f);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/Pop/Toggle"));  // ignored while it runs
  engine.StepSeconds(0.6f);
  EXPECT_TRUE(pop->_openPanel);
  // 40 of initial width plus a popSize of 200. Had the second click counted, the panel would not
  // be open by now.
  EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->sizeDelta().x, 240.f);
  EXPECT_EQ(pop->Btn_text->text(), ">");
  pop->ClosePanel();
  engine.StepSeconds(0.5f);
  pop->OpenPanel();                      // stops the closing and opens from where it is
  EXPECT_TRUE(pop->PanelInCloseAnimal);  // a stopped animation keeps its flag
  // Opening from partway still finishes within 1.1 seconds, even with the closing flag left set.
  engine.StepSeconds(1.1f);
  EXPECT_TRUE(pop->_openPanel);
}

}  // namespace

namespace {

using ButtonAdTouchTest = ShellWorld;

// The panel is not asked for by the test; pressing P has to create it and fill in its text.
TEST_F(ButtonAdTouchTest, p_lists_the_cameras_in_the_test_panel_and_l_closes_it) {
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  engine::GameObject::Create("Map Camera")->AddComponent<engine::Camera>();
  auto* touch = engine::GameObject::Create("TouchDetection")->AddComponent<TouchDetection>();
  // A second detector must not take over the instance, which stays the first one made.
  engine::GameObject::Create("Copy")->AddComponent<TouchDetection>();
  engine::Input::PressButton("P");
  engine.StepFrames(2);
  EXPECT_EQ(TouchDetection::instance(), touch);
  EXPECT_TRUE(log.Contains("Camera 1 Name:Main Camera"));
  EXPECT_TRUE(log.Contains("Camera 2 Name:Map Camera"));
  NativeTestManager* panel = NativeTestManager::instance();
  ASSERT_NE(panel, nullptr);
  // The log numbers the cameras from 1, while the panel puts a semicolon after each name, the last
  // included.
  EXPECT_EQ(panel->_infoText->text(), "正在使用的摄像机们为：\nMain Camera;Map Camera;");
  engine.StepSeconds(1.1f);
  EXPECT_TRUE(panel->_openPanel);
  engine::Input::PressButton("L");
  // Leaves room for the frame in which L is seen as well as for the closing animation.
  engine.StepSeconds(1.2f);
  EXPECT_FALSE(panel->_openPanel);

  // Called directly, without a touch from the input. The counter n goes up even when nothing is
  // hit, and its value leads the text, followed by an empty list.
  touch->TouchBegan(engine::Vector2(640, 360));  // nothing in the world to hit
  EXPECT_EQ(touch->n, 1);
  EXPECT_EQ(panel->_infoText->text(), "1你点击到了这些按钮：\n");
}

}  // namespace
