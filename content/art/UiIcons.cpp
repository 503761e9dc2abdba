/*
 * Paints round medallion icons in code and puts them on images and buttons. Each symbol is a
 * yes-or-no test on a point, with the medallion's centre at 0, its edge at distance 1 and y
 * growing upward. The painter samples that test across every pixel, and the finished texture is
 * registered under the icon's name. Sprites then refer to it by that name alone, which is why
 * setting an icon makes sure the registration has happened first.
 */
#include "content/art/UiIcons.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quorvane::Art {
namespace {

using engine::Color;
// Side of an icon in pixels. SetIcon's sprite rectangle uses it too, so it covers the whole
// texture.
constexpr int kSize = 96;

bool Disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
bool Box(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

bool Coin(float x, float y) {
  return (Disc(x, y, 0, 0, 0.6f) && !Disc(x, y, 0, 0, 0.45f)) || (Box(x, y, -0.08f, -0.3f, 0.08f, 0.3f));
}
bool Meat(float x, float y) {
  // A drumstick: the meat up and right, the bone down and left with its knob.
  const bool bone = std::abs((x + y) * 0.7071f) < 0.09f && x < 0 && x > -0.5f;
  return Disc(x, y, 0.15f, 0.15f, 0.38f) || bone || Disc(x, y, -0.5f, -0.42f, 0.1f) || Disc(x, y, -0.42f, -0.52f, 0.1f);
}
// The radius limit swings between 0.3 and 0.62 five times round the circle, and the cube narrows
// the arms to points. The limit is equal at -pi and pi, so no seam shows where atan2 wraps.
bool Star(float x, float y) {
  const float a = std::atan2(y, x), r = std::sqrt(x * x + y * y);
  return r < 0.3f + 0.32f * std::pow(std::abs(std::cos(2.5f * a + 1.5708f)), 3.f);
}
// The bowl's half width grows from 0.2 at its foot to 0.45 at the top, with a disc rounding it off
// below. The handles are rings, and the bowl is tested apart from them so that their holes do not
// cut into it.
bool Trophy(float x, float y) {
  const bool bowl = y > 0 && y < 0.5f && std::abs(x) < 0.2f + y * 0.5f && Disc(x, y, 0, 0.5f, 0.48f);
  const bool handles = Disc(x, y, -0.42f, 0.32f, 0.14f) || Disc(x, y, 0.42f, 0.32f, 0.14f);
  return bowl || (handles && !Disc(x, y, -0.42f, 0.32f, 0.06f) && !Disc(x, y, 0.42f, 0.32f, 0.06f)) ||
         Box(x, y, -0.07f, -0.3f, 0.07f, 0.05f) || Box(x, y, -0.3f, -0.48f, 0.3f, -0.3f);
}
bool Gift(float x, float y) {
  const bool box = Box(x, y, -0.45f, -0.5f, 0.45f, 0.15f) || Box(x, y, -0.52f, 0.15f, 0.52f, 0.32f);
  const bool bow = Disc(x, y, -0.17f, 0.45f, 0.15f) || Disc(x, y, 0.17f, 0.45f, 0.15f);
  // The strip around x = 0 is left out of the box, so the ground colour shows through as a ribbon.
  return (box && std::abs(x) > 0.08f) || bow;
}
// Two figures of different size, each a head above a larger disc whose top is cut flat for the
// shoulders.
bool Pair(float x, float y) {
  return Disc(x, y, -0.25f, 0.25f, 0.2f) || (Disc(x, y, -0.25f, -0.35f, 0.3f) && y < -0.15f) ||
         Disc(x, y, 0.3f, 0.1f, 0.15f) || (Disc(x, y, 0.3f, -0.4f, 0.24f) && y < -0.22f);
}
bool Hat(float x, float y) { return Box(x, y, -0.6f, -0.35f, 0.6f, -0.2f) || Box(x, y, -0.3f, -0.2f, 0.3f, 0.4f); }
bool UpArrow(float x, float y) {
  // The head narrows from a half width of 0.54 at y = 0 to nothing at 0.6. The shaft runs up to
  // 0.02, past the head's open lower edge, so no gap is left between them.
  return (y > 0 && y < 0.6f && std::abs(x) < (0.6f - y) * 0.9f) || Box(x, y, -0.15f, -0.55f, 0.15f, 0.02f);
}
bool Pin(float x, float y) {
  const bool head = Disc(x, y, 0, 0.2f, 0.36f) && !Disc(x, y, 0, 0.2f, 0.14f);
  // Widens from a point at -0.6 to a half width of about 0.34 at 0.05, close to the head's own
  // 0.33 at that height, so the outline runs on smoothly.
  const bool tip = y < 0.05f && y > -0.6f && std::abs(x) < (y + 0.6f) * 0.52f;
  return head || (tip && !Disc(x, y, 0, 0.2f, 0.14f));
}
bool PauseBars(float x, float y) {
  return Box(x, y, -0.32f, -0.42f, -0.1f, 0.42f) || Box(x, y, 0.1f, -0.42f, 0.32f, 0.42f);
}

// No symbol at all: the medallion is its ground colour inside the darker rim.
bool Plain(float, float) { return false; }

struct Look {
  Color ground, symbol;
  bool (*shape)(float, float);
};

// Built on the first call and shared afterwards. The keys double as texture names, so a new entry
// here is registered along with the rest.
const std::map<std::string, Look>& Looks() {
  static const std::map<std::string, Look> looks = {
      {"icon_coin", {{1, 0.8f, 0.2f, 1}, {0.7f, 0.45f, 0.05f, 1}, &Coin}},
      {"icon_food", {{0.95f, 0.55f, 0.3f, 1}, {0.55f, 0.2f, 0.1f, 1}, &Meat}},
      {"icon_xp", {{0.35f, 0.7f, 0.95f, 1}, {1, 0.95f, 0.5f, 1}, &Star}},
      {"icon_awards", {{0.55f, 0.3f, 0.6f, 1}, {1, 0.82f, 0.2f, 1}, &Trophy}},
      {"icon_prize", {{0.85f, 0.25f, 0.3f, 1}, {1, 0.9f, 0.4f, 1}, &Gift}},
      {"icon_family", {{0.95f, 0.75f, 0.8f, 1}, {0.5f, 0.3f, 0.25f, 1}, &Pair}},
      {"icon_wardrobe", {{0.45f, 0.6f, 0.9f, 1}, {0.2f, 0.15f, 0.15f, 1}, &Hat}},
      {"icon_upgrades", {{0.35f, 0.7f, 0.4f, 1}, {1, 1, 1, 1}, &UpArrow}},
      {"icon_map", {{0.4f, 0.65f, 0.45f, 1}, {0.9f, 0.2f, 0.15f, 1}, &Pin}},
      {"icon_pause", {{0.3f, 0.35f, 0.45f, 1}, {1, 1, 1, 1}, &PauseBars}},
      // A plain white medallion to be tinted: gauges and round backings.
      {"icon_disc", {{1, 1, 1, 1}, {1, 1, 1, 1}, &Plain}},
  };
  return looks;
}

}  // namespace

std::shared_ptr<engine::Texture> PaintIcon(const std::string& name, const Color& ground, const Color& symbol,
                                           const IconShape& shape) {
  auto texture = std::make_shared<engine::Texture>(kSize, kSize, name);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  const Color rim{ground.r * 0.6f, ground.g * 0.6f, ground.b * 0.6f, 1};
  // Each pixel averages a few samples across it, so the rim and the symbol keep smooth edges when the icon
  // is drawn large (a gauge, a phone's screen).
  constexpr int kSamples = 4;
  constexpr float kMargin = 1.04f;  // a clear border round the medallion, so its edge stays round when scaled
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      Color sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Maps the sample's position to -1.04..1.04. The circle of radius 1 then spans about 92
          // of the 96 pixels, leaving nearly 2 clear on each side.
          const float x = ((px + (sx + 0.5f) / kSamples) / kSize * 2 - 1) * kMargin;
          const float y = ((py + (sy + 0.5f) / kSamples) / kSize * 2 - 1) * kMargin;
          const float r = std::sqrt(x * x + y * y);
          if (r > 1) continue;
          // The rim is decided before the symbol, so any part of a shape beyond 0.88 is covered by
          // it.
          const Color c = r > 0.88f ? rim : (shape(x, y) ? symbol : ground);
          // Colours are summed weighted by alpha and divided by the total alpha below, so clear
          // samples thin the edge without darkening it. With 4 of 16 samples on an opaque rim, the
          // pixel keeps the full rim colour at alpha 0.25.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      Color c = Color::Clear();
      if (sum.a > 0) c = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (kSamples * kSamples)};
      texture->SetPixel(px, py, c);
    }
  texture->Apply();
  return texture;
}

// Names already in the library are skipped, so repeated calls paint nothing twice and a texture
// registered earlier under the same name stays in use.
void RegisterUiIcons() {
  for (const auto& [name, look] : Looks())
    if (!engine::TextureLibrary::Find(name))
      engine::TextureLibrary::Register(PaintIcon(name, look.ground, look.symbol, look.shape));
}

// A name that is not in Looks() is not painted here and has to be registered elsewhere. The colour
// is reset to white, so a caller that wants a tint must set it after this call.
void SetIcon(engine::Image& image, const std::string& icon) {
  RegisterUiIcons();
  engine::Sprite sprite;
  sprite.name = sprite.textureName = icon;
  sprite.rect = {0, 0, kSize, kSize};
  image.SetSprite(sprite);
  image.SetPreserveAspect(true);
  image.SetColor(Color::White());
}

// Measures the button as it is now, so its size must be settled beforehand. Each call creates
// another "Icon" child.
void AddIcon(engine::Button& button, const std::string& icon) {
  engine::RectTransform* rt = engine::RectTransform::Of(button.gameObject());
  const engine::Vector2 size = rt->rect().size();
  engine::Transform* labelObject = button.transform()->Find("Text");
  auto* label = labelObject ? labelObject->gameObject()->GetComponent<engine::Text>() : nullptr;
  // A label without text, or a button less than 1.6 times as wide as high, leaves the icon on its
  // own: 100 by 70 is too narrow, 160 by 50 has room for both.
  const bool alone = !label || label->text().empty() || size.x < size.y * 1.6f;
  engine::GameObject* object = engine::GameObject::Create("Icon", button.transform());
  engine::RectTransform* iconRect = engine::RectTransform::Ensure(object);
  auto* image = object->AddComponent<engine::Image>();
  // The icon lies over the button and must not catch the pointer in its place.
  image->SetRaycastTarget(false);
  SetIcon(*image, icon);
  const float side = std::min(size.x, size.y) * (alone ? 0.8f : 0.8f);
  iconRect->SetSizeDelta({side, side});
  if (alone) {
    iconRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    iconRect->SetAnchoredPosition({0, 0});
    if (labelObject) labelObject->gameObject()->SetActive(false);
    return;
  }
  // Icon at the left; the label takes the rest.
  iconRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  iconRect->SetPivot({0, 0.5f});
  // The same gap is kept at the left as above and below. A 160 by 50 button has an icon of 40 and
  // an inset of 5.
  const float inset = (size.y - side) * 0.5f;
  iconRect->SetAnchoredPosition({inset, 0});
  // labelObject cannot be null here, since a missing label counts as `alone` and has returned.
  engine::RectTransform* labelRect = engine::RectTransform::Of(labelObject->gameObject());
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetPivot({1, 0.5f});
  // With stretched anchors this is a difference from the button's width, and the pivot at the
  // right takes it all off the left side. In the 160 by 50 case the label keeps 160 - 50 = 110.
  labelRect->SetSizeDelta({-(side + inset * 2), 0});
  labelRect->SetAnchoredPosition({0, 0});
}

}  // namespace Quorvane::Art
