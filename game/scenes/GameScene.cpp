/*
 * Assembles the playable scene from the "game" layout and the generated open world. BuildGameScene
 * calls the builders in a fixed order and passes one GameSceneObjects through them: earlier steps
 * store the cameras, services and hub there, and later steps read them. The player comes out of
 * the built world and may be null, which the steps here allow for. Links between parts made at
 * different times, such as the hub's HUD or the tutorial's last step, are filled in once both ends
 * exist.
 */
#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "data/GameDataSpawner.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextMesh.h"
#include "family/FamilyScene.h"
#include "game/GameState.h"
#include "game/MapObject.h"
#include "game/Player.h"
#include "game/PlayerAttackTrigger.h"
#include "game/Popup.h"
#include "game/PopupController.h"
#include "game/PopupXp.h"
#include "game/WorldSoundscape.h"
#include "game/controls/TouchControls.h"
#include "game/controls/TouchControlsScene.h"
#include "game/openworld/OpenWorld.h"
#include "game/scenes/GameSceneParts.h"
#include "game/testworld/FollowCamera.h"
#include "game/tutorial/ControlNames.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialScene.h"
#include "menu/customization/CustomizationScene.h"
#include "menu/customization/CustomizationSexAndName.h"
#include "progression/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "progression/scenes/ProgressionScenes.h"
#include "quests/DefaultArrowTarget.h"
#include "quests/QuestArrow.h"
#include "quests/QuestController.h"
#include "quests/QuestGiver.h"
#include "quests/QuestSetup.h"
#include "shared/GameTimeController.h"
#include "shared/MusicPlace.h"
#include "shared/SceneLoader.h"
#include "shared/SoundController.h"
#include "world/FoodController.h"
#include "world/WorldPopulation.h"

namespace Quorvane::Game {
namespace GameScene {

using engine::GameObject;
using engine::Vector3;

namespace {

// A flat arrow in the ground plane pointing along +Z, seen from above by the map camera.
std::shared_ptr<engine::Mesh> ArrowMesh(float size) {
  // With size 2 the tip is at z 1 and the back corners at x 0.8 and -0.8, z -1. The corner order
  // makes the triangle's cross product point up, like its normals, so keep the two in step.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("MapArrow");
  const float h = size / 2;
  mesh->SetVertices({{0, 0, h}, {h * 0.8f, 0, -h}, {-h * 0.8f, 0, -h}});
  mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

// A flat diamond in the ground plane, for the map's markers of places.
std::shared_ptr<engine::Mesh> DiamondMesh(float size) {
  // Two triangles share the north-south diagonal, and both wind the same way as the arrow. With
  // size 2 each corner lies 1 from the centre.
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName("MapDiamond");
  const float h = size / 2;
  mesh->SetVertices({{0, 0, h}, {h, 0, 0}, {0, 0, -h}, {-h, 0, 0}});
  mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

// Objects of a scene being built are still asleep, so the usual searches do not see them yet.
GameObject* FindInScene(const engine::Scene& scene, std::string_view tag) {
  // The first object with the tag wins, and null means there is none. The scene keeps ownership of
  // what is returned.
  for (const auto& object : scene.objects())
    if (object->CompareTag(tag)) return object.get();
  return nullptr;
}

void AddTextMesh(GameObject& root, const Layout& popups) {
  auto* text = GameObject::Create("Text", root.transform())->AddComponent<engine::TextMesh>();
  text->SetCharacterSize(popups.Float("characterSize"));
  text->SetFontSize(popups.Int("fontSize"));
}

// A marker only the map camera sees, floating over what it marks (set its target or target source).
MapObject* MapIcon(const std::string& name, std::shared_ptr<engine::Mesh> mesh, const engine::Color& colour,
                   int iconLayer) {
  // Created inactive and switched on at the end, when its mesh, material and MapObject are in
  // place. The caller sets the target after that, on the returned marker.
  GameObject* icon = GameObject::Create(name, false);
  icon->SetLayer(iconLayer);
  auto* renderer = icon->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(std::move(mesh));
  // Each icon gets a material of its own, so colouring one leaves the others alone.
  auto material = std::make_shared<engine::Material>("Unlit", name);
  material->SetColor(colour);
  renderer->SetSharedMaterial(material);
  auto* marker = icon->AddComponent<MapObject>();
  icon->SetActive(true);
  return marker;
}

}  // namespace

namespace {

// The centre is a point of the ground plane: its y holds the world's Z.
struct MapFrame {
  engine::Vector2 centre{0};
  float halfSize = 0;
};

// The map looks down on the whole ground: centred over the terrain and wide enough for its longer side.
// Without a terrain it keeps the layout's size over the origin.
MapFrame FrameOfGround(const engine::Scene& scene, float fallbackHalfSize) {
  // Inactive children are searched too, since the scene is still being built, and the first
  // terrain found decides. A 240 by 240 field with its corner at x -100, z -90 gives the centre
  // 20, 30 and the half size 120.
  for (GameObject* root : scene.GetRootGameObjects())
    for (auto* terrain : root->GetComponentsInChildren<engine::TerrainCollider>(true)) {
      const engine::HeightField& field = terrain->heightField();
      const engine::Vector3 corner = terrain->transform()->position();
      return {{corner.x + field.sizeX / 2, corner.z + field.sizeZ / 2}, std::max(field.sizeX, field.sizeZ) / 2};
    }
  return {{0, 0}, fallbackHalfSize};
}

}  // namespace

// Sets o.mainCamera and o.mapCamera. The world must be built first, because both the camera rig
// and the terrain that frames the map are looked up in the scene.
void BuildCameras(const engine::Scene& scene, const Layout& layout, GameSceneObjects& o) {
  const Layout map = layout.Child("mapCamera");
  const int iconLayer = map.Int("iconLayer");

  // The test world's follow rig has no camera of its own yet.
  GameObject* main = FindInScene(scene, "MainCamera");
  if (!main) {
    main = GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
  }
  // A camera already on the object is kept; a second one is not added.
  o.mainCamera = main->GetComponent<engine::Camera>();
  if (!o.mainCamera) o.mainCamera = main->AddComponent<engine::Camera>();
  // Map icons float high above the world; only the map camera draws them.
  o.mainCamera->SetCullingMask(engine::Camera::kEverything & ~(1u << iconLayer));

  GameObject* top = GameObject::Create("MapCamera");
  const MapFrame frame = FrameOfGround(scene, map.Float("orthographicSize"));
  top->transform()->SetPosition({frame.centre.x, map.Float("height"), frame.centre.y});
  // Pitched straight down, so that the ground plane fills the picture.
  top->transform()->SetEulerAngles({90, 0, 0});
  o.mapCamera = top->AddComponent<engine::Camera>();
  o.mapCamera->SetOrthographic(true);
  o.mapCamera->SetOrthographicSize(frame.halfSize);
  // The camera hangs at the layout's height, so the view reaches 50 units below y 0 and low ground
  // is not cut off.
  o.mapCamera->SetFarClipPlane(map.Float("height") + 50);
  o.mapCamera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  o.mapCamera->SetBackgroundColor({0.2f, 0.35f, 0.25f, 1});
  const engine::Vector2 texture = map.Vec2("texture");
  o.mapCamera->SetTargetTexture(
      std::make_shared<engine::RenderTexture>(static_cast<int>(texture.x), static_cast<int>(texture.y), 24, "Map"));

  // Without a player the icon is still made, but with no target.
  MapIcon("PlayerMapIcon", ArrowMesh(map.Float("iconSize")), kMapPlayerColour, iconLayer)->target =
      o.player ? o.player->transform() : nullptr;
}

// Finds the closest active quest giver, turns the quest arrow to it and returns a translated
// sentence with distance and direction. Returns "" when the quests, the player or an active giver
// is missing, and then changes nothing.
std::string ShowTheWayToTheNearestGiver(Data::Levels::QuestController* quests, Player* player) {
  if (!quests || !player) return "";
  const engine::Vector3 from = player->transform()->position();
  Data::Levels::QuestGiver* nearest = nullptr;
  float best = 0;
  for (Data::Levels::QuestGiver* giver : quests->questGivers) {
    if (!giver || !giver->gameObject()->activeInHierarchy()) continue;
    const float d = engine::math::Distance(from, giver->transform()->position());
    // The first candidate is taken whatever its distance, since best starts at 0 and nothing could
    // be below it. On a tie the earlier giver stays.
    if (!nearest || d < best) nearest = giver, best = d;
  }
  if (!nearest) return "";
  // The quest arrow points there until a quest gives it targets of its own.
  if (!nearest->GetComponent<Data::Levels::DefaultArrowTarget>())
    nearest->gameObject()->AddComponent<Data::Levels::DefaultArrowTarget>();
  // The arrow is optional; the sentence is returned without it as well.
  if (quests->questArrow) quests->questArrow->Enable({nearest->gameObject()});
  // North is +Z, as the map shows it.
  const engine::Vector3 to = nearest->transform()->position() - from;
  static const char* const kCompass[] = {"compassN", "compassNE", "compassE", "compassSE",
                                         "compassS", "compassSW", "compassW", "compassNW"};
  // x goes first so that the angle starts at +Z and grows towards +X. The result runs from -180 to
  // 180, so due west comes out as -90.
  const float bearing = std::atan2(to.x, to.z) * 180.f / 3.14159265f;  // 0 north, 90 east
  // Each name covers 45 degrees centred on its direction. West, -90, becomes 270 and 270 / 45 = 6,
  // compassW. A bearing of 350 rounds to 8, which the remainder brings back to 0, compassN.
  const int sector = static_cast<int>(std::lround((bearing < 0 ? bearing + 360 : bearing) / 45)) % 8;
  auto& texts = engine::Localization::Shared();
  std::string way = texts.Get("tutorialWay");
  // Rounded to tens: 47 reads as 50, and anything under 5 as 0.
  way = Substitute(way, "metres", std::to_string(static_cast<int>(std::lround(best / 10) * 10)));
  return Substitute(way, "direction", texts.Get(kCompass[sector]));
}

// Either pointer may be null: without a portal the home marker is left out, without quests the
// giver and goal markers are.
void MarkPlacesOnTheMap(const Layout& layout, Data::Levels::QuestController* quests,
                        Data::Home::WhenPlayerEnterAsyncLevelLoad* homePortal) {
  const Layout map = layout.Child("mapCamera");
  const int iconLayer = map.Int("iconLayer");
  // Places are drawn half as large again as the player's arrow.
  const float size = map.Float("iconSize") * 1.5f;
  if (homePortal)
    MapIcon("HomeMapIcon", DiamondMesh(size), kMapHomeColour, iconLayer)->target = homePortal->transform();
  if (!quests) return;
  for (Data::Levels::QuestGiver* giver : quests->questGivers)
    if (giver) MapIcon("GiverMapIcon", DiamondMesh(size), kMapGiverColour, iconLayer)->target = giver->transform();
  if (quests->questArrow) {
    // The goal changes as quests go on, so this marker gets a function to ask instead of a fixed
    // target. It holds a Ref and checks it at each call, and gives null while the arrow has no
    // targets.
    engine::Ref<Data::Levels::QuestArrow> arrow(quests->questArrow);
    MapIcon("GoalMapIcon", DiamondMesh(size), kMapGoalColour, iconLayer)->targetSource =
        [arrow]() -> engine::Transform* {
      Data::Levels::QuestArrow* a = arrow.Get();
      return a && a->hasTargets ? a->currentTarget.Get() : nullptr;
    };
  }
}

// Registers how the two popup objects are put together, under the names PopupController defines.
// Nothing is created in the scene here.
void BuildPopupTemplates(const Layout& layout) {
  const Layout popups = layout.Child("popups");
  const float speed = popups.Float("speed");
  const engine::Color xpColour = popups.Colour("xpColour");
  // Captured by value, because the recipe can run after this function and the layout it read from
  // are gone.
  engine::Templates::Register(PopupController::kPopupTemplate, [popups, speed](GameObject& root) {
    AddTextMesh(root, popups);
    root.AddComponent<Popup>()->speed = speed;
  });
  engine::Templates::Register(PopupController::kPopupXpTemplate, [popups, speed, xpColour](GameObject& root) {
    AddTextMesh(root, popups);
    auto* popup = root.AddComponent<PopupXp>();
    popup->speed = speed;
    popup->xpColor = xpColour;
  });
}

// Needs o.mainCamera, which the popups use, so it runs after BuildCameras. It stores the game time
// and the scene loader for later steps.
void BuildServices(const Layout& layout, GameSceneObjects& o) {
  o.gameTime = GameObject::Create("GameTime")->AddComponent<GameTimeController>();
  GameObject::Create("ObjectPool")->AddComponent<engine::ObjectPool>();
  GameObject::Create("Popups")->AddComponentWith<PopupController>(
      [&](PopupController& p) { p.gameCamera = o.mainCamera; });
  GameObject::Create("SceneLoader")->AddComponentWith<Data::Levels::SceneLoader>([&](Data::Levels::SceneLoader& l) {
    o.sceneLoader = &l;
  });
  GameObject::Create("Music")->AddComponent<Sound::MusicPlace>()->mood = Sound::MusicMood::Mood::Day;
  GameObject::Create("Soundscape")->AddComponent<WorldSoundscape>();
  GameObject::Create("SoundController")->AddComponentWith<Sound::SoundController>([](Sound::SoundController& s) {
    s.AddSources(Sound::SoundController::kDefaultSourceCount);
    s.sounds = engine::AudioClipLibrary::All();
  });
}

void BuildHub(const Layout& layout, GameSceneObjects& o) {
  const Layout hub = layout.Child("hub");
  std::vector<PlayerAttackTrigger*> triggers;
  // Inactive triggers count as well. Without a player the list stays empty and all four slots
  // below end up null.
  if (o.player) triggers = o.player->gameObject()->GetComponentsInChildren<PlayerAttackTrigger>(true);
  std::sort(triggers.begin(), triggers.end(), [](auto* a, auto* b) { return a->index < b->index; });
  // Exactly four entries, so the fixed slots below can be read without a check: missing triggers
  // become null and extra ones are dropped. Slots follow the sorted order, not the index itself,
  // so triggers with indices 1 and 3 land in slots 1 and 2.
  triggers.resize(4, nullptr);
  o.hub = GameObject::Create("GameState")->AddComponentWith<GameState>([&](GameState& g) {
    g.player = o.player;
    g.scoresMultilplier = hub.Float("scoresMultilplier");
    g.playerAttackTrigger1 = triggers[0];
    g.playerAttackTrigger2 = triggers[1];
    g.playerAttackTrigger3 = triggers[2];
    g.playerAttackTrigger4 = triggers[3];
  });
}

}  // namespace GameScene

// The order of the calls matters: most steps take pointers that an earlier one stored in o, so
// check what a step reads before moving it.
void BuildGameScene(engine::Scene& scene) {
  using namespace GameScene;
  Data::EnsureGameData();
  const Layout layout = Layout::LoadScene("game");
  GameSceneObjects o;

  // Comes first because it makes the ground the map is framed on and the player looked up next.
  BuildOpenWorld(scene);
  if (GameObject* player = FindInScene(scene, "Player")) o.player = player->GetComponent<Player>();
  BuildCameras(scene, layout, o);
  BuildPopupTemplates(layout);
  BuildServices(layout, o);
  BuildHub(layout, o);
  Data::Home::WhenPlayerEnterAsyncLevelLoad* portal = nullptr;
  // Held until the HUD is built, when the food controller can be given it.
  Menu::Upgrades::PlayerUpgrades* upgrades =
      o.player ? Progression::AttachPlayerUpgrades(o.player->gameObject()) : nullptr;

  BuildHud(layout, o);
  // The attack triggers come from the hub, already sorted and padded, so some of the four may be
  // null.
  Controls::TouchControls* touch =
      Controls::SetUpPlayerControls(o.canvas, o.mainCamera->GetComponent<FollowCamera>(), o.player,
                                    {o.hub->playerAttackTrigger1, o.hub->playerAttackTrigger2,
                                     o.hub->playerAttackTrigger3, o.hub->playerAttackTrigger4});
  // BuildHub ran before the HUD existed and left these two fields unset.
  o.hub->hud = o.hud;
  o.hub->foodController = o.foodController;
  if (o.foodController) o.foodController->playerUpgrades = upgrades;  // the hunter upgrade's food chance
  Progression::BuildUpgradeWindow(o.canvas);
  Progression::BuildAchievementWindow(o.canvas);
  if (o.player) {
    // The home's door stands behind where the player starts, out of the way of the first coin ahead,
    // facing the start: far enough behind that the camera, which follows from 9 m back, stands in front of
    // it rather than in it.
    engine::Transform* t = o.player->transform();
    // A player at x 0, z 0 facing +Z gets the door at z -14, turned by 180 degrees; the camera 9
    // behind still has 5 units to spare.
    portal = Progression::PlaceHomePortal(t->position() - t->forward() * 14.f, t->eulerAngles().y + 180.f);
  }
  // Animals, food, items and props need the player, the hub, the pool and the popups to exist.
  PopulateWorld(scene);

  BuildPauseScreen(layout, o);
  BuildGameOverScreen(layout, o);
  BuildWinScreen(layout, o);
  BuildLevelUpWindow(layout, o);
  // The family and customization windows come before the tutorial, which is given their buttons.
  const Family::FamilySceneParts family = Family::SetUpFamily(scene, o.canvas);
  BuildMessageWindow(layout, o);
  const auto looks = Menu::Customization::BuildCustomizationWindows(scene, o.canvas);
  Tutorial* tutorial = SetUpTutorial(scene, o.canvas,
                                     {family.openButton, family.closeButton, looks.wardrobeButton,
                                      touch && touch->controls ? touch->controls->transform() : nullptr});
  // The first-launch window was built before the tutorial, so the link back to it is made here.
  looks.firstLaunch->tutorial = tutorial;
  BuildMapWindow(layout, o);
  BuildLoadingScreen(layout, o);
  // Runs after PopulateWorld, and before the map markers and the tutorial's last step, which both
  // use the controller.
  Data::Levels::QuestController* quests = Data::Levels::SetUpQuests(scene);
  MarkPlacesOnTheMap(layout, quests, portal);
  // Calling back() on an empty list is undefined, hence the check. The lambda copies both
  // pointers, since the locals are gone by the time the step asks for the way.
  if (tutorial && !tutorial->tutorialSteps.empty())
    tutorial->tutorialSteps.back().showTheWay = [quests, player = o.player] {
      return ShowTheWayToTheNearestGiver(quests, player);
    };
}

}  // namespace Quorvane::Game
