#pragma once
#include <string>

#include "content/art/AnimalModel.h"
#include "data/CustomizationData.h"
#include "engine/platform/Localization.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "menu/customization/CustomizationScene.h"
#include "menu/customization/CustomizationSexAndName.h"
#include "shared/GUITextFadeOut.h"
#include "tests/progression/ProgressionWorld.h"

namespace Quorvane::Menu::Customization::test {

// The progression world's player wearing the animal model, with the customization windows built as the game
// scene builds them (by Build, so a test can change the data first).
class CustomizationWorld : public Progression::test::ProgressionWorld {
 protected:
  CustomizationWorld() { model = Art::AttachAnimalModel(Art::PlayerLook(0), player->gameObject()); }

  void Build() {
    windows = BuildCustomizationWindows(*player->gameObject()->scene(), canvas->transform());
    engine.StepFrames(3);
  }
  CustomizationData& Catalogue() { return *data->customiztionData; }
  static std::string L(const char* key) { return engine::Localization::Shared().Get(key); }

  engine::SkinnedMeshRenderer* model = nullptr;
  CustomizationWindows windows;
};

}  // namespace Quorvane::Menu::Customization::test
