#include "menu/customization/CustomizationPhenotype.h"

#include "data/GameData.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"
#include "menu/customization/PlayerCustomization.h"

namespace Quorvane::Menu::Customization {

void ApplyPhenotype(engine::SkinnedMeshRenderer* renderer, const CustomizationData::Phenotype& phenotype) {
  if (!renderer) return;
  for (int i = 0; i < CustomizationPhenotype::kBlendShapeCount; ++i)
    renderer->SetBlendShapeWeight(i, static_cast<float>(phenotype.*CustomizationPhenotype::kFields[i]));
}

std::array<engine::Slider*, CustomizationPhenotype::kBlendShapeCount> CustomizationPhenotype::Sliders() const {
  return {eyesSlider,      head1Slider,     head2Slider,     head3Slider,    earsSlider,
          bellyThinSlider, bellyFatSlider,  neckThickSlider, neckThinSlider, armsThickSlider,
          armsThinSlider,  legsThickSlider, legsThinSlider,  tailSlider};
}

void CustomizationPhenotype::Awake() {
  auto* data = Data::GameData::Instance();
  if (!data || !data->customiztionData) return;
  // The live phenotype itself: slider changes reach the catalogue at once and the save file at the next save.
  // The preview is the player's own model unless the scene gives another.
  if (!customizationSMR) customizationSMR = PlayerModelRenderer();
  phenotype_ = &data->customiztionData->phenotype;
  SetPhenotype(*phenotype_);
  SetAllBlendShapes(*phenotype_);
  // Handlers only now, so putting the values on the sliders above changed nothing twice.
  const auto sliders = Sliders();
  for (int i = 0; i < kBlendShapeCount; ++i) {
    engine::Slider* slider = sliders[static_cast<size_t>(i)];
    if (!slider) continue;
    slider->onValueChanged.AddListener([this, i](float value) {
      const auto weight = static_cast<int32_t>(value);  // truncated toward zero
      phenotype_->*kFields[i] = weight;
      SetBlendShape(static_cast<BlendShapes>(i), weight);
    });
  }
}

void CustomizationPhenotype::SetPhenotype(const CustomizationData::Phenotype& phenotype) {
  const auto sliders = Sliders();
  for (int i = 0; i < kBlendShapeCount; ++i)
    if (engine::Slider* slider = sliders[static_cast<size_t>(i)])
      slider->SetValue(static_cast<float>(phenotype.*kFields[i]));
}

void CustomizationPhenotype::SetAllBlendShapes(const CustomizationData::Phenotype& phenotype) {
  ApplyPhenotype(customizationSMR, phenotype);
}

void CustomizationPhenotype::SetBlendShape(BlendShapes blendShape, int value) {
  if (customizationSMR) customizationSMR->SetBlendShapeWeight(static_cast<int>(blendShape), static_cast<float>(value));
}

}  // namespace Quorvane::Menu::Customization
