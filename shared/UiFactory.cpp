/*
 * Builds UI widgets in code as game objects with a rectangle and a look. A WidgetRect made by At,
 * TopLeft or Stretched goes through Place, which writes it to the object's RectTransform; Image
 * and Text do this for a new child, and the text buttons, toggle, slider and fading line are put
 * together from those two. Nothing is stored between calls: colours come from the caller, from the
 * theme current at the time of building, or from constants. The child name "Text" ties a button to
 * the calls that recolour or relabel it.
 */
#include "shared/UiFactory.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackedWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "shared/GUITextFadeOut.h"

namespace Quorvane::Menu::Scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

WidgetRect UiFactory::At(Vector2 position, Vector2 size) {
  WidgetRect r;
  r.position = position;
  r.size = size;
  return r;
}

// Anchors and pivot share the point {0, 1}, so the position runs from the parent's top-left corner
// to the widget's own: {20, -10} lies 20 units right of it and 10 below.
WidgetRect UiFactory::TopLeft(Vector2 fromCorner, Vector2 size) {
  WidgetRect r = At(fromCorner, size);
  r.anchorMin = r.anchorMax = r.pivot = {0, 1};
  return r;
}

// May be called again on the same widget: a second call finds the component and adds nothing.
void UiFactory::KeepInSafeArea(GameObject* widget) {
  if (!widget->GetComponent<engine::SafeArea>()) widget->AddComponent<engine::SafeArea>();
}

// Anchors at opposite corners make the widget follow its parent's size, and the zero size adds
// nothing to that span.
WidgetRect UiFactory::Stretched() {
  WidgetRect r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.size = {0, 0};
  return r;
}

// The given size counts only when both anchors are the same point. For any other anchors it is
// replaced by zero, so a caller that wants an inset must set the size delta after this call, as
// Toggle does for its check mark.
void UiFactory::Place(GameObject* object, const WidgetRect& rect) {
  RectTransform* rt = RectTransform::Ensure(object);
  rt->SetAnchors(rect.anchorMin, rect.anchorMax);
  rt->SetPivot(rect.pivot);
  // With stretched anchors the size is what the rectangle adds to the parent's span.
  rt->SetSizeDelta(rect.anchorMin == rect.anchorMax ? rect.size : Vector2(0));
  rt->SetAnchoredPosition(rect.position);
}

engine::Canvas* UiFactory::Canvas(const std::string& name, int sortingOrder) {
  GameObject* object = GameObject::Create(name);
  RectTransform::Ensure(object);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({1280, 720});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetExpand(true);  // phones are wider and tablets squarer than 16:9: the whole layout stays on screen
  return canvas;
}

Game::GUITextFadeOut* UiFactory::FadingLine(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                            int fontSize, const Color& colour, bool backed) {
  GameObject* holder = GameObject::Create(name, parent);
  Place(holder, rect);
  // Stays null for a line without a backing; the text's parent, the object to hide and the fader's
  // field below all depend on that.
  engine::Image* backing = nullptr;
  if (backed) {
    backing = Image("Backing", holder->transform(), Stretched(), engine::UiTheme::Current().panel);
    backing->SetRaycastTarget(false);  // a notice never takes the presses meant for what lies beneath
  }
  engine::Text* line =
      Text("Line", backing ? backing->transform() : holder->transform(), Stretched(), "", fontSize, colour);
  // The line is a child of the backing, so switching the backing off hides both. Without a backing
  // the text object itself is switched.
  GameObject* shown = backing ? backing->gameObject() : line->gameObject();
  // Hidden from the start, so an empty line or a bare backing does not show before there is a
  // message.
  shown->SetActive(false);
  return holder->AddComponentWith<Game::GUITextFadeOut>([&](Game::GUITextFadeOut& f) {
    f.textUI = line;
    f.objectToFade = shown;
    f.backing = backing;
  });
}

void UiFactory::LiftAsWindow(GameObject* window) { engine::StackedWindow::Lift(window, kWindowOrder); }

engine::Image* UiFactory::WindowPanel(const std::string& name, engine::Transform* parent, const WidgetRect& rect) {
  engine::Image* panel = Image(name, parent, rect, engine::UiTheme::Current().panel);
  engine::UiTheme::StylePanel(*panel);
  return panel;
}

engine::Text* UiFactory::WindowTitle(engine::Transform* panel, const WidgetRect& rect, const std::string& text) {
  engine::Text* title = Text("Title", panel, rect, text, engine::UiTheme::Current().titleSize);
  engine::UiTheme::StyleTitle(*title);
  return title;
}

engine::Button* UiFactory::CloseButton(engine::Transform* panel) { return engine::UiTheme::CloseButton(panel); }

// The same widget as Image, for callers that want the object to hang children on rather than the
// image component.
GameObject* UiFactory::Panel(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                             const Color& colour) {
  return Image(name, parent, rect, colour)->gameObject();
}

engine::Image* UiFactory::Image(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                const Color& colour) {
  GameObject* object = GameObject::Create(name, parent);
  Place(object, rect);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(colour);
  return image;
}

engine::Text* UiFactory::Text(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                              const std::string& text, int fontSize, const Color& colour, engine::TextAnchor align) {
  GameObject* object = GameObject::Create(name, parent);
  Place(object, rect);
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(colour);
  label->SetAlignment(align);
  label->SetRaycastTarget(false);  // presses go to the widget beneath
  return label;
}

// The background image and the button sit on one object, and the label is a child stretched over
// it. SecondaryButton and LabelOf find that child by the name "Text", so renaming it here breaks
// them.
engine::Button* UiFactory::Button(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                  const std::string& label, int fontSize) {
  const engine::UiTheme& theme = engine::UiTheme::Current();
  engine::Image* background = Image(name, parent, rect, theme.primary);
  auto* button = background->gameObject()->AddComponent<engine::Button>();
  engine::Text* text = Text("Text", background->transform(), Stretched(), label, fontSize, theme.primaryText);
  // A long translation shrinks to fit its button instead of leaving it.
  text->SetResizeTextForBestFit(true);
  // Keeps the minimum from passing the maximum: size 28 may shrink to 12, while size 10 gives 10
  // for both and stays as it is.
  text->SetResizeTextMinSize(std::min(fontSize, 12));
  text->SetResizeTextMaxSize(fontSize);
  return button;
}

// Builds the primary button first and then overwrites its two colours, so the layout and the
// shrinking of long labels come from Button and need no second copy here.
engine::Button* UiFactory::SecondaryButton(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                           const std::string& label, int fontSize) {
  engine::Button* button = Button(name, parent, rect, label, fontSize);
  const engine::UiTheme& theme = engine::UiTheme::Current();
  button->GetComponent<engine::Image>()->SetColor(theme.secondary);
  button->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->SetColor(theme.secondaryText);
  return button;
}

engine::Text* UiFactory::KeyText(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                 const std::string& key, int fontSize, const Color& colour, engine::TextAnchor align) {
  // Starts with an empty text, because the words come from the key set on the next line.
  engine::Text* label = Text(name, parent, rect, "", fontSize, colour, align);
  label->SetTextKey(key);
  return label;
}

engine::Button* UiFactory::KeyButton(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                     const std::string& key, int fontSize) {
  engine::Button* button = Button(name, parent, rect, "", fontSize);
  // The key goes on the label that Button has just made, so the lookup by name finds it.
  LabelOf(button)->SetTextKey(key);
  return button;
}

// Returns null when the button has no direct child named "Text", so a caller with a button built
// elsewhere has to check the result.
engine::Text* UiFactory::LabelOf(engine::Button* button) {
  engine::Transform* label = button->transform()->Find("Text");
  return label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Toggle* UiFactory::Toggle(const std::string& name, engine::Transform* parent, const WidgetRect& rect) {
  engine::Image* box = Image(name, parent, rect, Color{0.95f, 0.95f, 0.95f, 1});
  auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
  WidgetRect inset = Stretched();
  engine::Image* check = Image("Checkmark", box->transform(), inset, Color{0.2f, 0.65f, 0.3f, 1});
  // Must follow Image, whose Place call sets a stretched widget's size delta to zero. The mark
  // ends up 12 units smaller than its box in both directions: a box of 40 holds a mark of 28.
  RectTransform::Ensure(check->gameObject())->SetSizeDelta({-12, -12});
  // The mark covers most of the box, so it lets presses through to the box, which carries the
  // toggle.
  check->SetRaycastTarget(false);
  toggle->SetGraphic(check);
  return toggle;
}

engine::InputField* UiFactory::TextField(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                         int fontSize) {
  engine::InputField* field = engine::UiFactory::CreateInputField(name, parent, rect.position, rect.size);
  // Creation takes only a position and a size; this second placing also applies the rectangle's
  // anchors and pivot.
  Place(field->gameObject(), rect);
  constexpr float kInset = 10;
  // The typed text and the placeholder get the same size, alignment and inset, so the hint stands
  // where the typing will appear. The cast gives both list entries one type.
  for (engine::Graphic* g : {static_cast<engine::Graphic*>(field->textComponent()), field->placeholder()}) {
    auto* text = dynamic_cast<engine::Text*>(g);
    // The placeholder is held as a plain graphic and need not be a text; a null or another kind of
    // graphic is skipped.
    if (!text) continue;
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // With stretched anchors this makes the text 20 units narrower than its field, so a field 300
    // wide leaves 280 for the text.
    text->rectTransform()->SetSizeDelta({-2 * kInset, 0});
  }
  return field;
}

// The track is the root and carries the slider; fill and handle are its children. Only the upper
// end of the range is set here, so the lower end keeps the slider's own default.
engine::Slider* UiFactory::Slider(const std::string& name, engine::Transform* parent, const WidgetRect& rect,
                                  float maxValue, bool wholeNumbers) {
  engine::Image* track = Image(name, parent, rect, Color{0.25f, 0.25f, 0.3f, 1});
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  engine::Image* fill = Image("Fill", track->transform(), Stretched(), Color{0.93f, 0.73f, 0.25f, 1});
  // Fill and handle both let presses through, so they land on the track, where the slider
  // component is.
  fill->SetRaycastTarget(false);
  // The slider stretches its handle over the track's height; the size adds 4 units above and below.
  engine::Image* handle = Image("Handle", track->transform(), At({0, 0}, {24, 8}), Color::White());
  handle->SetRaycastTarget(false);
  // The slider is handed the rectangles of the two parts, which is how it can move them as its
  // value changes.
  slider->SetFillRect(RectTransform::Ensure(fill->gameObject()));
  slider->SetHandleRect(RectTransform::Ensure(handle->gameObject()));
  slider->SetWholeNumbers(wholeNumbers);
  slider->SetMaxValue(maxValue);
  return slider;
}

}  // namespace Quorvane::Menu::Scenes
