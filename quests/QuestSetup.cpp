/*
 * Builds everything the quest flow needs inside a scene that is still being assembled. SetUpQuests
 * registers the templates, looks up the hub, win screen, time controller and player, then creates
 * one canvas with the mission line, offer window and lose window, the arrow, and the
 * QuestController that ties them together. The givers come last, read from givers.json, because
 * each one stores a pointer to that controller. The windows are hidden once their contents are in
 * place, and their controllers live on separate objects. A missing hub or player is tolerated,
 * whereas an unknown species in the data throws out of the setup.
 */
#include "quests/QuestSetup.h"

#include <string>
#include <vector>

#include "content/art/AnimalKinds.h"
#include "content/art/AnimalModel.h"
#include "data/ContentFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ContentFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackedWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/Player.h"
#include "quests/QuestArrow.h"
#include "quests/QuestController.h"
#include "quests/QuestGUIController.h"
#include "quests/QuestGiver.h"
#include "quests/QuestLoseGUIController.h"
#include "quests/QuestProps.h"
#include "quests/QuestTemplates.h"
#include "quests/QuestWorld.h"
#include "shared/GameTimeController.h"

namespace Quorvane::Data::Levels {

using engine::GameObject;
using engine::UiFactory;
using engine::Vector3;

namespace {

constexpr int kCanvasOrder = 8;  // over the HUD, under the publisher's overlays

// Objects of a scene being built are still asleep, so the usual searches do not see them yet.
template <class T>
T* FindInScene(const engine::Scene& scene) {
  // Takes the first match in scene order, testing an object before its children. Passing true lets
  // inactive children count as well. Null means the scene has no T, so callers must allow for it.
  for (const auto& object : scene.objects()) {
    if (T* c = object->GetComponent<T>()) return c;
    for (T* c : object->GetComponentsInChildren<T>(true)) return c;
  }
  return nullptr;
}

// The key is turned into text once, here, through the Text lookup, while Title hands its key to
// the text object itself. Each button is 240 wide, so a pair centred at -130 and 130 leaves a gap
// of 20 between them.
engine::Button* LabelledButton(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                               const std::string& key,
                               engine::UiTheme::ButtonRole role = engine::UiTheme::ButtonRole::Primary) {
  engine::Button* button = UiFactory::CreateButton(name, parent, at, {240, 68}, Text(key));
  engine::UiTheme::StyleButton(*button, role);
  return button;
}

// A full-screen shade that takes the presses meant for the world, with a panel in it; hidden.
GameObject* Window(const std::string& name, engine::Transform* canvas, engine::Vector2 size,
                   engine::Transform*& panel) {
  const engine::UiTheme& theme = engine::UiTheme::Current();
  engine::Image* shade = UiFactory::CreateImage(name, canvas, {0, 0}, {1280, 720}, theme.shade);
  shade->rectTransform()->Stretch();  // the whole screen, whatever its shape
  GameObject* root = shade->gameObject();
  engine::Image* image = UiFactory::CreateImage("Panel", root->transform(), {0, 0}, size, theme.panel);
  engine::UiTheme::StylePanel(*image);
  panel = image->transform();
  engine::StackedWindow::Lift(root);
  return root;
}

// A window's title along the top of its panel, in the theme's look, showing the text of a key.
void Title(engine::Transform* panel, float panelHeight, const std::string& key) {
  const int size = engine::UiTheme::Current().titleSize;
  // Positions count from the panel's centre, so a height of 340 puts the title at 130 and 480 puts
  // it at 200, which is 40 below the top edge either way.
  engine::Text* title = UiFactory::CreateText("Title", panel, "", {0, panelHeight / 2 - 40}, {560, size + 16.f});
  engine::UiTheme::StyleTitle(*title);
  title->SetTextKey(key);
}

QuestLoseGUIController* BuildLoseWindow(engine::Transform* canvas, Game::GameTimeController* time) {
  engine::Transform* panel = nullptr;
  GameObject* window = Window("QuestLoseWindow", canvas, {620, 340}, panel);
  Title(panel, 340, "questLostTitle");
  engine::Text* text = UiFactory::CreateText("LoseText", panel, "", {0, 20}, {560, 140});
  text->SetFontSize(30);
  text->SetColor(engine::UiTheme::Current().text);
  engine::Button* next = LabelledButton("ContinueButton", panel, {0, -115}, "questContinue");
  // Window returns its root active, so it is hidden here, after the contents are built.
  window->SetActive(false);
  // The controller goes on its own object, since a component on the hidden window would be asleep
  // along with it.
  return GameObject::Create("QuestLoseGUI")->AddComponentWith<QuestLoseGUIController>([&](QuestLoseGUIController& c) {
    c.gameTime = time;
    c.loseGUIwindow = window;
    c.loseText = text;
    c.continueButton = next;
  });
}

QuestGUIController* BuildQuestGui(engine::Transform* canvas, Game::GameTimeController* time,
                                  Game::GameStateFinish* winMenu) {
  engine::Text* mission = UiFactory::CreateText("MissionText", canvas, "", {0, 230}, {760, 44});
  mission->SetFontSize(28);
  mission->SetColor(engine::UiTheme::Current().text);

  engine::Transform* panel = nullptr;
  GameObject* window = Window("QuestProposalWindow", canvas, {820, 480}, panel);
  Title(panel, 480, "questOfferTitle");
  // The portrait spans -378 to -122 across the panel and the offer text -110 to 370, so the two
  // stay 12 apart inside the panel's half width of 410.
  auto* portrait = UiFactory::CreateRect("GiverAvatar", panel, {-250, 15}, {256, 256})
                       ->gameObject()
                       ->AddComponent<engine::RawImage>();
  engine::Text* offer = UiFactory::CreateText("QuestText", panel, "", {130, 25}, {480, 240});
  offer->SetFontSize(26);
  offer->SetColor(engine::UiTheme::Current().text);
  engine::Button* accept = LabelledButton("AcceptButton", panel, {-130, -182}, "questAccept");
  engine::Button* cancel =
      LabelledButton("CancelButton", panel, {130, -182}, "questDecline", engine::UiTheme::ButtonRole::Secondary);
  window->SetActive(false);

  QuestLoseGUIController* lose = BuildLoseWindow(canvas, time);
  return GameObject::Create("QuestGUI")->AddComponentWith<QuestGUIController>([&](QuestGUIController& g) {
    g.missionText = mission;
    g.timeController = time;
    g.questProposalWindow = window;
    g.questText = offer;
    g.acceptButton = accept;
    g.cancelButton = cancel;
    g.giverAvatar = portrait;
    g.loseGUIController = lose;
    g.winMenu = winMenu;
  });
}

// The arrow floats over the player's animal and measures from there.
QuestArrow* BuildArrow(Game::Player* player) {
  // Without a player the holder has no parent and stands at a fixed point of the scene, 2.6 up.
  GameObject* holder = GameObject::Create("QuestArrow", player ? player->transform() : nullptr);
  holder->transform()->SetLocalPosition({0, 2.6f, 0});
  GameObject* arrow = GameObject::Create("Arrow", holder->transform());
  GameObject* shape = QuestProps::Visual(arrow->transform(), QuestProps::ArrowMesh({1, 0.82f, 0.12f, 1}));
  // It floats over the player's animal: its shadow would only mark the animal's back.
  shape->GetComponent<engine::Renderer>()->SetCastShadows(false);
  arrow->SetActive(false);
  // QuestArrow sits on the holder rather than on the Arrow object, so hiding the arrow does not
  // put the component to sleep.
  return holder->AddComponentWith<QuestArrow>([&](QuestArrow& a) { a.arrowTransform = arrow->transform(); });
}

// At 12 particles a second living 1.6 seconds, about 19 are alive at once, and each drifts roughly
// 0.96 units from where it started.
engine::ParticleSystem* Glow(engine::Transform* parent, const engine::Color& colour, float height) {
  GameObject* object = GameObject::Create("Glow", parent);
  object->transform()->SetLocalPosition({0, height, 0});
  auto* glow = object->AddComponent<engine::ParticleSystem>();
  glow->startColor = colour;
  glow->startSpeed = 0.6f;
  glow->startLifetime = 1.6f;
  glow->coneAngle = 180;
  glow->shapeRadius = 0.8f;
  glow->rateOverTime = 12;
  return glow;
}

// Assembles one giver from its JSON node: a trigger on the root, with the model, the "!" sign, the
// portrait camera and two glows beneath it. The questController field is left for SetUpQuests to
// fill in.
QuestGiver* BuildGiver(const Data::ContentNode& n, float triggerRadius) {
  const float x = n.Float("x"), z = n.Float("z");
  GameObject* root = GameObject::Create("QuestGiver " + n.String("name"));
  root->SetLayer(QuestProps::kTriggerLayer);
  root->transform()->SetPosition({x, QuestProps::Ground(x, z), z});
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(triggerRadius);

  Art::AnimalLook look;
  // An unrecognised species name stops the whole setup, since nothing here catches the exception;
  // the message carries the node's path so the entry can be found.
  if (!Art::SpeciesFromName(n.String("species"), look.species))
    throw Data::ContentError("givers.json: key '" + n.Path() + ".species' names no species");
  GameObject* body = Art::BuildAnimalModel(look, root->transform());
  // The yaw turns the model and not the root, so the sign and glows keep their own orientation
  // while the camera, a child of the body, turns with it.
  body->transform()->SetEulerAngles({0, n.Float("yaw"), 0});

  GameObject* sign = GameObject::Create("BillBoard", root->transform());
  sign->transform()->SetLocalPosition({0, 2.6f, 0});
  auto* mark = sign->AddComponent<engine::TextMesh>();
  mark->SetText("!");
  mark->SetColor({1, 0.85f, 0.1f, 1});
  mark->SetCharacterSize(0.12f);
  mark->SetFontSize(64);

  // Framed from in front, a little above the head: the offer's portrait.
  GameObject* eye = GameObject::Create("GiverCamera", body->transform());
  eye->transform()->SetLocalPosition({0, 1.3f, 3.2f});
  // The eye is 3.2 in front and 1.3 up, aimed at a point 0.9 up, which tilts it down by about 7
  // degrees. LookAt takes a world point, hence the body's world position.
  eye->transform()->LookAt(body->transform()->position() + Vector3(0, 0.9f, 0));
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(35);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor({0.55f, 0.75f, 0.9f, 1});
  camera->SetEnabled(false);

  engine::ParticleSystem* glow1 = Glow(root->transform(), {1, 0.9f, 0.4f, 0.8f}, 0.4f);
  engine::ParticleSystem* glow2 = Glow(root->transform(), {0.5f, 0.9f, 1, 0.6f}, 1.6f);
  return root->AddComponentWith<QuestGiver>([&](QuestGiver& g) {
    g.giverCamera = camera;
    g.questGiverTrigger = trigger;
    g.billBoard = sign;
    g.glowFxParticles = glow1;
    g.glowFxParticles2 = glow2;
    g.giverGuyTransform = body->transform();
  });
}

}  // namespace

QuestController* SetUpQuests(engine::Scene& scene) {
  RegisterQuestTemplates();
  Game::GameState* hub = FindInScene<Game::GameState>(scene);
  Game::GameStateFinish* winMenu = FindInScene<Game::GameStateFinish>(scene);
  Game::GameTimeController* time = FindInScene<Game::GameTimeController>(scene);
  // With a hub, its player is taken as it is, even if null; the scene search serves only scenes
  // without a hub.
  Game::Player* player = hub ? hub->player : FindInScene<Game::Player>(scene);

  engine::Canvas* canvas = UiFactory::CreateCanvas("QuestCanvas", kCanvasOrder);
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetExpand(true);  // laid out for 1280 x 720, kept whole on every screen shape
  QuestGUIController* gui = BuildQuestGui(canvas->transform(), time, winMenu);
  QuestArrow* arrow = BuildArrow(player);

  // Created before the givers because each needs this pointer, and linked both ways with the hub
  // when there is one.
  QuestController* owner =
      GameObject::Create("QuestController")->AddComponentWith<QuestController>([&](QuestController& q) {
        q.questGUI = gui;
        q.questArrow = arrow;
        q.hub = hub;
      });
  if (hub) hub->questController = owner;

  const Data::ContentNode givers = Data::ContentNode::Load(engine::ContentPath() / "quests" / "givers.json");
  // One trigger radius from the top of the file applies to all the givers.
  const float radius = givers.Float("triggerRadius");
  std::vector<QuestGiver*> all;
  for (const Data::ContentNode& n : givers.Array("givers")) {
    QuestGiver* giver = BuildGiver(n, radius);
    giver->questController = owner;
    all.push_back(giver);
  }
  owner->questGivers = all;
  return owner;
}

}  // namespace Quorvane::Data::Levels
