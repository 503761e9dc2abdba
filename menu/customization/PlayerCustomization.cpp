/*
 * Puts the worn coat, sign and body shape on the player's model and photographs it for the menus.
 * SetCustomization is the centre: it finds the model's renderers if they are still missing,
 * applies the catalogue's current choices and starts SetupAvatar, which takes the portrait a frame
 * later. Start calls it once, and the wardrobe calls it again on closing.
 */
#include "menu/customization/PlayerCustomization.h"

#include "content/art/Wearables.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "menu/customization/WardrobeArt.h"

namespace Quorvane::Menu::Customization {

engine::SkinnedMeshRenderer* PlayerModelRenderer() {
  Game::GameState* hub = Game::GameState::instance.Get();
  return hub && hub->player ? hub->player->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

void PlayerCustomization::Awake() {
  if (auto* hub = Data::GameData::Instance()) data = hub->customiztionData;
}

void PlayerCustomization::Start() {
  FindModel();
  SetCustomization();
}

void PlayerCustomization::FindModel() {
  // The world's art is put on the player after the scene's components are wired.
  if (!playerSkinnedMeshRenderer) playerSkinnedMeshRenderer = GetComponent<engine::SkinnedMeshRenderer>();
  // Looks for a sign already on the head bone and, failing that, adds one. The result is kept in
  // the field, so later calls do not add a second sign.
  if (!magicPlayer && playerSkinnedMeshRenderer) {
    if (engine::Transform* sign = transform()->Find("CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/MagicSign"))
      magicPlayer = sign->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    if (!magicPlayer) magicPlayer = Art::AddMagicSign(gameObject(), Art::Species::Wolf);
  }
}

void PlayerCustomization::SetCustomization() {
  if (!data) return;
  FindModel();
  ApplySkin(data->skins, data->skinCurrentIndex,
            playerSkinnedMeshRenderer ? playerSkinnedMeshRenderer->material() : nullptr);
  ApplySkinModification(data->magic, data->magicCurrentIndex, magicPlayer);
  SetAllBlendShapes(data->phenotype);
  // An inactive object still gets its coat, sign and shape, but no new portrait.
  if (gameObject()->activeInHierarchy()) StartCoroutine(SetupAvatar(cameraAvatar));
}

void PlayerCustomization::ApplySkin(const std::vector<Skin>& skins, int skinCurrentIndex,
                                    engine::Material* playerSkinMaterial) {
  // A missing material or an index outside the list leaves the present texture in place.
  if (!playerSkinMaterial || skinCurrentIndex < 0 || static_cast<size_t>(skinCurrentIndex) >= skins.size()) return;
  playerSkinMaterial->SetTexture("_MainTex",
                                 WardrobeArt::CoatTexture(skins[static_cast<size_t>(skinCurrentIndex)].playerSkin));
}

void PlayerCustomization::ApplySkinModification(const std::vector<Dress>& magic, int magicCurrentIndex,
                                                engine::SkinnedMeshRenderer* sign) {
  if (!sign) return;
  // Hidden first, so that an index outside the list or a missing material ends with no sign; it
  // comes back once a material is found.
  sign->gameObject()->SetActive(false);
  if (magicCurrentIndex < 0 || static_cast<size_t>(magicCurrentIndex) >= magic.size()) return;
  auto material = WardrobeArt::SignMaterial(magic[static_cast<size_t>(magicCurrentIndex)].material);
  if (!material) return;
  sign->gameObject()->SetActive(true);
  sign->SetMaterial(std::move(material));
}

void PlayerCustomization::SetAllBlendShapes(const CustomizationData::Phenotype& phenotype) {
  ApplyPhenotype(playerSkinnedMeshRenderer, phenotype);
}

void PlayerCustomization::SetBlendShape(CustomizationPhenotype::BlendShapes blendShape, int value) {
  // The enum's value is used directly as the mesh's blend shape index, so the two orders must
  // agree.
  if (playerSkinnedMeshRenderer)
    playerSkinnedMeshRenderer->SetBlendShapeWeight(static_cast<int>(blendShape), static_cast<float>(value));
}

engine::Routine PlayerCustomization::SetupAvatar(engine::Camera* camera) {
  // The rest waits for the next frame, so the caller's changes to the model are finished before
  // the camera renders it.
  co_await engine::NextFrame();
  if (!camera) co_return;
  camera->SetEnabled(true);
  auto target = std::make_shared<engine::RenderTexture>(kPortraitSize, kPortraitSize, 24, "Portrait");
  camera->SetTargetTexture(target);
  camera->Render();
  auto picture = std::make_shared<engine::Texture>(kPortraitSize, kPortraitSize, "PlayerPortrait");
  // Copies the rendered square into a texture of its own, as the render target serves just this
  // one shot.
  picture->ReadPixels(*target, {0, 0, kPortraitSize, kPortraitSize}, 0, 0);
  camera->SetTargetTexture(nullptr);
  camera->SetEnabled(false);
  picture->Apply();
  // The avatar is handed a bare pointer, so this field keeps the picture alive while it is on
  // show.
  playerTexture = picture;
  if (avatar) {
    avatar->SetTexture(playerTexture.get());
    avatar->SetColor(engine::Color::White());
  }
}

}  // namespace Quorvane::Menu::Customization
