/*
 * Turns nodes of the "home" scene layout into UI widgets by reading the rectangle, colour and font
 * size from a node and passing them to UiFactory. A caller takes a part from GameSceneLayout or
 * HomeLayout, goes down to the widget's node and passes it on with a name and a parent. Nothing is
 * kept between calls.
 */
#include "progression/scenes/WidgetBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/GUITextFadeOut.h"
#include "shared/UiFactory.h"

namespace Quorvane::Progression {

using Menu::Scenes::UiFactory;

Layout GameSceneLayout() { return Layout::LoadScene("home").Child("gameScene"); }
Layout HomeLayout() { return Layout::LoadScene("home").Child("home"); }

std::string L(const std::string& key) { return engine::Localization::Shared().Get(key); }

engine::Image* ImageFrom(const std::string& name, engine::Transform* parent, const Layout& node) {
  return UiFactory::Image(name, parent, node.Rect(), node.Colour("colour"));
}

engine::Text* TextFrom(const std::string& name, engine::Transform* parent, const Layout& node, const std::string& text,
                       engine::TextAnchor align) {
  return UiFactory::Text(name, parent, node.Rect(), text, node.Int("fontSize"), node.Colour("colour"), align);
}

// The label comes from the node as a localization key, whereas TextFrom shows the string its
// caller passes in.
engine::Button* ButtonFrom(const std::string& name, engine::Transform* parent, const Layout& node) {
  return UiFactory::KeyButton(name, parent, node.Rect(), node.String("text"), node.Int("fontSize"));
}

Game::GUITextFadeOut* FadingLine(const std::string& name, engine::Transform* parent, const Layout& node, bool backed) {
  return UiFactory::FadingLine(name, parent, node.Rect(), node.Int("fontSize"), node.Colour("colour"), backed);
}

// Reads the widget's game object at once, so widget must not be null.
engine::RectTransform* RectTransform(const engine::Graphic* widget) {
  return engine::RectTransform::Of(widget->gameObject());
}

}  // namespace Quorvane::Progression
