/*
 * Builds the wardrobe and first-launch windows in code and wires up their controllers.
 * BuildCustomizationWindows finds the player, hangs a preview and a portrait camera on it, lays
 * out the widgets and hands their pointers to the controllers, so a widget has to exist before the
 * component that uses it. Both windows show the same render texture, filled by the one preview
 * camera. They are hidden once built, and the controllers holding pointers to them sit on objects
 * of their own.
 */
#include "menu/customization/CustomizationScene.h"

#include <memory>
#include <string>

#include "content/art/UiIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "game/Player.h"
#include "game/testworld/PlayerRig.h"
#include "menu/customization/CustomizationCharacterRotation.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationMagicSignsController.h"
#include "menu/customization/CustomizationPhenotype.h"
#include "menu/customization/CustomizationSexAndName.h"
#include "menu/customization/CustomizationSkinController.h"
#include "menu/customization/CustomizationSpotsController.h"
#include "menu/customization/EventTriggerCallbacks.h"
#include "menu/customization/PlayerCustomization.h"
#include "shared/GUITextFadeOut.h"
#include "shared/UiFactory.h"

namespace Quorvane::Menu::Customization {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Ui = Menu::Scenes::UiFactory;

namespace {

constexpr engine::Color kGold{1, 0.9f, 0.6f, 1};
// Width and height of the preview texture in pixels. It is square like both preview pictures (440
// by 440 and 460 by 460), so the model is not stretched.
constexpr int kPreviewSize = 512;
constexpr float kPreviewTurnSpeed = 120;

// A key without a translation is shown as it is, so a missing text is visible on screen instead of
// blank.
std::string Tr(const std::string& key) {
  auto& texts = engine::Localization::Shared();
  return texts.Has(key) ? texts.Get(key) : key;
}

engine::Text* Label(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& text,
                    int fontSize = 22, engine::Color colour = engine::Color::White()) {
  return Ui::Text(name, parent, Ui::At(at, size), text, fontSize, colour);
}

engine::Button* Press(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& label,
                      int fontSize = 24) {
  return Ui::Button(name, parent, Ui::At(at, size), label, fontSize);
}

// Takes the first match in the scene's object order, or null when no object has the component.
template <class T>
T* FindInScene(engine::Scene& scene) {
  for (const auto& object : scene.objects())
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

// A camera beside the player looking at it, off until a window or the portrait needs it.
engine::Camera* CameraOnPlayer(const std::string& name, Transform* player, engine::Vector3 at, float fov) {
  GameObject* object = GameObject::Create(name, player);
  // The position has to be set before LookAt, which works out the direction from where the camera
  // stands. The offset is local to the parent, while the target is a world point 0.55 above the
  // parent's origin.
  object->transform()->SetLocalPosition(at);
  object->transform()->LookAt(player->position() + engine::Vector3(0, 0.55f, 0));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetFieldOfView(fov);
  camera->SetCullingMask(Game::WorldLayers::kAllButScenery);
  camera->SetEnabled(false);
  return camera;
}

engine::RawImage* PreviewPicture(Transform* parent, Vector2 at, Vector2 size, engine::Camera* camera) {
  GameObject* object = GameObject::Create("Preview", parent);
  Ui::Place(object, Ui::At(at, size));
  auto* picture = object->AddComponent<engine::RawImage>();
  picture->SetRaycastTarget(false);
  // The picture gets a bare pointer to the texture, so the camera needs its target texture before
  // this call and has to keep it afterwards. Without a camera the picture is still made, with no
  // texture.
  if (camera) picture->SetRenderTexture(camera->targetTexture().get());
  return picture;
}

// Returns the callbacks component and not the button, because the rotation script is wired to that
// component rather than to the button's click.
Utils::EventTriggerCallbacks* HoldButton(const std::string& name, Transform* parent, Vector2 at, const char* label) {
  engine::Button* button = Press(name, parent, at, {90, 60}, label, 30);
  return button->gameObject()->AddComponent<Utils::EventTriggerCallbacks>();
}

// Each entry serves as translation key and as name of the slider object. The order must match
// BlendShapes and the pointer list in BuildSliders, since all are read with the same index. A list
// that is too short would still compile, with null at its end, and building a string from that
// null is undefined.
const char* const kShapeKeys[CustomizationPhenotype::kBlendShapeCount] = {
    "shapeEyes",      "shapeHead1",     "shapeHead2",     "shapeHead3",    "shapeEars",
    "shapeBellyThin", "shapeBellyFat",  "shapeNeckThick", "shapeNeckThin", "shapeArmsThick",
    "shapeArmsThin",  "shapeLegsThick", "shapeLegsThin",  "shapeTail"};

// Creates the sliders and stores each one in the component's matching field, by way of a table of
// pointers to those fields.
void BuildSliders(Transform* panel, CustomizationPhenotype& p) {
  GameObject* group = GameObject::Create("Sliders", panel);
  Ui::Place(group, Ui::At({220, -40}, {640, 420}));
  engine::Slider** sliders[CustomizationPhenotype::kBlendShapeCount] = {
      &p.eyesSlider,      &p.head1Slider,     &p.head2Slider,     &p.head3Slider,    &p.earsSlider,
      &p.bellyThinSlider, &p.bellyFatSlider,  &p.neckThickSlider, &p.neckThinSlider, &p.armsThickSlider,
      &p.armsThinSlider,  &p.legsThickSlider, &p.legsThinSlider,  &p.tailSlider};
  for (int i = 0; i < CustomizationPhenotype::kBlendShapeCount; ++i) {
    // Two columns of seven: indexes 0 to 6 go left, 7 to 13 right. Rows are 52 apart, so index 0
    // is at y 150 and index 6 at 150 - 312 = -162; index 7 starts again at 150 in the right
    // column.
    const float x = i < 7 ? -160.f : 160.f;
    const float y = 150.f - 52.f * static_cast<float>(i % 7);
    // The label goes 18 above the row's centre and the slider 8 below it, which leaves both inside
    // the 52 step.
    Label(std::string(kShapeKeys[i]) + "Label", group->transform(), {x, y + 18}, {290, 22}, Tr(kShapeKeys[i]), 18);
    *sliders[i] = Ui::Slider(kShapeKeys[i], group->transform(), Ui::At({x, y - 8}, {280, 20}), 100, false);
  }
}

// `preview` may be null when the scene has no player; the window is then built without a live
// picture and with nothing to rotate.
CustomizationSexAndName* BuildFirstLaunchWindow(Transform* canvas, engine::Camera* preview) {
  GameObject* window = Ui::Panel("FirstLaunchWindow", canvas, Ui::Stretched(), engine::UiTheme::Current().shade);
  Ui::LiftAsWindow(window);
  engine::Image* panel = Ui::WindowPanel("Panel", window->transform(), Ui::At({0, 0}, {1220, 690}));
  Transform* p = panel->transform();
  Ui::WindowTitle(p, Ui::At({0, 310}, {800, 50}), Tr("customizationTitle"));
  PreviewPicture(p, {-360, 40}, {440, 440}, preview);
  auto* left = HoldButton("RotateLeft", p, {-430, -215}, "<");
  auto* right = HoldButton("RotateRight", p, {-290, -215}, ">");
  Label("NameLabel", p, {60, 250}, {200, 36}, Tr("customizationName"), 24);
  engine::InputField* input = Ui::TextField("NameInput", p, Ui::At({300, 250}, {320, 50}), 26);
  engine::Button* male = Press("Male", p, {130, 190}, {180, 50}, Tr("customizationMale"));
  engine::Button* female = Press("Female", p, {330, 190}, {180, 50}, Tr("customizationFemale"));
  engine::Button* start = Press("StartGame", p, {220, -290}, {300, 70}, Tr("customizationStart"), 30);
  Game::GUITextFadeOut* line = Ui::FadingLine("Message", p, Ui::At({-300, -300}, {560, 50}), 24, kGold);

  // The sliders are made inside the setup callback because the component's Awake goes through
  // those fields to set the values and add the handlers, skipping any that are null.
  auto* shapes =
      window->AddComponentWith<CustomizationPhenotype>([&](CustomizationPhenotype& c) { BuildSliders(p, c); });
  (void)shapes;
  // What turns is the camera's parent, the pivot on the player, so the camera circles the model
  // while the model itself keeps its direction.
  GameObject::Create("PreviewRotation", canvas)
      ->AddComponentWith<CustomizationCharacterRotation>([&](CustomizationCharacterRotation& r) {
        r.rotationObj = preview ? preview->transform()->parent() : nullptr;
        r.rotationSpeed = kPreviewTurnSpeed;
        r.leftButton = left;
        r.rightButton = right;
      });
  window->SetActive(false);
  // This controller is kept off the window object because it must run while the window is still
  // hidden: its Start decides whether to open it.
  return GameObject::Create("FirstLaunch", canvas)
      ->AddComponentWith<CustomizationSexAndName>([&](CustomizationSexAndName& s) {
        s.cameraAvatar = preview;
        s.customizationMenu = window;
        s.input = input;
        s.male = male;
        s.female = female;
        s.startGame = start;
        s.textMessage = line;
      });
}

// The widgets of one wardrobe row, gathered so that the caller can hand them to that row's
// controller.
struct Carousel {
  engine::Button *left, *right, *buy;
  engine::Text *price, *name;
  GameObject* worn;
};

// Builds one row, centred on height `y` of the panel. The name and price texts are placeholders
// for the controller to fill.
Carousel CarouselRow(const std::string& name, Transform* panel, float y, const std::string& titleKey) {
  GameObject* row = GameObject::Create(name, panel);
  Ui::Place(row, Ui::At({260, y}, {520, 120}));
  Transform* r = row->transform();
  Label("Title", r, {0, 40}, {300, 34}, Tr(titleKey), 26, kGold);
  Carousel c{};
  c.left = Press("Left", r, {-200, -10}, {70, 60}, "<", 30);
  c.right = Press("Right", r, {200, -10}, {70, 60}, ">", 30);
  c.name = Label("Name", r, {0, 5}, {300, 30}, "", 22);
  c.buy = Press("Buy", r, {0, -35}, {220, 46}, Tr("wardrobeBuy"), 22);
  // The label and the price share the button: the label on the left, the price on the right.
  if (Transform* label = c.buy->transform()->Find("Text")) {
    // Ends the label's area at 60 percent of the button's width, which is 132 of its 220 units.
    auto* rt = engine::RectTransform::Of(label->gameObject());
    rt->SetAnchors({0, 0}, {0.6f, 1});
  }
  c.price = Label("Price", c.buy->transform(), {60, 0}, {90, 40}, "0", 22, engine::UiTheme::Current().primaryText);
  // The worn mark lies on the same spot as the buy button, so only one of the two should be
  // visible at a time. The game object is stored because it is shown and hidden as a whole.
  c.worn = Label("Worn", r, {0, -35}, {220, 40}, "\u2713 " + Tr("wardrobeWorn"), 22, kGold)->gameObject();
  return c;
}

}  // namespace

// Works without a player too: the cameras and `playerLook` then stay null, and the windows and
// buttons are still made. The wardrobe button's clicks get no handler here; the button is passed
// to the wardrobe controller.
CustomizationWindows BuildCustomizationWindows(engine::Scene& scene, Transform* canvas) {
  CustomizationWindows parts;
  Game::Player* player = FindInScene<Game::Player>(scene);
  Transform* body = player ? player->transform() : nullptr;

  engine::Camera* preview = nullptr;
  engine::Camera* portraitCamera = nullptr;
  if (body) {
    // A pivot on the player that the rotation buttons turn, carrying the preview camera around the model.
    GameObject* pivot = GameObject::Create("PreviewPivot", body);
    // The camera hangs on the pivot and not on the body, so that turning the pivot moves the
    // camera alone.
    preview = CameraOnPlayer("PreviewCamera", pivot->transform(), {1.6f, 1.2f, 2.8f}, 40);
    // Set before either PreviewPicture call, which reads the camera's texture at that moment.
    preview->SetTargetTexture(std::make_shared<engine::RenderTexture>(kPreviewSize, kPreviewSize, 24, "Preview"));
    preview->SetDepth(5);
    portraitCamera = CameraOnPlayer("PortraitCamera", body, {0, 1.0f, 2.2f}, 35);
  }

  // The portrait heads the HUD's left column, with the family and wardrobe buttons stacked beside it.
  GameObject* portraitFrame =
      Ui::Panel("Portrait", canvas, Ui::TopLeft({12, -184}, {84, 84}), {0.1f, 0.1f, 0.1f, 0.8f});
  Ui::KeepInSafeArea(portraitFrame);
  // The frame and the picture inside it let clicks through to whatever lies beneath.
  portraitFrame->GetComponent<engine::Image>()->SetRaycastTarget(false);
  GameObject* portraitObject = GameObject::Create("Picture", portraitFrame->transform());
  Ui::Place(portraitObject, Ui::At({0, 0}, {78, 78}));
  auto* portrait = portraitObject->AddComponent<engine::RawImage>();
  portrait->SetRaycastTarget(false);
  portrait->SetColor({1, 1, 1, 0});  // clear until the player's picture is taken, not a white square
  if (player)
    parts.playerLook = player->gameObject()->AddComponentWith<PlayerCustomization>([&](PlayerCustomization& c) {
      c.avatar = portrait;
      c.cameraAvatar = portraitCamera;
    });

  parts.wardrobeButton = Press("WardrobeButton", canvas, {0, 0}, {164, 38}, Tr("wardrobeButton"), 20);
  // Press can only place by Ui::At, so the button is placed again here, this time from the top
  // left corner like the portrait.
  Ui::Place(parts.wardrobeButton->gameObject(), Ui::TopLeft({100, -230}, {164, 38}));
  Ui::KeepInSafeArea(parts.wardrobeButton->gameObject());
  Art::AddIcon(*parts.wardrobeButton, "icon_wardrobe");
  GameObject* window = Ui::Panel("WardrobeWindow", canvas, Ui::Stretched(), engine::UiTheme::Current().shade);
  Ui::LiftAsWindow(window);
  window->AddComponent<CustomizationSpotsController>();
  engine::Image* panel = Ui::WindowPanel("Panel", window->transform(), Ui::At({0, 0}, {1100, 620}));
  Transform* p = panel->transform();
  Ui::WindowTitle(p, Ui::At({0, 275}, {600, 50}), Tr("wardrobeTitle"));
  PreviewPicture(p, {-280, -10}, {460, 460}, preview);
  engine::Button* close = Ui::CloseButton(p);
  const Carousel coat = CarouselRow("Coat", p, 150, "wardrobeCoats");
  const Carousel hat = CarouselRow("Hat", p, -10, "wardrobeHats");
  const Carousel sign = CarouselRow("Sign", p, -170, "wardrobeSigns");

  // The hat and sign carousels come before the wardrobe controller, whose setup stores pointers to
  // both. `playerHead` and the sign's renderer are left unset, which makes the carousels find them
  // on the player's model.
  auto* hats = GameObject::Create("HatCarousel", canvas)
                   ->AddComponentWith<CustomizationHatController>([&](CustomizationHatController& c) {
                     c.leftButtonChangeDress = hat.left;
                     c.rightButtonChangeDress = hat.right;
                     c.buyDressButton = hat.buy;
                     c.dressPriceText = hat.price;
                     c.itemNameText = hat.name;
                     c.wornMark = hat.worn;
                   });
  auto* signs = GameObject::Create("SignCarousel", canvas)
                    ->AddComponentWith<CustomizationMagicSignsController>([&](CustomizationMagicSignsController& c) {
                      c.leftButtonChangeDress = sign.left;
                      c.rightButtonChangeDress = sign.right;
                      c.buyDressButton = sign.buy;
                      c.dressPriceText = sign.price;
                      c.itemNameText = sign.name;
                      c.wornMark = sign.worn;
                    });
  // The coat row has no carousel object of its own: this controller takes its widgets directly,
  // together with the window, the opening button and the preview camera.
  parts.wardrobe = GameObject::Create("Wardrobe", canvas)
                       ->AddComponentWith<CustomizationSkinController>([&](CustomizationSkinController& w) {
                         w.customizationRect = panel->rectTransform();
                         w.imageCamera = preview;
                         w.playerModelTransform = body;
                         w.customizationButton = parts.wardrobeButton;
                         w.customizationMenu = window;
                         w.customizationElement = close;
                         w.rightButtonChangeSkin = coat.right;
                         w.leftButtonChangeSkin = coat.left;
                         w.buySkinButton = coat.buy;
                         w.priceText = coat.price;
                         w.itemNameText = coat.name;
                         w.wornMark = coat.worn;
                         w.magicDress = signs;
                         w.hatDress = hats;
                         w.playerCustomization = parts.playerLook;
                       });
  // Hidden only after the rows and controllers are in place; from here on the window waits for its
  // controller.
  window->SetActive(false);

  // HUD buttons lie with the HUD, under every window.
  if (Transform* hud = canvas->Find("HUD")) {
    // Each move goes to the place right after the HUD, so the second pushes the first one on. With
    // the HUD at 3, the portrait goes to 4, then the button takes 4 and the portrait ends at 5.
    // Windows further along the list are drawn over both.
    portraitFrame->transform()->SetSiblingIndex(hud->GetSiblingIndex() + 1);
    parts.wardrobeButton->transform()->SetSiblingIndex(hud->GetSiblingIndex() + 1);
  }

  // Made after the wardrobe, so it comes later among the canvas's children, and it shares the same
  // preview camera.
  parts.firstLaunch = BuildFirstLaunchWindow(canvas, preview);
  // There is no look to refresh without a player. The listener copies the pointer, because `parts`
  // is a local that is gone once this function returns.
  if (parts.playerLook)
    // The world's model takes the shape chosen in the window as soon as it is confirmed.
    parts.firstLaunch->startGame->onClick.AddPersistentListener(
        [look = parts.playerLook] { look->SetCustomization(); });
  return parts;
}

}  // namespace Quorvane::Menu::Customization
