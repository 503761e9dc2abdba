#pragma once
#include <memory>
#include <vector>

#include "data/CustomizationData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "menu/customization/CustomizationPhenotype.h"

namespace engine {
class Camera;
class Material;
class RawImage;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace Quorvane::Menu::Customization {

// Dresses the player's model in the world from the catalogue (coat, sign, body shape) and renders its
// portrait for the menus.
class PlayerCustomization : public engine::Component {
 public:
  static constexpr int kPortraitSize = 170;

  engine::RawImage* avatar = nullptr;
  engine::Camera* cameraAvatar = nullptr;
  engine::SkinnedMeshRenderer* playerSkinnedMeshRenderer = nullptr;  // the model on this object when not set
  engine::SkinnedMeshRenderer* magicPlayer = nullptr;                // the model's sign when not set
  CustomizationData* data = nullptr;
  std::shared_ptr<engine::Texture> playerTexture;

  void SetCustomization();
  void ApplySkin(const std::vector<Skin>& skins, int skinCurrentIndex, engine::Material* playerSkinMaterial);
  void ApplySkinModification(const std::vector<Dress>& magic, int magicCurrentIndex,
                             engine::SkinnedMeshRenderer* magicPlayer);
  void SetAllBlendShapes(const CustomizationData::Phenotype& phenotype);
  void SetBlendShape(CustomizationPhenotype::BlendShapes blendShape, int value);
  engine::Routine SetupAvatar(engine::Camera* camera);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindModel();
};

// The skinned mesh of the player's model in the current game scene (the hub's player), or null.
engine::SkinnedMeshRenderer* PlayerModelRenderer();

}  // namespace Quorvane::Menu::Customization
