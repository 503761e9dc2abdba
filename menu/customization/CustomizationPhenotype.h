#pragma once
#include "data/CustomizationData.h"
#include "engine/core/Component.h"

namespace engine {
class Slider;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Quorvane::Menu::Customization {

// The fourteen body sliders: each writes its weight (truncated to a whole number) into the catalogue's live
// phenotype and onto the preview model's blend shape of the same name.
class CustomizationPhenotype : public engine::Component {
 public:
  // Blend shapes by their index in the animal's skinned model.
  enum class BlendShapes {
    Eyes = 0,
    Head1 = 1,
    Head2 = 2,
    Head3 = 3,
    Ears = 4,
    BellyThin = 5,
    BellyFat = 6,
    NeckThick = 7,
    NeckThin = 8,
    ArmsThick = 9,
    ArmsThin = 10,
    LegsThick = 11,
    LegsThin = 12,
    Tail = 13
  };
  static constexpr int kBlendShapeCount = 14;

  engine::Slider* eyesSlider = nullptr;
  engine::Slider* head1Slider = nullptr;
  engine::Slider* head2Slider = nullptr;
  engine::Slider* head3Slider = nullptr;
  engine::Slider* earsSlider = nullptr;
  engine::Slider* bellyThinSlider = nullptr;
  engine::Slider* bellyFatSlider = nullptr;
  engine::Slider* neckThickSlider = nullptr;
  engine::Slider* neckThinSlider = nullptr;
  engine::Slider* armsThickSlider = nullptr;
  engine::Slider* armsThinSlider = nullptr;
  engine::Slider* legsThickSlider = nullptr;
  engine::Slider* legsThinSlider = nullptr;
  engine::Slider* tailSlider = nullptr;
  engine::SkinnedMeshRenderer* customizationSMR = nullptr;

  void SetPhenotype(const CustomizationData::Phenotype& phenotype);
  void SetAllBlendShapes(const CustomizationData::Phenotype& phenotype);
  void SetBlendShape(BlendShapes blendShape, int value);

  // The phenotype fields in blend-shape order.
  static constexpr int32_t CustomizationData::Phenotype::*kFields[kBlendShapeCount] = {
      &CustomizationData::Phenotype::eyes,     &CustomizationData::Phenotype::head1,
      &CustomizationData::Phenotype::head2,    &CustomizationData::Phenotype::head3,
      &CustomizationData::Phenotype::ears,     &CustomizationData::Phenotype::bellyThin,
      &CustomizationData::Phenotype::bellyFat, &CustomizationData::Phenotype::neckThick,
      &CustomizationData::Phenotype::neckThin, &CustomizationData::Phenotype::armsThick,
      &CustomizationData::Phenotype::armsThin, &CustomizationData::Phenotype::legsThick,
      &CustomizationData::Phenotype::legsThin, &CustomizationData::Phenotype::tail};

 protected:
  void Awake() override;

 private:
  std::array<engine::Slider*, kBlendShapeCount> Sliders() const;
  CustomizationData::Phenotype* phenotype_ = nullptr;
};

// The fourteen weights onto a model's blend shapes, index = BlendShapes value.
void ApplyPhenotype(engine::SkinnedMeshRenderer* renderer, const CustomizationData::Phenotype& phenotype);

}  // namespace Quorvane::Menu::Customization
