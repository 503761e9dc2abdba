/*
 * Sends pointer presses, moves and releases into a small UI scene and checks which object reacts.
 * A press at a screen point goes to the topmost element there that takes presses, and the click
 * comes with a release on the same control. Clicks are also made by object path, where a
 * ClickResult tells whether the press reached the named button or what kept it away. All cases but
 * the world space one share a fixture with one canvas, one panel and one button; the last checks
 * that the widget list agrees with what a press would reach.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiListing.h"

using namespace engine;

namespace {

// A canvas over a 1280 x 720 screen with Canvas/Panel/PlayButton in the middle (640, 360).
class UiEventFixture : public ::testing::Test {
 public:  // the blocked-click cases arrange the scene through these
  // The screen size is process-wide: every case starts on the 1280 x 720 reference screen.
  UiEventFixture() { Canvas::SetScreenSize({1280, 720}); }
  ~UiEventFixture() override { Canvas::SetScreenSize({1280, 720}); }
  Engine engine;
  // Panel and button each take the member above as their parent, so this order of members has to
  // stay.
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  RectTransform* panel = UiFactory::CreateRect("Panel", canvas->transform(), Vector2(0), {400, 300});
  // The button covers x 560 to 720 and y 340 to 380 on the screen, which the points pressed in the
  // tests rely on.
  Button* play = UiFactory::CreateButton("PlayButton", panel->transform(), Vector2(0), {160, 40}, "Play");
  int clicks = 0;

  void SetUp() override {
    play->onClick.AddListener([this] { ++clicks; });
  }
};

TEST_F(UiEventFixture, a_press_and_release_on_a_button_clicks_it_once) {
  EventSystem::PointerDown({640, 360});
  EXPECT_EQ(clicks, 0);
  EventSystem::PointerUp({645, 362});
  EXPECT_EQ(clicks, 1);

  ClickResult r = EventSystem::Click("Canvas/Panel/PlayButton");
  EXPECT_TRUE(r) << r.Describe();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventFixture, a_button_that_closes_its_own_window_reports_the_click) {
  // The window goes inactive in the middle of its own click, and the result must still report
  // success.
  play->onClick.AddListener([this] { panel->gameObject()->SetActive(false); });
  ClickResult r = EventSystem::Click("Canvas/Panel/PlayButton");
  EXPECT_TRUE(r) << r.Describe();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
}

TEST_F(UiEventFixture, releasing_away_from_the_button_does_not_click) {
  EventSystem::PointerDown({640, 360});
  EventSystem::PointerMove({900, 600});
  EventSystem::PointerUp({900, 600});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventFixture, a_press_on_a_label_that_takes_presses_reaches_its_button) {
  // Each graphic of the button, its label included, now takes presses, so the label is hit first
  // and the press has to climb to its parent.
  for (Graphic* g : play->gameObject()->GetComponentsInChildren<Graphic>()) g->SetRaycastTarget(true);
  ClickResult r = EventSystem::Click("Canvas/Panel/PlayButton/Text");
  EXPECT_TRUE(r) << r.Describe();
  EXPECT_EQ(clicks, 1);
}

// One way to keep a click from the button: arrange changes the fixture's scene before the click,
// and expected is the reason the result must give.
struct BlockedCase {
  const char* what;
  std::function<void(UiEventFixture&)> arrange;
  ClickResult::Status expected;
};

class UiBlockedClick : public UiEventFixture, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(UiBlockedClick, the_button_is_not_clicked_and_the_result_says_why) {
  GetParam().arrange(*this);
  ClickResult r = EventSystem::Click("Canvas/Panel/PlayButton");
  EXPECT_EQ(r.status, GetParam().expected) << r.Describe();
  EXPECT_FALSE(r);
  EXPECT_EQ(clicks, 0);
}

using S = ClickResult::Status;
// Each case changes one thing. The statuses tell apart a button that refuses (NotInteractable)
// from one whose component is off (NotClickable), and a panel scaled to zero leaves nothing to
// hit, so the press misses. Renaming the button makes its old path lead nowhere.
INSTANTIATE_TEST_SUITE_P(
    UiBlockedCases, UiBlockedClick,
    ::testing::Values(
        BlockedCase{"covered",
                    [](UiEventFixture& f) {
                      // Added after the panel and as large as the screen, the overlay lies on top
                      // of the button.
                      UiFactory::CreateImage("Overlay", f.canvas->transform(), Vector2(0), {1280, 720});
                    },
                    S::Covered},
        BlockedCase{"inactive", [](UiEventFixture& f) { f.play->gameObject()->SetActive(false); }, S::Inactive},
        BlockedCase{"parent inactive", [](UiEventFixture& f) { f.panel->gameObject()->SetActive(false); }, S::Inactive},
        BlockedCase{"not interactable", [](UiEventFixture& f) { f.play->SetInteractable(false); }, S::NotInteractable},
        BlockedCase{"button disabled", [](UiEventFixture& f) { f.play->SetEnabled(false); }, S::NotClickable},
        BlockedCase{"canvas disabled", [](UiEventFixture& f) { f.canvas->SetEnabled(false); }, S::NotOnCanvas},
        BlockedCase{"scaled to zero", [](UiEventFixture& f) { f.panel->SetLocalScale(Vector3(0)); }, S::Missed},
        BlockedCase{"no such path", [](UiEventFixture& f) { f.play->gameObject()->SetName("Other"); }, S::NotFound}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "parent inactive" becomes
      // parent_inactive.
      std::string n = info.param.what;
      for (char& c : n) c = c == ' ' ? '_' : c;
      return n;
    });

TEST_F(UiEventFixture, covered_result_names_the_cover_and_an_overlay_that_ignores_presses_lets_clicks_through) {
  Image* overlay = UiFactory::CreateImage("Overlay", canvas->transform(), Vector2(0), {1280, 720});
  ClickResult r = EventSystem::Click("Canvas/Panel/PlayButton");
  EXPECT_EQ(r.detail, "Canvas/Overlay");
  EXPECT_NE(r.Describe().find("covered by 'Canvas/Overlay'"), std::string::npos);

  overlay->SetRaycastTarget(false);
  EXPECT_TRUE(EventSystem::Click("Canvas/Panel/PlayButton"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventFixture, an_earlier_sibling_lies_under_a_later_one) {
  // Both buttons share one spot; Back was added later and so lies on top until it is made the
  // first sibling.
  Button* back = UiFactory::CreateButton("Back", panel->transform(), Vector2(0), {160, 40});
  int backClicks = 0;
  back->onClick.AddListener([&] { ++backClicks; });
  EventSystem::PointerDown({640, 360});
  EventSystem::PointerUp({640, 360});
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(clicks, 0);

  back->transform()->SetAsFirstSibling();
  EXPECT_TRUE(EventSystem::Click("Canvas/Panel/PlayButton"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventFixture, the_canvas_with_the_higher_sorting_order_takes_the_press) {
  Canvas* popup = UiFactory::CreateCanvas("Popup", 5);
  Button* ok = UiFactory::CreateButton("Ok", popup->transform(), Vector2(0), {300, 100});
  int okClicks = 0;
  ok->onClick.AddListener([&] { ++okClicks; });

  // A click by path presses whatever lies on top at that point, so even a Covered result has
  // clicked Ok once.
  EXPECT_EQ(EventSystem::Click("Canvas/Panel/PlayButton").status, ClickResult::Status::Covered);
  EXPECT_EQ(okClicks, 1);

  canvas->SetSortingOrder(10);
  EXPECT_TRUE(EventSystem::Click("Canvas/Panel/PlayButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(okClicks, 1);
}

TEST_F(UiEventFixture, remove_all_listeners_keeps_the_scene_wiring) {
  std::vector<std::string> calls;
  // Drops the counting listener from SetUp, which is why clicks isn't checked here.
  play->onClick.RemoveAllListeners();
  play->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
  play->onClick.AddListener([&] { calls.push_back("runtime 1"); });
  play->onClick.AddListener([&] { calls.push_back("runtime 2"); });
  EventSystem::Click("Canvas/Panel/PlayButton");
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "runtime 1", "runtime 2"}));

  // Only the listeners added at run time go; the persistent one stays and still comes first.
  play->onClick.RemoveAllListeners();
  play->onClick.AddListener([&] { calls.push_back("rebound"); });
  calls.clear();
  EventSystem::Click("Canvas/Panel/PlayButton");
  EXPECT_EQ(calls, (std::vector<std::string>{"scene", "rebound"}));
  EXPECT_EQ(play->onClick.GetPersistentEventCount(), 1);
}

struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
};

TEST_F(UiEventFixture, a_member_listener_is_removed_by_identity) {
  Counter a, b;
  play->onClick.AddListener(&a, &Counter::Hit);
  play->onClick.AddListener(&b, &Counter::Hit);
  // A listener is matched by object and method together, so b keeps its own although the method is
  // the same.
  play->onClick.RemoveListener(&a, &Counter::Hit);
  play->Press();
  EXPECT_EQ(a.hits, 0);
  EXPECT_EQ(b.hits, 1);
}

// A hold button as game code writes it: reports press and release after the button's own handling.
class HoldButton : public Button {
 public:
  std::vector<bool> pressed;
  void OnPointerDown(PointerEventData& e) override {
    // The override replaces the base handler, so without this call the button's own press handling
    // would not run.
    Button::OnPointerDown(e);
    pressed.push_back(true);
  }
  void OnPointerUp(PointerEventData& e) override {
    Button::OnPointerUp(e);
    pressed.push_back(false);
  }
};

TEST_F(UiEventFixture, a_button_subclass_sees_press_and_release_and_still_clicks) {
  Image* img = UiFactory::CreateImage("Hold", canvas->transform(), {300, 0}, {100, 100});
  auto* hold = img->gameObject()->AddComponent<HoldButton>();
  int holdClicks = 0;
  hold->onClick.AddListener([&] { ++holdClicks; });
  EventSystem::PointerDown({940, 360});
  EXPECT_EQ(hold->currentSelectionState(), Selectable::SelectionState::Pressed);
  EventSystem::PointerUp({940, 360});
  EXPECT_EQ(hold->pressed, (std::vector<bool>{true, false}));
  EXPECT_EQ(holdClicks, 1);
}

TEST_F(UiEventFixture, event_trigger_reports_press_drag_and_release_with_positions) {
  Image* area = UiFactory::CreateImage("TouchArea", canvas->transform(), {-400, 0}, {300, 300});
  auto* trigger = area->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> log;
  auto record = [&](const char* what) {
    // The returned handler keeps a reference to log and its own copy of what, so log has to
    // outlive the events.
    return [&log, what](const PointerEventData& e) {
      log.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                    std::to_string(int(e.position.y)));
    };
  };
  trigger->onPointerDown.Add(record("down"));
  trigger->onBeginDrag.Add(record("begin"));
  trigger->onDrag.Add(record("drag"));
  trigger->onEndDrag.Add(record("end"));
  trigger->onPointerUp.Add(record("up"));
  trigger->onPointerClick.Add(record("click"));

  EventSystem::PointerDown({240, 360}, 3);
  EventSystem::PointerMove({244, 360}, 3);  // under the drag threshold
  // This point is 30 and 20 pixels from the press, past the threshold, so begin and the first drag
  // come together.
  EventSystem::PointerMove({270, 380}, 3);
  EventSystem::PointerUp({280, 380}, 3);
  // Releasing at a new point first gives one more drag there. Then come up, click and end, in that
  // order; the release, still on the pressed area, clicks despite the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"down 240,360", "begin 270,380", "drag 270,380", "drag 280,380",
                                           "up 280,380", "click 280,380", "end 280,380"}));
}

TEST_F(UiEventFixture, two_fingers_are_tracked_apart) {
  Button* other = UiFactory::CreateButton("Other", canvas->transform(), {400, 0}, {100, 100});
  int otherClicks = 0;
  other->onClick.AddListener([&] { ++otherClicks; });
  EventSystem::PointerDown({640, 360}, 0);
  EventSystem::PointerDown({1040, 360}, 1);
  // Finger 1 goes up first and clicks only its own button; finger 0's press stays pending until
  // its release.
  EventSystem::PointerUp({1040, 360}, 1);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(clicks, 0);
  EventSystem::PointerUp({640, 360}, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventFixture, an_object_deactivated_while_pressed_gets_no_click) {
  EventSystem::PointerDown({640, 360});
  play->gameObject()->SetActive(false);
  // The release comes while the button is inactive; bringing it back afterwards must not deliver
  // the lost click.
  EventSystem::PointerUp({640, 360});
  play->gameObject()->SetActive(true);
  EXPECT_EQ(clicks, 0);
}

}  // namespace

namespace {

TEST(UiWorldCanvas, a_world_space_panel_is_pressed_through_its_camera) {
  Canvas::SetScreenSize({1280, 720});
  Engine engine;
  GameObject* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<Camera>();
  Canvas* panel = UiFactory::CreateCanvas("QuestPanel");
  panel->SetRenderMode(Canvas::RenderMode::WorldSpace);
  panel->GetComponent<RectTransform>()->SetSizeDelta({4, 2});
  panel->transform()->SetPosition({0, 0, 10});  // straight ahead, facing the camera's view axis
  Button* take = UiFactory::CreateButton("Take", panel->transform(), Vector2(0), {2, 1});
  int clicks = 0;
  take->onClick.AddListener([&] { ++clicks; });

  // A world space canvas can't be pressed until it has a camera to map screen points through.
  EXPECT_EQ(EventSystem::Click("QuestPanel/Take").status, ClickResult::Status::NotOnCanvas);
  panel->SetWorldCamera(camera);
  ClickResult r = EventSystem::Click("QuestPanel/Take");
  EXPECT_TRUE(r) << r.Describe();
  EventSystem::PointerDown({1200, 700});  // far off the panel
  EventSystem::PointerUp({1200, 700});
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// The pointer leads into the given list, so it is dead once that list is refilled; null means the
// path isn't listed.
const UiWidget* Listed(const std::vector<UiWidget>& list, const std::string& path) {
  for (const UiWidget& w : list)
    if (w.path == path) return &w;
  return nullptr;
}

TEST_F(UiEventFixture, the_widget_list_gives_top_left_rectangles_texts_and_whether_a_press_reaches_each) {
  Button* corner = UiFactory::CreateButton("Corner", canvas->transform(), Vector2(0), {100, 50}, "Corner");
  auto* rt = corner->GetComponent<RectTransform>();
  // Anchor and pivot both sit in the top left corner. Anchored y grows upwards while the listed
  // rectangle counts from the top, so an offset of (10, -20) is listed as (10, 20).
  rt->SetAnchorMin({0, 1}), rt->SetAnchorMax({0, 1}), rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({10, -20});
  std::vector<UiWidget> list = ListUiWidgets();
  const UiWidget* c = Listed(list, "Canvas/Corner");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->rect, (UiRect{10, 20, 100, 50}));
  EXPECT_TRUE(c->clickable);
  const UiWidget* label = Listed(list, "Canvas/Panel/PlayButton/Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Play");
  EXPECT_FALSE(label->clickable);  // the button is the control, not its label
  EXPECT_TRUE(Listed(list, "Canvas/Panel/PlayButton")->clickable);

  // A window over the button covers it; a button made not interactable, or inactive, is no longer reached.
  UiFactory::CreateImage("Cover", canvas->transform(), Vector2(0), {300, 100}, Color::Black());
  corner->SetInteractable(false);
  list = ListUiWidgets();
  EXPECT_FALSE(Listed(list, "Canvas/Panel/PlayButton")->clickable);
  EXPECT_FALSE(Listed(list, "Canvas/Corner")->clickable);
  panel->gameObject()->SetActive(false);
  // An inactive widget is left out of the list altogether instead of being listed as not
  // clickable.
  EXPECT_EQ(Listed(ListUiWidgets(), "Canvas/Panel/PlayButton"), nullptr);
}

}  // namespace
