/*
 * Declares the component that stands between the family's records and the rows showing them. Its
 * pointers are wired up when the scene is built, except for the shared game data, which Start
 * looks up. Rows call its public methods from their button handlers, and most of those calls end
 * in a rebuild of the row list.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/SkillData.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
namespace Quorvane::Data {
class SaveData;
}
namespace Quorvane::Game {
class GameTimeController;
class GUITextFadeOut;
}  // namespace Quorvane::Game

namespace Quorvane::Family {

class FamilyChangeSkinMenu;
class FamilyController;

// The family screen: a row per character (player, mate, babies), its message line and the coat menu.
// Game time stops while it is open.
class FamilyInfoController : public engine::Component {
 public:
  static constexpr int kFeedMessageCount = 5;

  FamilyInfoController();

  engine::RectTransform* rectFamily = nullptr;
  Game::GUITextFadeOut* textMessage = nullptr;
  FamilyController* familyController = nullptr;
  std::string familyElementTemplate;  // template of one row (a FamilyElement)
  // Its active state also decides whether FillContainerWithData does anything.
  engine::GameObject* familyPanel = nullptr;
  engine::Transform* container = nullptr;
  engine::Button* openButton = nullptr;
  engine::Button* closeButton = nullptr;
  Game::GameTimeController* time = nullptr;
  FamilyChangeSkinMenu* changeSkinMenu = nullptr;
  engine::Button* closeChangeSkinMenu = nullptr;
  engine::GameObject* familyChangeSkinObj = nullptr;
  std::array<std::string, kFeedMessageCount> feedMessages;  // "feedMessage1".."feedMessage5"
  // Static, so it is shared by every instance; Start sets it.
  static inline Data::SaveData* saveData = nullptr;
  // Not owned. While it is null the screen shows no rows.
  Skills::SkillData* data = nullptr;
  // The rows now on show, in the order of the character list; emptied and refilled on each
  // rebuild.
  std::vector<engine::GameObject*> familyElements;

  void Open();
  void Close();
  void CloseSkinMenu();
  void FillContainerWithData();
  void Refresh() { FillContainerWithData(); }
  void MakeBaby();
  void ErrorMakingBaby(int childCount, int playerLvl);
  void FeedMessage(Skills::SkillData::CharacterSkills* character);
  void ErrorChangingName(Skills::SkillData::CharacterSkills* character, const std::string& s,
                         const std::string& errMessage);
  void ChangeSkinFor(Skills::SkillData::CharacterSkills* character);

 protected:
  void Start() override;
};

}  // namespace Quorvane::Family
