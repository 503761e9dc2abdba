/*
 * Builds the home scene and the portal that leads to it, from values in scenes/home.json.
 * BuildHomeScene hangs the floor, walls, arrival point, exit and improvement spots beneath one
 * Home object, so their positions are local to its origin. The exit is handed the arrival's
 * teleport component, and one ImprovementController receives the widgets of the offer, the message
 * and the explanation. PlaceHomePortal makes the entrance, with a loading overlay of its own.
 * Arrival, exit, spots, controller and entrance are created inactive and switched on once their
 * fields are set.
 */
#include <string>

#include "content/art/UiIcons.h"
#include "data/ContentFile.h"
#include "data/GameData.h"
#include "data/HomeData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "game/FadeWhenBlockingView.h"
#include "progression/home/EnableParticles.h"
#include "progression/home/ImprovementController.h"
#include "progression/home/ImprovementObject.h"
#include "progression/home/OnLevelLoadTeleport.h"
#include "progression/home/OnLevelTeleportBack.h"
#include "progression/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "progression/scenes/HomeModels.h"
#include "progression/scenes/ProgressionScenes.h"
#include "progression/scenes/WidgetBuilding.h"
#include "shared/MusicPlace.h"
#include "shared/UiFactory.h"

namespace Quorvane::Progression {

using Data::ContentNode;
using engine::GameObject;
using engine::Vector3;

namespace {

// World-side values of the layout (arrays and 3D places) come through the content reader.
ContentNode HomeWorld() { return ContentNode::Load(engine::ContentPath() / "scenes" / "home.json").Child("home"); }
ContentNode PortalWorld() {
  return ContentNode::Load(engine::ContentPath() / "scenes" / "home.json").Child("gameScene").Child("portal");
}

Vector3 Vec3(const ContentNode& node, const std::string& key) {
  const auto values = node.Child(key);
  return {values.Float("x"), values.Float("y"), values.Float("z")};
}

// A trigger volume's full size.
Vector3 Volume(const ContentNode& node, const std::string& key) { return Vec3(node, key); }

// The box is lifted by half its height so that it stands on the object's origin: a size 3 high
// covers y from 0 to 3. Callers can place the object at floor level and leave the height to the
// volume.
engine::BoxCollider* AddVolume(GameObject* object, const Vector3& size, bool trigger) {
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, size.y / 2, 0});
  box->SetIsTrigger(trigger);
  return box;
}

void BuildGround(engine::Transform* home, const ContentNode& floor) {
  const float width = floor.Float("width"), depth = floor.Float("depth"), wall = floor.Float("wallHeight");
  // A kinematic body keeps the home out of the world's navigation bake: loading the home then finds the
  // bake it already has instead of baking a mesh that spans both the world and the home.
  GameObject* solid = GameObject::Create("Ground", home);
  solid->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // From here on the parameter means the Ground object, so the floor and the walls below become
  // children of the kinematic body and not of the home itself.
  home = solid->transform();
  GameObject* ground =
      HomeModels::AddModel("Floor", home, HomeModels::Slab({width, 1, depth}, {0.42f, 0.62f, 0.3f, 1}, true));
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({width, 1, depth});
  // Matches the slab, whose top is at its origin: one unit thick and centred at -0.5, the collider
  // reaches from y = -1 up to 0, the level the spots and the exit are placed at.
  box->SetCenter({0, -0.5f, 0});
  // Low walls keep the player on the floor; there is nothing else out here.
  const struct {
    // Each wall is centred on the floor's edge, so half of its 0.6 thickness stands inside: on a
    // floor 20 wide the inner faces are at x = -9.7 and 9.7. `at` lies at floor level; the height
    // is added below.
    Vector3 at, size;
  } walls[] = {{{0, 0, depth / 2}, {width, wall, 0.6f}},
               {{0, 0, -depth / 2}, {width, wall, 0.6f}},
               {{width / 2, 0, 0}, {0.6f, wall, depth}},
               {{-width / 2, 0, 0}, {0.6f, wall, depth}}};
  for (const auto& w : walls) {
    GameObject* wallObject = HomeModels::AddModel("Wall", home, HomeModels::Slab(w.size, {0.5f, 0.4f, 0.3f, 1}, false));
    // Half the height goes into the position because the collider's centre is not set here, unlike
    // in AddVolume: a wall 2 high sits at y = 1 to reach from 0 to 2.
    wallObject->transform()->SetLocalPosition(w.at + Vector3(0, wall / 2, 0));
    wallObject->AddComponent<engine::BoxCollider>()->SetSize(w.size);
  }
}

// At 6 particles a second living 1.2 seconds each, about 7 are in the air at once. The height is
// local to the parent, so under BuildSpot's model, scaled to 0.7, the emitter sits 0.84 above the
// model's base.
engine::ParticleSystem* Sparkles(engine::Transform* parent) {
  GameObject* object = GameObject::Create("Sparkles", parent);
  object->transform()->SetLocalPosition({0, 1.2f, 0});
  object->transform()->SetLocalEulerAngles({-90, 0, 0});
  // Still asleep when its object is: it only plays once EnableParticles sees it on screen.
  auto* effect = object->AddComponentWith<engine::ParticleSystem>([](auto& p) { p.playOnAwake = false; });
  effect->startColor = {1, 0.95f, 0.5f, 1};
  effect->startSize = 0.12f;
  effect->startSpeed = 0.8f;
  effect->startLifetime = 1.2f;
  effect->rateOverTime = 6;
  effect->coneAngle = 40;
  effect->shapeRadius = 0.8f;
  return effect;
}

// `arrival` is where the player comes into the home: a bought improvement stands past its spot as seen
// from there, a little smaller, so it never hides the player who stands on the spot.
void BuildSpot(engine::Transform* controller, const ContentNode& spot, const Vector3& volume,
               const engine::Vector2& arrival) {
  const std::string name = spot.String("improvement");
  GameObject* object = GameObject::Create("Spot " + name, controller, false);
  object->transform()->SetLocalPosition({spot.Float("x"), 0, spot.Float("z")});
  AddVolume(object, volume, true);
  auto* improvementSpot = object->AddComponent<Data::Home::ImprovementObject>();
  improvementSpot->improvementName = name;
  improvementSpot->fenceModel =
      HomeModels::AddModel("Fence", object->transform(), HomeModels::Fence({volume.x, volume.z}));

  auto type = Data::Home::HomeData::ImprovementType::Speed;
  // Speed stays in place when there is no catalogue or no entry of that name, so a spot still gets
  // a model. The loop does not stop at a match: of two entries with one name the later decides.
  if (auto* hub = Data::GameData::Instance(); hub && hub->homeData)
    for (const auto& entry : hub->homeData->improvements)
      if (entry.name == name) type = entry.type;
  GameObject* model = HomeModels::AddModel("Improvement", object->transform(), HomeModels::Improvement(type));
  model->AddComponent<Data::Home::EnableParticles>()->particles.push_back(Sparkles(model->transform()));
  // Both points are measured from the home's origin, which holds as long as the Improvements
  // object is not moved from it.
  const engine::Vector2 away = engine::Vector2(spot.Float("x"), spot.Float("z")) - arrival;
  // A spot right on the arrival point has no direction, and normalising a zero vector would give
  // NaN positions, so at a length of 0.001 or less the model goes towards +z.
  const engine::Vector2 ahead = glm::length(away) > 1e-3f ? glm::normalize(away) : engine::Vector2(0, 1);
  // Half the volume's depth plus 0.6 puts the model beyond the spot's middle. With the arrival at
  // (0, -4), a spot at (3, 0) and a depth of 2, the direction is (0.6, 0.8), the distance 1.6 and
  // the local offset (0.96, 0, 1.28).
  model->transform()->SetLocalPosition(Vector3(ahead.x, 0, ahead.y) * (volume.z * 0.5f + 0.6f));
  model->transform()->SetLocalScale(Vector3(0.7f));
  improvementSpot->improvementModel = model;
  // BuildHomeScene still has the parent inactive at this point, so this only marks the spot as on;
  // it goes live when Improvements is activated.
  object->SetActive(true);
}

// A label of the home's windows in the theme's text colour and body size, unless the layout names a colour.
engine::Text* ThemedText(const std::string& name, engine::Transform* parent, const Layout& node, int size) {
  const engine::UiTheme& theme = engine::UiTheme::Current();
  return Menu::Scenes::UiFactory::Text(name, parent, node.Rect(), "", size,
                                       node.Has("colour") ? node.Colour("colour") : theme.text);
}

// The offer shown on an improvement's spot: a panel of the theme that buys at a press, with the
// improvement's name, what it gives and its price on a tag of the primary colour beside the coin.
void BuildOffer(Data::Home::ImprovementController& controller, engine::Transform* canvas, const Layout& ui) {
  using Menu::Scenes::UiFactory;
  const engine::UiTheme& theme = engine::UiTheme::Current();
  engine::Image* offer = UiFactory::WindowPanel("BuyButton", canvas, ui.Child("buyButton").Rect());
  controller.buyButton = offer->gameObject()->AddComponent<engine::Button>();
  engine::Transform* o = offer->transform();
  controller.improvementNameText = ThemedText("Name", o, ui.Child("buyName"), theme.buttonSize);
  controller.improvementNameText->SetColor(theme.title);
  controller.improvementStatsText = ThemedText("Stats", o, ui.Child("buyStats"), theme.bodySize);

  const Layout price = ui.Child("buyPrice");
  engine::Image* tag = UiFactory::Image("PriceTag", o, price.Rect(), theme.primary);
  // The panel itself is the button, so the tag and its coin must let presses through to it.
  tag->SetRaycastTarget(false);
  const engine::Vector2 size = price.Vec2("size"), icon = price.Vec2("iconSize");
  // The gap above and below the icon is reused as its gap to the tag's left edge. For a tag of 120
  // x 40 with an icon of 28 the inset is 6, the coin's centre lies at -60 + 6 + 14 = -40, and the
  // text gets a width of 120 - 40 - 6 = 74, centred at 20.
  const float inset = (size.y - icon.y) / 2;
  engine::Image* coin = UiFactory::Image("CoinIcon", tag->transform(),
                                         UiFactory::At({-size.x / 2 + inset + icon.x / 2, 0}, icon), theme.primary);
  Art::SetIcon(*coin, "icon_coin");
  coin->SetRaycastTarget(false);
  const float textLeft = inset * 2 + icon.x;
  controller.improvementPriceText =
      UiFactory::Text("Price", tag->transform(), UiFactory::At({textLeft / 2, 0}, {size.x - textLeft - inset, size.y}),
                      "", theme.buttonSize, theme.primaryText);
}

// The first visit's explanation: a window of the theme with its title, the text and the X that closes it.
void BuildTutor(Data::Home::ImprovementController& controller, engine::Transform* canvas, const Layout& ui) {
  using Menu::Scenes::UiFactory;
  const engine::UiTheme& theme = engine::UiTheme::Current();
  engine::Image* tutor = UiFactory::WindowPanel("HomeTutor", canvas, ui.Child("tutorPanel").Rect());
  const Layout title = ui.Child("tutorTitle");
  engine::Text* heading = UiFactory::WindowTitle(tutor->transform(), title.Rect(), "");
  heading->SetTextKey(title.String("text"));
  controller.homeTutorMessage = tutor->gameObject();
  controller.homeTutorText = ThemedText("Text", tutor->transform(), ui.Child("tutorText"), theme.bodySize + 2);
  controller.closeTutorButton = UiFactory::CloseButton(tutor->transform());
  tutor->gameObject()->SetActive(false);
}

// Later children of a canvas are drawn over earlier ones, so the explanation covers the message
// and the message covers the offer.
void BuildOfferPanels(Data::Home::ImprovementController& controller, const Layout& ui) {
  engine::Canvas* canvas = Menu::Scenes::UiFactory::Canvas("HomeCanvas", ui.Int("canvasOrder"));
  engine::Transform* c = canvas->transform();
  BuildOffer(controller, c, ui);
  controller.message = FadingLine("Message", c, ui.Child("message"), true);
  BuildTutor(controller, c, ui);
}

}  // namespace

void BuildHomeScene(engine::Scene&) {
  const ContentNode world = HomeWorld();
  const Layout ui = HomeLayout().Child("ui");
  const std::string sceneName = world.String("sceneName");

  GameObject* home = GameObject::Create("Home");
  home->transform()->SetPosition(Vec3(world, "origin"));
  home->AddComponent<Sound::MusicPlace>()->mood = Sound::MusicMood::Mood::Home;
  BuildGround(home->transform(), world.Child("floor"));

  const ContentNode arrival = world.Child("arrival");
  GameObject* arrivalObject = GameObject::Create("ArrivalPoint", home->transform(), false);
  arrivalObject->transform()->SetLocalPosition({arrival.Float("x"), 0.05f, arrival.Float("z")});
  arrivalObject->transform()->SetLocalEulerAngles({0, arrival.Float("yaw"), 0});
  auto* teleport = arrivalObject->AddComponent<Data::Home::OnLevelLoadTeleport>();
  teleport->sceneName = sceneName;

  const ContentNode exit = world.Child("exit");
  GameObject* exitObject = GameObject::Create("ExitPortal", home->transform(), false);
  exitObject->transform()->SetLocalPosition({exit.Float("x"), 0, exit.Float("z")});
  const Vector3 exitVolume = Volume(exit, "volume");
  AddVolume(exitObject, exitVolume, true);
  // The trigger's width and height also shape the arch, so the mouth the player sees is the area
  // that reacts.
  HomeModels::AddModel("Arch", exitObject->transform(), HomeModels::PortalArch(exitVolume.x, exitVolume.y));
  // The exit keeps a pointer to the arrival's component, so the arrival has to be built first.
  exitObject->AddComponent<Data::Home::OnLevelTeleportBack>()->teleport = teleport;

  GameObject* improvements = GameObject::Create("Improvements", home->transform(), false);
  auto* controller = improvements->AddComponent<Data::Home::ImprovementController>();
  BuildOfferPanels(*controller, ui);
  const Vector3 spotVolume = Volume(world, "spotVolume");
  for (const ContentNode& spot : world.Array("spots"))
    BuildSpot(improvements->transform(), spot, spotVolume, {arrival.Float("x"), arrival.Float("z")});

  // Switched on only after everything is connected, the arrival last: by the time its teleport
  // component wakes, the spots and the exit are live.
  improvements->SetActive(true);
  exitObject->SetActive(true);
  arrivalObject->SetActive(true);
}

Data::Home::WhenPlayerEnterAsyncLevelLoad* PlaceHomePortal(const Vector3& position, float yawDegrees) {
  const ContentNode portal = PortalWorld();
  const Layout overlayLayout = GameSceneLayout().Child("portal");

  // The overlay has its own canvas and is not a child of the portal object, so either can be
  // switched without the other.
  engine::Canvas* canvas = Menu::Scenes::UiFactory::Canvas("HomeLoadingCanvas", portal.Int("loadingCanvasOrder"));
  engine::Image* overlay =
      Menu::Scenes::UiFactory::Image("HomeLoading", canvas->transform(), Menu::Scenes::UiFactory::Stretched(),
                                     overlayLayout.Child("overlay").Colour("colour"));
  TextFrom("Caption", overlay->transform(), overlayLayout.Child("caption"),
           L(overlayLayout.Child("caption").String("text")));
  ImageFrom("BarBackground", overlay->transform(), overlayLayout.Child("barBackground"));
  engine::Image* bar = ImageFrom("Bar", overlay->transform(), overlayLayout.Child("bar"));
  // As a filled image the bar shows a share of its width from 0 to 1, starting empty.
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0);
  overlay->gameObject()->SetActive(false);

  GameObject* object = GameObject::Create("HomePortal", false);
  object->transform()->SetPosition(position);
  object->transform()->SetEulerAngles({0, yawDegrees, 0});
  const Vector3 volume = Volume(portal, "volume");
  AddVolume(object, volume, true);
  HomeModels::AddModel("Arch", object->transform(), HomeModels::PortalArch(volume.x, volume.y));
  // The door stands behind where the player starts: seen through while it stands in the camera's way.
  object->AddComponent<Game::FadeWhenBlockingView>();
  auto* entrance = object->AddComponent<Data::Home::WhenPlayerEnterAsyncLevelLoad>();
  entrance->sceneName = portal.String("sceneName");
  entrance->loading = overlay->gameObject();
  entrance->loadingProgress = bar;
  object->SetActive(true);
  return entrance;
}

// Takes only the place from the layout; the overload above reads the rest of the same section
// itself.
Data::Home::WhenPlayerEnterAsyncLevelLoad* PlaceHomePortal() {
  const ContentNode portal = PortalWorld();
  return PlaceHomePortal({portal.Float("x"), portal.Float("y"), portal.Float("z")}, portal.Float("yaw"));
}

}  // namespace Quorvane::Progression
