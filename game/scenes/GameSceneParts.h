#pragma once
#include <string>

#include "engine/core/Math.h"
#include "menu/scenes/SceneLayout.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace Quorvane::Data::Levels {
class QuestController;
class SceneLoader;
}  // namespace Quorvane::Data::Levels
namespace Quorvane::Data::Home {
class WhenPlayerEnterAsyncLevelLoad;
}

namespace Quorvane::Game {

class FoodController;
class GameState;
class GameTimeController;
class HUDController;
class Player;

// The pieces of the game scene, one function per window or world area. The builders share what the
// components are wired to through GameSceneObjects.
namespace GameScene {

using Layout = Menu::Scenes::SceneLayout;

// The map's markers: drawn by the map camera and named in the map window's legend.
inline constexpr engine::Color kMapPlayerColour{1, 0.85f, 0.2f, 1};
inline constexpr engine::Color kMapGiverColour{0.3f, 0.75f, 1, 1};
inline constexpr engine::Color kMapHomeColour{0.95f, 0.45f, 0.9f, 1};
inline constexpr engine::Color kMapGoalColour{1, 0.25f, 0.2f, 1};

struct GameSceneObjects {
  Player* player = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* mapCamera = nullptr;
  GameState* hub = nullptr;
  GameTimeController* gameTime = nullptr;
  HUDController* hud = nullptr;
  FoodController* foodController = nullptr;
  engine::Transform* canvas = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Button* mapButton = nullptr;
  engine::GameObject* winMenu = nullptr;
  Data::Levels::SceneLoader* sceneLoader = nullptr;
};

// World side (GameScene.cpp).
void BuildCameras(const engine::Scene& scene, const Layout& layout, GameSceneObjects& o);
void BuildPopupTemplates(const Layout& layout);
void BuildServices(const Layout& layout, GameSceneObjects& o);
void BuildHub(const Layout& layout, GameSceneObjects& o);
// Points the quest arrow at the nearest quest giver and says how far and which way it lies.
std::string ShowTheWayToTheNearestGiver(Data::Levels::QuestController* quests, Player* player);
// Marks the quest givers, the home portal and a running quest's goal on the map.
void MarkPlacesOnTheMap(const Layout& layout, Data::Levels::QuestController* quests,
                        Data::Home::WhenPlayerEnterAsyncLevelLoad* homePortal);

// Interface side (GameSceneWindows.cpp), drawn in this order: later windows lie over earlier ones.
void BuildHud(const Layout& layout, GameSceneObjects& o);
void BuildPauseScreen(const Layout& layout, GameSceneObjects& o);
void BuildGameOverScreen(const Layout& layout, GameSceneObjects& o);
void BuildWinScreen(const Layout& layout, GameSceneObjects& o);
void BuildLevelUpWindow(const Layout& layout, GameSceneObjects& o);
void BuildMessageWindow(const Layout& layout, GameSceneObjects& o);
void BuildMapWindow(const Layout& layout, GameSceneObjects& o);
void BuildLoadingScreen(const Layout& layout, GameSceneObjects& o);

}  // namespace GameScene
}  // namespace Quorvane::Game
