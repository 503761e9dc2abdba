#pragma once
#include <string>

#include "engine/ui/UiTypes.h"
#include "menu/scenes/SceneLayout.h"

namespace engine {
class Button;
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Quorvane::Game {
class GUITextFadeOut;
}

// Small helpers the progression builders share: widgets made from layout nodes of content/scenes/home.json.
namespace Quorvane::Progression {

using Layout = Menu::Scenes::SceneLayout;

Layout GameSceneLayout();  // the "gameScene" part
Layout HomeLayout();       // the "home" part

std::string L(const std::string& key);

// Each node holds "pos", "size" (and optional "anchor"); images a "colour"; texts "fontSize" and
// "colour"; buttons "fontSize" and "text" (a localization key).
engine::Image* ImageFrom(const std::string& name, engine::Transform* parent, const Layout& node);
engine::Text* TextFrom(const std::string& name, engine::Transform* parent, const Layout& node, const std::string& text,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Button* ButtonFrom(const std::string& name, engine::Transform* parent, const Layout& node);
// A notice line that fades out: the component stays on an active object, the label is its child "Line".
Game::GUITextFadeOut* FadingLine(const std::string& name, engine::Transform* parent, const Layout& node,
                                 bool backed = false);
engine::RectTransform* RectTransform(const engine::Graphic* widget);

}  // namespace Quorvane::Progression
