/*
 * Supplies the shared fixture for the family tests: it builds the family parts on top of the
 * progression world and adds shortcuts to seed characters, raise the player, open the screen and
 * read its rows and message. Characters added here are records only, so an open screen must be
 * refilled before it shows them.
 */
#pragma once
#include <memory>
#include <string>

#include "data/CharacterSkills.h"
#include "data/MoneyData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "family/FamilyController.h"
#include "family/FamilyElement.h"
#include "family/FamilyInfoController.h"
#include "family/FamilyScene.h"
#include "shared/GUITextFadeOut.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Family::test {

using Skills::SkillData;

// The progression world (data hub, hub, player with its stat formula, canvas) with an object pool and the
// family as the game scene sets it up: body templates, take-as-mate button, spawner and family screen.
class FamilyWorld : public Progression::test::ProgressionWorld {
 protected:
  // The pool is created before the family is set up, and one step lets the new components start.
  FamilyWorld() {
    engine::GameObject::Create("Pool")->AddComponent<engine::ObjectPool>();
    family = SetUpFamily(*player->gameObject()->scene(), canvas->transform());
    engine.Step();
  }

  static std::string L(const char* key) { return engine::Localization::Shared().Get(key); }
  SkillData::CharacterList& Characters() { return *data->skillData->characters; }
  // The list takes ownership; the returned pointer is valid as long as the record stays in the
  // list.
  SkillData::CharacterSkills* AddMember(const std::string& name, SkillData::CharType type,
                                        SkillData::Gender gender = SkillData::Gender::Female) {
    auto record = std::make_unique<SkillData::CharacterSkills>(name, type, gender);
    auto* raw = record.get();
    Characters().Add(std::move(record));
    return raw;
  }
  void RaisePlayerTo(int level) {
    while (PlayerRecord().Level() < level) PlayerRecord().AddXp(PlayerRecord().NeedXpForLevelUp());
  }
  // Waits in real seconds because game time stands still while the screen is open.
  void OpenScreen() {
    Click(family.openButton->gameObject());
    StepRealSeconds(0.6f);
  }
  FamilyElement* Row(size_t i) const { return family.screen->familyElements.at(i)->GetComponent<FamilyElement>(); }
  std::string Message() const { return family.screen->textMessage->textUI->text(); }

  FamilySceneParts family;
};

}  // namespace Quorvane::Family::test
