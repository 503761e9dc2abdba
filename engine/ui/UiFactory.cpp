/*
 * Assembles ready-to-use widgets from GameObjects and components. CreateRect is the base step:
 * CreateImage and CreateText add a graphic to its object, and the composite widgets build on those
 * two. A composite puts its main component on the background image's object, makes the parts as
 * children and then hands them to that component through its setters. Sibling order matters,
 * because a later child is drawn over an earlier one.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

Canvas* UiFactory::CreateCanvas(std::string name, int sortingOrder) {
  GameObject* go = GameObject::Create(std::move(name));
  RectTransform::Ensure(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

// The rectangle is ensured right after creation, so callers can add a graphic to the object and
// lay it out at once.
RectTransform* UiFactory::CreateRect(std::string name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  RectTransform* rt = RectTransform::Ensure(go);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* UiFactory::CreateImage(std::string name, Transform* parent, Vector2 position, Vector2 size, Color color) {
  RectTransform* rt = CreateRect(std::move(name), parent, position, size);
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Text* UiFactory::CreateText(std::string name, Transform* parent, const std::string& text, Vector2 position,
                            Vector2 size) {
  RectTransform* rt = CreateRect(std::move(name), parent, position, size);
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->SetText(text);
  // The label usually lies over the widget it names; as a raycast target it would take the press
  // meant for the image below.
  label->SetRaycastTarget(false);
  // Dark grey, about 50 of 255 in each channel.
  label->SetColor({0.196f, 0.196f, 0.196f, 1});
  return label;
}

Button* UiFactory::CreateButton(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                const std::string& label) {
  // The image and the button share one object, so the image is the area that takes the press.
  Image* image = CreateImage(std::move(name), parent, position, size);
  auto* button = image->gameObject()->AddComponent<Button>();
  if (!label.empty()) {
    Text* text = CreateText("Text", image->transform(), label);
    // Filling the button replaces CreateText's default 160 x 30 box, so the label follows the
    // button's size.
    text->rectTransform()->Stretch();
    text->SetAlignment(TextAnchor::MiddleCenter);
  }
  return button;
}

Toggle* UiFactory::CreateToggle(std::string name, Transform* parent, Vector2 position, Vector2 size) {
  Image* background = CreateImage(std::move(name), parent, position, size);
  auto* toggle = background->gameObject()->AddComponent<Toggle>();
  // Centred at 80% of the background: a 30 x 30 toggle gets a 24 x 24 mark with 3 units free on
  // each side. It ignores raycasts, so a press on the mark still lands on the background.
  Image* check = CreateImage("Checkmark", background->transform(), Vector2(0), size * 0.8f, Color::Black());
  check->SetRaycastTarget(false);
  // A new Toggle starts on, so the mark belongs to the "on" state from the beginning.
  toggle->SetGraphic(check);
  return toggle;
}

Slider* UiFactory::CreateSlider(std::string name, Transform* parent, Vector2 position, Vector2 size) {
  Image* background = CreateImage(std::move(name), parent, position, size, {0.8f, 0.8f, 0.8f, 1});
  GameObject* go = background->gameObject();
  RectTransform* fillArea = CreateRect("Fill Area", go->transform());
  fillArea->Stretch();
  // Fill starts with no size of its own; its rectangle is handed to the slider below.
  Image* fill = CreateImage("Fill", fillArea->transform(), Vector2(0), Vector2(0));
  fill->SetRaycastTarget(false);
  RectTransform* handleArea = CreateRect("Handle Slide Area", go->transform());
  handleArea->Stretch();
  // Made after the fill area so that it is drawn on top. Its width is the slider's height: 20
  // units for the default 160 x 20.
  Image* handle = CreateImage("Handle", handleArea->transform(), Vector2(0), Vector2(size.y, 0));
  auto* slider = go->AddComponent<Slider>();
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  slider->SetTargetGraphic(handle);
  return slider;
}

InputField* UiFactory::CreateInputField(std::string name, Transform* parent, Vector2 position, Vector2 size) {
  Image* background = CreateImage(std::move(name), parent, position, size);
  // The placeholder comes first, so the typed text is drawn over it. Both start empty and fill the
  // field.
  Text* placeholder = CreateText("Placeholder", background->transform(), "");
  placeholder->rectTransform()->Stretch();
  Text* text = CreateText("Text", background->transform(), "");
  text->rectTransform()->Stretch();
  auto* field = background->gameObject()->AddComponent<InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  return field;
}

ScrollRect* UiFactory::CreateScrollView(std::string name, Transform* parent, Vector2 position, Vector2 size,
                                        Vector2 contentSize) {
  Image* background = CreateImage(std::move(name), parent, position, size, {1, 1, 1, 0.4f});
  // The zero size is only a starting value, as the viewport is stretched over the background next.
  Image* viewportImage = CreateImage("Viewport", background->transform(), Vector2(0), Vector2(0));
  RectTransform* viewport = viewportImage->rectTransform();
  viewport->Stretch();
  // The mask clips the content to the viewport, while the viewport's own white image stays undrawn
  // and the translucent background shows instead.
  viewport->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  RectTransform* content = CreateRect("Content", viewport->transform());
  content->SetAnchors({0, 1}, {0, 1});
  // With anchor and pivot both at the top-left, a zero anchored position puts the content's
  // top-left corner on the viewport's, whatever contentSize is.
  content->SetPivot({0, 1});
  content->SetSizeDelta(contentSize);
  content->SetAnchoredPosition(Vector2(0));
  auto* scroll = background->gameObject()->AddComponent<ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  return scroll;
}

}  // namespace engine
