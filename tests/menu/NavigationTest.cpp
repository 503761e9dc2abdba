/*
 * Builds three navigable windows on one canvas, then clicks their buttons and checks what is
 * visible, which opened and closed events were raised and in what order, and what the controller's
 * static call stack holds. The fixture constructor already activates the canvas and steps the
 * engine, so Home is open and its event recorded before a test body starts; tests that compare
 * later events clear the list first. Events of the three windows go into one list, which is what
 * lets a test check their order across windows.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "shared/UiFactory.h"

using engine::GameObject;
using Quorvane::Menu::BackButtonNavigationElement;
using Quorvane::Menu::NavigationController;
using Quorvane::Menu::NavigationElement;
using Quorvane::Menu::Scenes::UiFactory;
using V = engine::Vector2;

namespace {

// Three windows: "Home" and "Shop" close the others (Shop has a back button), "Tips" opens over them.
class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    canvas = UiFactory::Canvas("Canvas", 0);
    // The canvas stays inactive while it is filled, so the back button and the start element are
    // set before the tree becomes active.
    canvas->gameObject()->SetActive(false);
    home = Element<NavigationElement>("Home", true, V(-400, 300));
    shop = Element<BackButtonNavigationElement>("Shop", true, V(0, 300));
    tips = Element<NavigationElement>("Tips", false, V(400, 300));
    shop->backButton =
        UiFactory::Button("Back", windows["Shop"]->transform(), UiFactory::At(V(0, -200), V(150, 60)), "");
    canvas->gameObject()->AddComponentWith<NavigationController>(
        [&](NavigationController& c) { c.startElement = home; });
    canvas->gameObject()->SetActive(true);
    engine.Step();
  }

  template <class E>
  E* Element(const std::string& name, bool closeOthers, V openButtonAt) {
    GameObject* window =
        UiFactory::Panel(name, canvas->transform(), UiFactory::At(V(0, -100), V(500, 300)), {1, 1, 1, 1});
    window->SetActive(false);
    windows[name] = window;
    engine::Button* open =
        UiFactory::Button("Open" + name, canvas->transform(), UiFactory::At(openButtonAt, V(150, 60)), "");
    // The element sits on an object beside its window, not on it, so hiding the window leaves the
    // element itself active.
    E* e = GameObject::Create(name + "Element", canvas->transform())->AddComponentWith<E>([&](E& el) {
      el.element = window;
      el.closeAllOtherWindows = closeOthers;
      el.openButtons = {open};
    });
    // The name is captured by value because the parameter is gone by the time the event is raised.
    e->ElementOpened.Add([this, name] { events.push_back("open " + name); });
    e->ElementClosed.Add([this, name] { events.push_back("close " + name); });
    return e;
  }

  // The name must be one of the three built by the constructor, since operator[] would insert a
  // null window for another one.
  bool Shown(const std::string& name) { return windows[name]->activeSelf(); }
  // Copies the static stack, bottom first, into raw pointers so a test can compare it whole with
  // an expected list.
  std::vector<NavigationElement*> Stack() const {
    std::vector<NavigationElement*> out;
    for (const auto& e : NavigationController::elementCallStack) out.push_back(e.Get());
    return out;
  }

  engine::Engine engine;
  engine::Canvas* canvas = nullptr;
  std::map<std::string, GameObject*> windows;
  NavigationElement* home = nullptr;
  BackButtonNavigationElement* shop = nullptr;
  NavigationElement* tips = nullptr;
  std::vector<std::string> events;
};

TEST_F(NavigationTest, the_start_element_opens_alone_and_is_the_bottom_of_the_stack) {
  EXPECT_EQ(NavigationController::allNavigationElements.size(), 3u);
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(Shown("Shop"));
  EXPECT_EQ(Stack(), std::vector<NavigationElement*>{home});
  EXPECT_EQ(events, std::vector<std::string>{"open Home"});
}

TEST_F(NavigationTest, opening_a_window_that_closes_others_pushes_it_and_back_reopens_the_one_below) {
  events.clear();
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/OpenShop"));
  EXPECT_FALSE(Shown("Home"));
  EXPECT_TRUE(Shown("Shop"));
  EXPECT_EQ(events, (std::vector<std::string>{"close Home", "open Shop"}));  // hidden ones raise no close
  EXPECT_EQ(Stack(), (std::vector<NavigationElement*>{home, shop}));

  // Going back takes shop off the top and then opens home, so the stack is still two entries long.
  engine::EventSystem::Click("Canvas/Shop/Back");
  EXPECT_TRUE(Shown("Home"));
  EXPECT_FALSE(Shown("Shop"));
  // Home is opened by its own Open, so it is pushed again.
  EXPECT_EQ(Stack(), (std::vector<NavigationElement*>{home, home}));
}

TEST_F(NavigationTest, a_window_that_leaves_others_open_keeps_them_and_the_stack) {
  // Tips was built with closeAllOtherWindows false, so opening it neither hides Home nor pushes an
  // entry.
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/OpenTips"));
  EXPECT_TRUE(Shown("Home"));
  EXPECT_TRUE(Shown("Tips"));
  EXPECT_EQ(Stack(), std::vector<NavigationElement*>{home});
}

TEST_F(NavigationTest, close_on_a_hidden_window_raises_nothing_and_back_without_a_window_below_does_nothing) {
  events.clear();
  shop->Close();
  EXPECT_TRUE(events.empty());
  // Home is the sole entry, so there is nothing beneath it to return to: the result is null and
  // Home stays on the stack.
  EXPECT_EQ(NavigationController::BackMenuElement(), nullptr);
  EXPECT_EQ(Stack(), std::vector<NavigationElement*>{home});
  EXPECT_TRUE(Shown("Home"));
}

TEST_F(NavigationTest, elements_opened_with_another_follow_their_own_rules) {
  home->otherNavigationElementsToOpen = {tips};
  events.clear();
  home->Open();
  EXPECT_TRUE(Shown("Home"));
  EXPECT_TRUE(Shown("Tips"));
  // Home is already showing, so reopening it closes it first. Tips opens after that closing pass
  // and before Home reports itself open, and so both end up visible.
  EXPECT_EQ(events, (std::vector<std::string>{"close Home", "open Tips", "open Home"}));
}

}  // namespace
