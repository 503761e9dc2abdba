#pragma once
#include "engine/core/Math.h"
#include "shared/SceneLayout.h"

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
class SceneLoader;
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
