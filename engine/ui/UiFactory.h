#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;

// Builds common widgets in code, wired the usual way (what scene layouts and tests need). Positions are
// anchored positions from the centre of the parent; sizes are in canvas units.
class UiFactory {
 public:
  // A screen-space canvas scaling from 1280 x 720.
  static Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
  static RectTransform* CreateRect(std::string name, Transform* parent, Vector2 position = Vector2(0),
                                   Vector2 size = Vector2(100, 100));
  static Image* CreateImage(std::string name, Transform* parent, Vector2 position, Vector2 size,
                            Color color = Color::White());
  // A label that lets presses through to what lies under it.
  static Text* CreateText(std::string name, Transform* parent, const std::string& text, Vector2 position = Vector2(0),
                          Vector2 size = Vector2(160, 30));
  // An image with a button and, when `label` is not empty, a child text "Text" filling it.
  static Button* CreateButton(std::string name, Transform* parent, Vector2 position = Vector2(0),
                              Vector2 size = Vector2(160, 30), const std::string& label = "");
  // A background image with the toggle and a check-mark child "Checkmark".
  static Toggle* CreateToggle(std::string name, Transform* parent, Vector2 position = Vector2(0),
                              Vector2 size = Vector2(30, 30));
  // Background, "Fill Area/Fill" and "Handle Slide Area/Handle", left to right.
  static Slider* CreateSlider(std::string name, Transform* parent, Vector2 position = Vector2(0),
                              Vector2 size = Vector2(160, 20));
  // An image with the field, a "Placeholder" text and a "Text" label.
  static InputField* CreateInputField(std::string name, Transform* parent, Vector2 position = Vector2(0),
                                      Vector2 size = Vector2(160, 30));
  // "Viewport" (clipping image) holding "Content" (anchored to the viewport's top-left, sized `contentSize`).
  static ScrollRect* CreateScrollView(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                      Vector2 contentSize);
};

}  // namespace engine
