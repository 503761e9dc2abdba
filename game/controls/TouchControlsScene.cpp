/*
 * Builds the player's touch controls under the canvas and wires them together: a floating stick in
 * the bottom-left corner and three buttons in the bottom-right. Rect and Picture are the shared
 * steps for placing and drawing a widget. The widgets come first, because the TouchControls
 * component added at the end takes pointers to them. The camera's drag area and the fight focus
 * are set up along the way.
 */
#include "game/controls/TouchControlsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/JoystickTouchArea.h"
#include "game/controls/ControlIcons.h"
#include "game/controls/OnScreenStick.h"
#include "game/controls/TouchButton.h"
#include "game/controls/TouchControls.h"
#include "game/testworld/CameraDragArea.h"
#include "game/testworld/FightFocus.h"
#include "game/testworld/FollowCamera.h"

namespace Quorvane::Game::Controls {
namespace {

using engine::GameObject;
using engine::Vector2;

// Canvas units on the 1280 x 720 reference; corners keep their distance on wider screens.
constexpr float kStickRing = 170, kStickKnob = 76;
const Vector2 kStickArea{500, 330};  // from the bottom-left corner
const Vector2 kStickRest{150, 150};  // from the bottom-left corner
// `name` becomes the object's name in the scene, while `button` is the input name that TouchButton
// writes. Positions are centres: attack at -115 with size 150 ends 40 units from the right edge.
struct ButtonPlace {
  const char* name;
  const char* button;
  ControlIcon icon;
  Vector2 fromCorner;  // centre, from the bottom-right corner
  float size;
};
// Above the food buttons of the HUD's bottom-right corner, within the right thumb's reach.
constexpr ButtonPlace kButtons[] = {
    {"AttackButton", "Fire1", ControlIcon::Attack, {-115, 255}, 150},
    {"JumpButton", "Jump", ControlIcon::Jump, {-300, 215}, 110},
    {"SprintButton", "Sprint", ControlIcon::Sprint, {-130, 420}, 100},
};

// The pivot is the centre, so `position` places the widget's middle relative to its anchors. With
// equal anchors `size` is the real size; with anchors 0 to 1 it is added to the parent's, so zero
// fills the parent.
engine::RectTransform* Rect(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
  engine::RectTransform* rt = engine::RectTransform::Ensure(object);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, ControlIcon icon, bool takesPresses) {
  auto* image = GameObject::Create(name, parent)->AddComponent<engine::Image>();
  image->SetSprite(ControlIconSprite(icon));
  image->SetRaycastTarget(takesPresses);
  return image;
}

OnScreenStick* AddStick(engine::Transform* controls) {
  // The area takes every press in the bottom-left corner, below the HUD's buttons on the left; it draws
  // nothing itself.
  GameObject* area = GameObject::Create("StickArea", controls);
  engine::RectTransform* areaRect = Rect(area, {0, 0}, {0, 0}, {0, 0}, kStickArea);
  // Rect centred the area on the corner, which would leave only a quarter of it on the parent.
  // Moving the pivot to the bottom-left makes the full 500 x 330 start at the corner.
  areaRect->SetPivot({0, 0});
  areaRect->SetAnchoredPosition({0, 0});
  // The image stays although it is clear: it gives the area something for presses to hit. Ring and
  // knob are not raycast targets, so they don't take presses from it.
  area->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  engine::Image* ring = Picture("StickRing", area->transform(), ControlIcon::StickRing, false);
  Rect(ring->gameObject(), {0, 0}, {0, 0}, kStickRest, Vector2(kStickRing));
  // As a child of the ring, the knob moves along when the ring is moved.
  engine::Image* knob = Picture("StickKnob", ring->transform(), ControlIcon::StickKnob, false);
  Rect(knob->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vector2(kStickKnob));
  auto* stick = ring->gameObject()->AddComponentWith<OnScreenStick>([&](OnScreenStick& s) {
    s.knob = knob->transform();
    // Half the size difference, (170 - 76) / 2 = 47, would stop the knob's edge at the ring's
    // edge; the extra 8 gives 55 and lets it stick out a little at full tilt.
    s.radius = (kStickRing - kStickKnob) / 2 + 8;
  });
  // The touch area needs the finished stick and the ring, so it is added last.
  area->AddComponentWith<Utils::JoystickTouchArea>([&](Utils::JoystickTouchArea& a) {
    a.joystick = stick;
    a.backJoystick = ring->transform();
  });
  return stick;
}

TouchButton* AddButton(engine::Transform* controls, const ButtonPlace& place) {
  engine::Image* picture = Picture(place.name, controls, place.icon, true);
  Rect(picture->gameObject(), {1, 0}, {1, 0}, place.fromCorner, Vector2(place.size));
  return picture->gameObject()->AddComponentWith<TouchButton>([&](TouchButton& b) {
    b.button = place.button;
    b.picture = picture;
  });
}

}  // namespace

TouchControls* SetUpPlayerControls(engine::Transform* canvas, FollowCamera* camera, Player* player,
                                   const std::vector<PlayerAttackTrigger*>& triggers) {
  GameObject* root = GameObject::Create("TouchControls", canvas);
  Rect(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  root->transform()->SetSiblingIndex(0);  // under the HUD and every window
  GameObject* controls = GameObject::Create("Controls", root->transform());
  Rect(controls, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  controls->AddComponent<engine::SafeArea>();  // the stick and the buttons stay clear of a notch
  OnScreenStick* stick = AddStick(controls->transform());
  std::vector<TouchButton*> buttons;
  for (const ButtonPlace& place : kButtons) buttons.push_back(AddButton(controls->transform(), place));

  // Created without the canvas as parent; it gets its fingers by being the event system's
  // background.
  GameObject* drag = GameObject::Create("CameraDragArea");
  drag->AddComponent<CameraDragArea>()->followCamera = camera;
  engine::EventSystem::SetBackground(drag);

  // The fight focus lives on the camera's own object, so without a camera there is none.
  if (camera)
    camera->gameObject()->AddComponentWith<FightFocus>([&](FightFocus& f) {
      f.followCamera = camera;
      f.player = player;
      f.triggers = triggers;
    });

  // Sits on the root and not on the Controls object it switches, so hiding the widgets leaves this
  // component active to show them again.
  return root->AddComponentWith<TouchControls>([&](TouchControls& t) {
    t.controls = controls;
    t.stick = stick;
    t.buttons = buttons;
  });
}

}  // namespace Quorvane::Game::Controls
