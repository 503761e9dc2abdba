#pragma once
#include "engine/core/Component.h"

namespace Quorvane::Game {
class Spawner;
}

namespace Quorvane::Data::Levels {

// Gives the quest animal on its object the scene's bot spawner, for the same popups and bookkeeping as a
// spawned one.
class QuestSpawnerSearcher : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<Game::Spawner> previous_;
  bool changed_ = false;
};

}  // namespace Quorvane::Data::Levels
