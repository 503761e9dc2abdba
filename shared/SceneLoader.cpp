/*
 * Starts an asynchronous scene change and runs a coroutine that copies its progress to the fill
 * image once a frame until it is done.
 */
#include "shared/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Quorvane::Data::Levels {

void SceneLoader::Load(const std::string& sceneName) {
  // Checked before the loading screen is shown, so an unknown name does not leave that screen up.
  if (engine::SceneManager::BuildIndexOf(sceneName) < 0) {
    engine::Log::Error("SceneLoader: no scene named \"" + sceneName + "\"");
    return;
  }
  if (loading) loading->SetActive(true);
  asyncLevelLoad = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  StartCoroutine(ShowProgress());
}

engine::Routine SceneLoader::ShowProgress() {
  while (asyncLevelLoad && !asyncLevelLoad->isDone()) {
    if (loadingProgress) loadingProgress->SetFillAmount(asyncLevelLoad->progress());
    co_await engine::NextFrame();
  }
}

}  // namespace Quorvane::Data::Levels
