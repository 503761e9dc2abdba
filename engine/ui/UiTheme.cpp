/*
 * Applies the shared look to buttons, panels and titles from one process-wide UiTheme. The styling
 * methods read Current when called and copy its values into the components, so Set affects widgets
 * styled afterwards and not those already done. CloseButton combines the factory, its own
 * placement and StyleButton.
 */
#include "engine/ui/UiTheme.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace engine {
namespace {
// Made on first use with the default colours and sizes. Set assigns into this same object, so
// references from Current stay valid and see the new values.
UiTheme& Theme() {
  static UiTheme theme;
  return theme;
}

// A strip along one edge of the parent: anchored to that edge, `width` thick.
void Edge(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Color colour) {
  Image* strip = UiFactory::CreateImage(name, parent, Vector2(0), size, colour);
  RectTransform* rt = strip->rectTransform();
  rt->SetAnchors(anchorMin, anchorMax);
  // The midpoint of the anchors puts the pivot on the edge itself: the top strip's (0, 1) and (1,
  // 1) give (0.5, 1), so it grows down into the panel.
  rt->SetPivot((anchorMin + anchorMax) * 0.5f);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(Vector2(0));
  // The frame is decoration and must not take presses.
  strip->SetRaycastTarget(false);
}
}  // namespace

const UiTheme& UiTheme::Current() { return Theme(); }
void UiTheme::Set(const UiTheme& theme) { Theme() = theme; }

void UiTheme::StyleButton(Button& button, ButtonRole role) {
  const UiTheme& t = Current();
  const Color back = role == ButtonRole::Primary ? t.primary : role == ButtonRole::Secondary ? t.secondary : t.close;
  const Color label = role == ButtonRole::Primary     ? t.primaryText
                      : role == ButtonRole::Secondary ? t.secondaryText
                                                      : t.closeText;
  // A button without an image or without a "Text" child is styled as far as it goes.
  if (auto* image = button.gameObject()->GetComponent<Image>()) image->SetColor(back);
  if (Transform* child = button.transform()->Find("Text"))
    if (auto* text = child->gameObject()->GetComponent<Text>()) {
      text->SetColor(label);
      // A close button keeps the size that CloseButton derived from closeSize.
      if (role != ButtonRole::Close) text->SetFontSize(t.buttonSize);
      text->SetAlignment(TextAnchor::MiddleCenter);
      text->SetResizeTextForBestFit(true);  // long translations shrink instead of leaving the button
      text->SetResizeTextMinSize(12);
      // The cap is the size just chosen, so best fit can only shrink the label, down to 12.
      text->SetResizeTextMaxSize(text->fontSize());
    }
}

void UiTheme::StylePanel(Image& panel) {
  const UiTheme& t = Current();
  panel.SetColor(t.panel);
  // Styling a panel again recolours it but adds no second frame.
  if (panel.transform()->Find("Frame")) return;
  GameObject* frame = GameObject::Create("Frame", panel.transform());
  RectTransform::Ensure(frame)->Stretch();
  frame->transform()->SetSiblingIndex(0);  // under the panel's content
  const float w = t.frameWidth;
  // The zero in each size is the direction the anchors already stretch; w is the strip's
  // thickness.
  Edge("Top", frame->transform(), {0, 1}, {1, 1}, {0, w}, t.frame);
  Edge("Bottom", frame->transform(), {0, 0}, {1, 0}, {0, w}, t.frame);
  Edge("Left", frame->transform(), {0, 0}, {0, 1}, {w, 0}, t.frame);
  Edge("Right", frame->transform(), {1, 0}, {1, 1}, {w, 0}, t.frame);
}

Button* UiTheme::CloseButton(Transform* panel, const std::string& name) {
  const UiTheme& t = Current();
  Button* close = UiFactory::CreateButton(name, panel, Vector2(0), Vector2(t.closeSize), "X");
  RectTransform* rt = close->GetComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  // Negative offsets from the top-right corner move the button left and down, into the panel.
  rt->SetAnchoredPosition({-t.closeInset, -t.closeInset});
  if (Transform* label = close->transform()->Find("Text"))
    label->gameObject()->GetComponent<Text>()->SetFontSize(static_cast<int>(t.closeSize * 0.5f));
  // Comes after the font size is set, because StyleButton takes the best-fit maximum from it.
  StyleButton(*close, ButtonRole::Close);
  return close;
}

void UiTheme::StyleTitle(Text& title) {
  const UiTheme& t = Current();
  title.SetColor(t.title);
  title.SetFontSize(t.titleSize);
  title.SetAlignment(TextAnchor::MiddleCenter);
}

}  // namespace engine
