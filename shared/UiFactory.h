#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/UiTypes.h"
#include "engine/ui/StackedWindow.h"
#include "shared/SceneLayout.h"

namespace engine {
class Button;
class Canvas;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace Quorvane::Game {
class GUITextFadeOut;
}

namespace Quorvane::Menu::Scenes {

// Builds the widget objects the scene builders and tests need, each with its rectangle and look.
class UiFactory {
 public:
  // A root canvas over the screen, scaled from 1280 x 720.
  static engine::Canvas* Canvas(const std::string& name, int sortingOrder);
  // The game's windows wait for the player, so they lie over every canvas the world and the quests put
  // up (food labels, a quest prop's panel, a race's countdown) and over the HUD's notices; the newest
  // window open lies over the others.
  static constexpr int kWindowOrder = engine::StackedWindow::kWindowOrder;
  static void LiftAsWindow(engine::GameObject* window);
  // A window's panel in the theme's colour with its frame.
  static engine::Image* WindowPanel(const std::string& name, engine::Transform* parent, const WidgetRect& rect);
  // A window's title in the theme's colour and size.
  static engine::Text* WindowTitle(engine::Transform* panel, const WidgetRect& rect, const std::string& text);
  // The window's one close button: an X at the panel's top right.
  static engine::Button* CloseButton(engine::Transform* panel);
  static engine::GameObject* Panel(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                   const engine::Color& colour);
  static engine::Image* Image(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                              const engine::Color& colour);
  static engine::Text* Text(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                            const std::string& text, int fontSize, const engine::Color& colour = engine::Color::White(),
                            engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
  // A label showing the text of a localization key, in whatever language the player picks.
  static engine::Text* KeyText(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                               const std::string& key, int fontSize,
                               const engine::Color& colour = engine::Color::White(),
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
  // A button with a label child named "Text": the game's primary button.
  static engine::Button* Button(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                const std::string& label, int fontSize = 28);
  // The same with the label the text of a localization key.
  static engine::Button* KeyButton(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                   const std::string& key, int fontSize = 28);
  static engine::Text* LabelOf(engine::Button* button);
  // The same in the theme's secondary look (back, cancel, decline).
  static engine::Button* SecondaryButton(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                         const std::string& label, int fontSize = 28);
  // A message line that shows and fades by itself: the fader sits on an always-active holder, the text is a
  // child it shows and hides. A backed line lies on a backing of the theme's panel that shows and fades
  // with it ("Backing/Line"), so it reads over a busy picture or another window.
  static Game::GUITextFadeOut* FadingLine(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                          int fontSize, const engine::Color& colour, bool backed = false);
  // A one-line text field: what is typed sits on the left, inset from the edge, at the given size.
  static engine::InputField* TextField(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                       int fontSize);
  static engine::Toggle* Toggle(const std::string& name, engine::Transform* parent, const WidgetRect& rect);
  // A horizontal bar from minValue to maxValue with a fill and a handle.
  static engine::Slider* Slider(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                float maxValue, bool wholeNumbers);

  static WidgetRect At(engine::Vector2 position, engine::Vector2 size);
  // Anchored to the parent's top-left corner, its own top-left corner `fromCorner` from there (y down is
  // negative): the HUD's left column.
  static WidgetRect TopLeft(engine::Vector2 fromCorner, engine::Vector2 size);
  // Keeps the widget off the screen's hidden edges (a notch, a camera cut-out): see engine::SafeArea.
  static void KeepInSafeArea(engine::GameObject* widget);
  static WidgetRect Stretched();
  static void Place(engine::GameObject* object, const WidgetRect& rect);
};

}  // namespace Quorvane::Menu::Scenes
