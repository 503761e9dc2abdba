#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Quorvane::Data::Levels {

// Hides named world objects for as long as the quest runs.
class QuestEnableDisableObj : public engine::Component {
 public:
  std::vector<std::string> disableForMission;
  std::vector<engine::Ref<engine::GameObject>> disabledObjs;  // same index as the name; empty when not found

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quorvane::Data::Levels
