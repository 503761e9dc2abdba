#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
class Image;
}

namespace Quorvane::Data::Levels {

// Replaces the current scene with another, asynchronously, behind a loading screen whose image fills
// with the load's progress.
class SceneLoader : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Image> loadingProgress;
  engine::Ref<engine::Image> image;  // part of the loading screen's look only
  std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;

  // A scene name that is not registered is logged and nothing loads.
  void Load(const std::string& sceneName);

 private:
  engine::Routine ShowProgress();
};

}  // namespace Quorvane::Data::Levels
