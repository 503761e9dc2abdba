/*
 * Checks where UI widgets end up on screen, comparing world rectangles with numbers worked out by
 * hand. Each case builds a small widget tree under a canvas, changes a screen size, a transform, a
 * layout component or a scroll position, and reads the result back in screen pixels, with y
 * growing upwards. Layout groups are applied either directly through Rebuild() or by stepping the
 * engine, which also completes a Destroy(). The scroll cases send pointer events through
 * EventSystem and count the clicks that reach the buttons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// x and y are the lower left corner. The tolerance absorbs float rounding from scales and
// divisions.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// Members are initialised in declaration order and before the constructor body, so the engine
// exists when CreateCanvas runs, and the canvas exists when the screen size is set.
class UiLayoutFixture : public ::testing::Test {
 protected:
  // The screen size is process-wide: every case starts on the 1280 x 720 reference screen.
  UiLayoutFixture() { Canvas::SetScreenSize({1280, 720}); }
  // Puts the size back for whichever test runs next in the process, as a case may leave it at 1920
  // x 1080.
  ~UiLayoutFixture() override { Canvas::SetScreenSize({1280, 720}); }
  Engine engine;
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
};

TEST_F(UiLayoutFixture, a_corner_anchored_widget_keeps_to_its_corner_when_the_screen_grows) {
  RectTransform* close = UiFactory::CreateRect("Close", canvas->transform(), Vector2(0), {100, 100});
  close->SetAnchors({1, 1}, {1, 1});
  close->SetAnchoredPosition({-50, -50});
  // The centre is 50 in from the top right corner, at (1230, 670); half of 100 less gives 1180,
  // 620.
  ExpectRect(close->WorldRect(), 1180, 620, 100, 100);

  Canvas::SetScreenSize({1920, 1080});  // scale 1.5 from the 1280 x 720 reference
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  // Offset and size both scale: 1920 - 50 * 1.5 - 75 = 1770 and 1080 - 75 - 75 = 930. The anchored
  // position checked next is in canvas units, so it stays the same.
  ExpectRect(close->WorldRect(), 1770, 930, 150, 150);
  EXPECT_EQ(close->anchoredPosition(), Vector2(-50, -50));
}

TEST_F(UiLayoutFixture, scale_in_canvas_is_the_widgets_own_and_its_parents_scale_not_the_screens) {
  RectTransform* panel = UiFactory::CreateRect("Panel", canvas->transform(), Vector2(0), {400, 300});
  RectTransform* label = UiFactory::CreateRect("Label", panel->transform(), Vector2(0), {200, 40});
  Canvas::SetScreenSize({1920, 1080});  // the canvas's own scale of 1.5 does not count
  EXPECT_FLOAT_EQ(label->ScaleInCanvas(), 1);
  panel->transform()->SetLocalScale(Vector3(0.5f));  // a window growing in
  label->transform()->SetLocalScale(Vector3(0.8f));
  // Scales multiply down the chain: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(label->ScaleInCanvas(), 0.4f, 1e-5f);
  panel->transform()->SetLocalScale(Vector3(0));
  EXPECT_FLOAT_EQ(label->ScaleInCanvas(), 0);
}

TEST_F(UiLayoutFixture, match_width_or_height_picks_the_scale_on_a_wider_screen) {
  // Twice the reference width but the same height, so the two candidate scales are 2 and 1 and the
  // match value decides between them.
  Canvas::SetScreenSize({2560, 720});
  canvas->SetMatchWidthOrHeight(0);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
  canvas->SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
  canvas->SetMatchWidthOrHeight(0.5f);
  // Halfway blends the two scales geometrically, sqrt(2 * 1) = 1.41421, not as the plain average
  // of 1.5.
  EXPECT_NEAR(canvas->scaleFactor(), 1.41421f, 1e-4f);
}

TEST_F(UiLayoutFixture, moving_the_transform_moves_the_anchored_position_and_reparenting_keeps_the_place) {
  RectTransform* panel = UiFactory::CreateRect("Panel", canvas->transform(), {200, 0}, {300, 300});
  RectTransform* item = UiFactory::CreateRect("Item", canvas->transform(), {-100, 50}, {40, 40});
  item->transform()->SetPosition({700, 400, 0});  // screen pixels under a screen-space canvas
  // The anchor is the screen centre (640, 360), so 700 - 640 = 60 and 400 - 360 = 40.
  EXPECT_EQ(item->anchoredPosition(), Vector2(60, 40));

  // With true the item stays where it is on screen and its anchored position is worked out again.
  // The panel's centre is at x = 840, so x becomes 700 - 840 = -140.
  item->transform()->SetParent(panel->transform(), true);
  EXPECT_EQ(item->anchoredPosition(), Vector2(-140, 40));
  EXPECT_EQ(Vector2(item->WorldCenter()), Vector2(700, 400));
}

TEST_F(UiLayoutFixture, a_canvas_moved_into_another_takes_its_order_and_scale_and_is_its_own_root_again_outside) {
  canvas->SetSortingOrder(5);
  Canvas* popup = UiFactory::CreateCanvas("Popup");
  popup->SetSortingOrder(9);
  popup->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  RectTransform* label = UiFactory::CreateRect("Label", popup->transform(), Vector2(0), {200, 40});
  Canvas::SetScreenSize({1920, 1080});
  struct Case {
    const char* where;
    Transform* parent;
    bool root;
    int order;
    float scale;
  };
  // Going in and out again shows that the popup keeps its own order 9 and constant pixel scale
  // while nested, where the outer canvas's 5 and 1920 / 1280 = 1.5 apply instead.
  const Case cases[] = {{"alone", nullptr, true, 9, 1},
                        {"inside", canvas->transform(), false, 5, 1.5f},
                        {"alone again", nullptr, true, 9, 1}};
  for (const Case& c : cases) {
    popup->transform()->SetParent(c.parent, false);
    EXPECT_EQ(popup->isRootCanvas(), c.root) << c.where;
    EXPECT_EQ(popup->rootCanvas(), c.root ? popup : canvas) << c.where;
    EXPECT_EQ(popup->effectiveSortingOrder(), c.order) << c.where;
    EXPECT_FLOAT_EQ(popup->scaleFactor(), c.scale) << c.where;
  }
  // A nested or freed popup is still the nearest canvas above its label, whichever canvas is the
  // root.
  EXPECT_EQ(label->canvas(), popup);
  // Only the canvas component is destroyed, so the label lives on and can be asked. The popup is
  // outside the other canvas by now, which leaves none above the label.
  Destroy(popup);
  engine.Step();
  EXPECT_EQ(label->canvas(), nullptr) << "its canvas destroyed";
}

TEST_F(UiLayoutFixture, a_horizontal_group_spreads_controlled_children_over_its_width) {
  RectTransform* row = UiFactory::CreateRect("Row", canvas->transform(), Vector2(0), {400, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 10, 5, 5};
  group->spacing = 10;
  std::vector<RectTransform*> pips;
  for (int i = 0; i < 4; ++i) pips.push_back(UiFactory::CreateRect("Pip", row->transform(), Vector2(0), {30, 30}));
  // Were the fourth counted, the cells would shrink to (400 - 20 - 30) / 4 = 87.5.
  pips[3]->gameObject()->SetActive(false);  // inactive children take no room
  group->Rebuild();
  // Row spans x 440..840, y 310..410; three cells of (400 - 20 - 20) / 3 = 120.
  ExpectRect(pips[0]->WorldRect(), 450, 315, 120, 90);
  // Each cell starts 120 + 10 after the one before. The last ends at 830, leaving the padding of
  // 10 on the right, and the height is 100 - 5 - 5 = 90.
  ExpectRect(pips[1]->WorldRect(), 580, 315, 120, 90);
  ExpectRect(pips[2]->WorldRect(), 710, 315, 120, 90);
}

// The frame's layout pass keeps what it found on each rectangle: a group added to a row it has already laid
// out is applied from the next frame on, and one destroyed is left alone.
TEST_F(UiLayoutFixture, a_group_added_to_a_row_already_laid_out_is_applied_by_the_next_frame) {
  RectTransform* row = UiFactory::CreateRect("Row", canvas->transform(), Vector2(0), {400, 100});
  std::vector<RectTransform*> pips;
  for (int i = 0; i < 2; ++i) pips.push_back(UiFactory::CreateRect("Pip", row->transform(), Vector2(0), {30, 30}));
  engine.StepFrames(2);
  // With no group both pips sit centred on the row, at 640 - 15 and 360 - 15.
  ExpectRect(pips[0]->WorldRect(), 625, 345, 30, 30);
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  engine.StepFrames(1);
  // A new group has no padding or spacing here, so two children share the 400 as 200 each, at full
  // height.
  ExpectRect(pips[0]->WorldRect(), 440, 310, 200, 100);
  ExpectRect(pips[1]->WorldRect(), 640, 310, 200, 100);
  Destroy(group);
  engine.StepFrames(2);
  // The size is set only after the group is gone. A group still at work would stretch the pip back
  // to 200 in the next frame.
  pips[1]->SetSizeDelta({30, 30});
  engine.StepFrames(1);
  EXPECT_NEAR(pips[1]->WorldRect().width, 30, 1e-3f) << "no group sizes the row's children any more";
}

TEST_F(UiLayoutFixture, without_child_control_children_keep_their_size_and_sit_by_alignment) {
  RectTransform* row = UiFactory::CreateRect("Row", canvas->transform(), Vector2(0), {400, 100});
  auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // With control and expansion off on both axes, the group only places the children and leaves
  // their sizes alone.
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  group->spacing = 10;
  group->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = UiFactory::CreateRect("A", row->transform(), Vector2(0), {50, 20});
  RectTransform* b = UiFactory::CreateRect("B", row->transform(), Vector2(0), {70, 40});
  engine.Step();  // the UI system lays groups out every frame
  // 50 + 10 + 70 = 130 wide, centred in 400: starts at 440 + 135.
  ExpectRect(a->WorldRect(), 575, 350, 50, 20);
  // b follows a after the spacing, 575 + 50 + 10 = 635. Each child is centred in height by itself:
  // 360 - 20 = 340 for b, 360 - 10 = 350 for a.
  ExpectRect(b->WorldRect(), 635, 340, 70, 40);
}

TEST_F(UiLayoutFixture, a_vertical_group_uses_preferred_and_flexible_sizes) {
  RectTransform* column = UiFactory::CreateRect("Column", canvas->transform(), Vector2(0), {100, 300});
  auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Without forced expansion the spare height goes by flexible height alone, so the header stays
  // at its preferred 60.
  group->childForceExpandHeight = false;
  RectTransform* header = UiFactory::CreateRect("Header", column->transform());
  header->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
  RectTransform* body = UiFactory::CreateRect("Body", column->transform());
  // The body asks for no preferred height and is the one flexible child, so it takes all that is
  // left: 300 - 60 = 240.
  body->gameObject()->AddComponent<LayoutElement>()->flexibleHeight = 1;
  group->Rebuild();
  // Column spans y 210..510; the header takes the top 60, the body the rest.
  ExpectRect(header->WorldRect(), 590, 450, 100, 60);
  ExpectRect(body->WorldRect(), 590, 210, 100, 240);
}

// Adds a scroll view whose content is 400 taller than its viewport, so a normalized position of 1
// is the top and 0 is 400 px further down. At the start Item0 fills the view, Item1 lies at y
// 60..260 and Item2 at -140..60.
class UiScrollFixture : public UiLayoutFixture {
 protected:
  // A 200 x 200 view in the middle of the screen (x 540..740, y 260..460) over a 200 x 600 column of
  // three 200 x 200 buttons.
  ScrollRect* scroll = UiFactory::CreateScrollView("Scroll", canvas->transform(), Vector2(0), {200, 200}, {200, 600});
  std::vector<Button*> items;
  // The parentheses matter: vector<int>(3, 0) is three zeros, one counter per button, while braces
  // would make the two elements 3 and 0.
  std::vector<int> clicks = std::vector<int>(3, 0);

  void SetUp() override {
    scroll->SetHorizontal(false);
    for (int i = 0; i < 3; ++i) {
      Button* b = UiFactory::CreateButton("Item" + std::to_string(i), scroll->content()->transform());
      // Each call settles one axis: this one puts button i 200 * i below the content's top edge,
      // the next one fixes its x and width.
      b->GetComponent<RectTransform>()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                                                      200.f * static_cast<float>(i), 200);
      b->GetComponent<RectTransform>()->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 200);
      // i is copied because the loop variable is gone by the time a click arrives.
      b->onClick.AddListener([this, i] { ++clicks[i]; });
      items.push_back(b);
    }
  }
  // Moves in ten equal steps, as a real pointer would, so the scroll view can see the drag begin
  // partway. The last step lands on the end point before the release.
  void Drag(Vector2 from, Vector2 to) {
    EventSystem::PointerDown(from);
    for (int s = 1; s <= 10; ++s) EventSystem::PointerMove(from + (to - from) * (static_cast<float>(s) / 10.f));
    EventSystem::PointerUp(to);
  }
};

TEST_F(UiScrollFixture, content_outside_the_viewport_is_clipped_from_presses) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);  // top of the content in view
  EXPECT_TRUE(EventSystem::Click("Canvas/Scroll/Viewport/Content/Item0"));
  // Item1 lies wholly below the viewport, so the mask keeps the press from it although it is
  // active and has a listener.
  ClickResult hidden = EventSystem::Click("Canvas/Scroll/Viewport/Content/Item1");
  EXPECT_FALSE(hidden) << hidden.Describe();
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, 0}));
}

TEST_F(UiScrollFixture, dragging_scrolls_cancels_the_pressed_button_and_stops_at_the_end) {
  Drag({640, 300}, {640, 500});
  EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0}));
  // The scroll follows the finger from where the drag began: 20 px into the move, so 180 of 400.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.55f, 1e-4f);
  // The content has moved up by 180, which puts Item1 at y 240..440, mostly inside the view's
  // 260..460.
  EXPECT_TRUE(EventSystem::Click("Canvas/Scroll/Viewport/Content/Item1"));

  Drag({640, 300}, {640, 900});  // far past the end: clamped to the bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
  EXPECT_TRUE(EventSystem::Click("Canvas/Scroll/Viewport/Content/Item2"));
  // The second drag also began on Item1, yet its count stays at 1: that one comes from the Click,
  // as a drag cancels the press.
  EXPECT_EQ(clicks, (std::vector<int>{0, 1, 1}));
}

TEST_F(UiScrollFixture, setting_the_normalized_position_moves_the_content) {
  std::vector<float> seen;
  scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v.y); });
  scroll->SetVerticalNormalizedPosition(0);
  // Position 0 shows the bottom, so the content has moved up by the whole surplus, 600 - 200 =
  // 400.
  EXPECT_NEAR(scroll->content()->anchoredPosition().y, 400.f, 1e-3f);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(EventSystem::Click("Canvas/Scroll/Viewport/Content/Item2"));
}

}  // namespace

namespace {

TEST_F(UiScrollFixture, the_draw_list_runs_bottom_to_top_with_mask_clips) {
  // Order 3 puts this canvas above the fixture's, so its badge must come last in the list.
  Canvas* top = UiFactory::CreateCanvas("Top", 3);
  UiFactory::CreateImage("Badge", top->transform(), Vector2(0), {10, 10});
  std::vector<std::string> names;
  std::vector<UiSystem::DrawItem> items = UiSystem::Get().GraphicsInDrawOrder();
  for (auto& item : items) names.push_back(EventSystem::PathOf(item.graphic->gameObject()));
  // Parents before children, earlier siblings before later ones, the higher canvas order last.
  std::vector<std::string> expected{"Canvas/Scroll", "Canvas/Scroll/Viewport"};
  for (int i = 0; i < 3; ++i) expected.push_back("Canvas/Scroll/Viewport/Content/Item" + std::to_string(i));
  expected.push_back("Top/Badge");
  // Content has a rectangle but no entry of its own, which makes index 1 the viewport and index 2
  // the first button in the checks below.
  EXPECT_EQ(names, expected);
  EXPECT_FALSE(items[1].draw);  // the viewport's mask hides its own picture
  // A mask clips what is under it, not itself.
  EXPECT_FALSE(items[1].clip);
  // Fatal on failure, since the next line dereferences the optional clip.
  ASSERT_TRUE(items[2].clip);
  ExpectRect(*items[2].clip, 540, 260, 200, 200);
  EXPECT_EQ(items[2].graphic->ClipRect(), items[2].clip);  // asked of one graphic, the same answer
  // The badge has no mask above it, so it has no clip rectangle.
  EXPECT_FALSE(items.back().graphic->ClipRect());
}

}  // namespace
