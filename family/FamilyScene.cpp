/*
 * Builds the family's objects from code: the bodies of mate and babies, the rows and coat entries,
 * the canvas buttons and the family window with its coat menu. RegisterFamilyTemplates hands over
 * builder functions under the names that the spawner and the screen use. SetUpFamily takes the
 * layers from the player, registers the templates, then creates the parts in the order in which
 * they refer to one another: spawner and notice before the controller, windows and coat menu
 * before the screen component. The parts its caller may need come back in FamilySceneParts.
 */
#include "family/FamilyScene.h"

#include "content/art/AnimalModel.h"
#include "content/art/AnimatorPoseSource.h"
#include "content/art/UiIcons.h"
#include "content/art/Wearables.h"
#include "data/CharacterSkills.h"
#include "data/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "family/Consort.h"
#include "family/FamilyChangeSkinMenu.h"
#include "family/FamilyController.h"
#include "family/FamilyElement.h"
#include "family/FamilyInfoController.h"
#include "family/FamilySkin.h"
#include "family/FamilySpawner.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "menu/customization/CustomizationMate.h"
#include "shared/GUITextFadeOut.h"
#include "shared/UiFactory.h"
#include "world/Bot.h"
#include "world/LevelDependentSpawner.h"

namespace Quorvane::Family {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using Ui = Menu::Scenes::UiFactory;

namespace {

constexpr engine::Color kRow{0.24f, 0.21f, 0.17f, 1};
constexpr engine::Color kLabel{1, 1, 1, 1};
constexpr engine::Color kGold{1, 0.9f, 0.6f, 1};

// Takes the final text, unlike ButtonAt, which takes a localization key and looks the text up
// itself. Passing a key here would show the key.
engine::Text* Label(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& text,
                    int fontSize = 22, engine::Color colour = kLabel) {
  return Ui::Text(name, parent, Ui::At(at, size), text, fontSize, colour);
}

engine::Button* ButtonAt(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& key,
                         int fontSize = 22) {
  return Ui::Button(name, parent, Ui::At(at, size), Text(key), fontSize);
}

engine::RawImage* Picture(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  GameObject* object = GameObject::Create(name, parent);
  Ui::Place(object, Ui::At(at, size));
  auto* picture = object->AddComponent<engine::RawImage>();
  // Presses must pass through the picture: in a row and in a coat entry the button to be pressed
  // lies beneath it.
  picture->SetRaycastTarget(false);
  return picture;
}

// Gives a bare root what a companion needs to stand, walk and be drawn. The size scales only the
// capsule: 1 gives radius 0.4, height 1.5 and a centre 0.42 up, and 2 would double these, while
// the agent's radius and height stay fixed.
void Body(GameObject& root, int layer, int groundLayers, int waterLayers, float size) {
  root.SetLayer(layer);
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetMass(20);
  // Keeps collisions from tipping the body over.
  body->SetFreezeRotation(true);
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(0.4f * size);
  capsule->SetHeight(1.5f * size);
  capsule->SetCenter({0, 0.42f * size, 0});
  auto* animator = root.AddComponent<engine::Animator>();
  auto* animal = root.AddComponent<engine::Animal>();
  animal->groundLayers = groundLayers;
  animal->waterLayers = waterLayers;
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(0.4f);
  agent->SetHeight(1.1f);
  // The same distance as in the AI below; change both together, so that they agree on where the
  // body has arrived.
  agent->SetStoppingDistance(2.5f);
  auto* ai = root.AddComponent<engine::AnimalAI>();
  ai->stoppingDistance = 2.5f;
  root.AddComponent<Game::Bot>();  // the spawner's link; the family takes it off when the body joins
  GameObject* model = Art::BuildAnimalModel(Art::PlayerLook(0), root.transform());
  // A companion's bites go at what it runs to: the foe it fights.
  model->AddComponent<Art::AnimalPoseAnimator>()->SetSource(Art::WithFightCues(
      Art::MakeAnimatorPoseSource(animator),
      [ai = engine::Ref<engine::AnimalAI>(ai)](engine::Vector3& at) {
        // The Ref is tested on each call, since the model's pose source may ask after the AI is
        // gone. Without an AI or a target the answer is false and the point is left untouched.
        engine::Transform* target = ai ? ai->Target() : nullptr;
        if (!target) return false;
        // Aims 0.4 above the target's drawn position: a target drawn at height 1 is bitten at 1.4.
        at = target->drawnPosition() + engine::Vector3(0, 0.4f, 0);
        return true;
      },
      nullptr));
  auto* renderer = model->GetComponent<engine::SkinnedMeshRenderer>();
  // The initializer captures a local by reference, so it has to run before Body returns.
  root.AddComponentWith<Menu::Customization::CustomizationMate>(
      [&](Menu::Customization::CustomizationMate& m) { m.charRenderer = renderer; });
}

// Adds what only a possible mate has: the area that notices someone near and the marker overhead.
// Both are handed to Consort, which controls them from then on.
void Candidate(GameObject& root) {
  GameObject* reach = GameObject::Create("MateReach", root.transform());
  // Copies the root's layer, so Body must have set it first.
  reach->SetLayer(root.layer());
  auto* sphere = reach->AddComponent<engine::SphereCollider>();
  // A trigger reports overlaps without pushing anything away.
  sphere->SetIsTrigger(true);
  sphere->SetRadius(2.5f);
  GameObject* marker = GameObject::Create("MateMarker", root.transform(), false);
  marker->transform()->SetLocalPosition({0, 2.1f, 0});
  marker->transform()->SetLocalScale(engine::Vector3(4));
  auto* badge = marker->AddComponent<engine::MeshRenderer>();
  badge->SetSharedMesh(Art::SignMesh(1));
  badge->SetSharedMaterial(Art::MakeWearableMaterial());
  root.AddComponentWith<Consort>([&](Consort& c) {
    c.fx = marker;
    c.reach = reach;
  });
}

// Builds an empty row; the texts "0", "1" and "0/0" stand only until FamilyElement::Setup writes
// the record's values.
void RowTemplate(GameObject& root) {
  Ui::Place(&root, Ui::At({0, 0}, {1060, 92}));
  root.AddComponent<engine::Image>()->SetColor(kRow);
  Transform* r = root.transform();
  auto* row = root.AddComponent<FamilyElement>();
  row->avatar = Picture("Avatar", r, {-480, 0}, {80, 80});
  // Both signs share one spot, and SetGender shows the one that fits.
  row->maleIcon = Label("MaleIcon", r, {-415, 24}, {30, 30}, "♂", 26, {0.5f, 0.75f, 1, 1})->gameObject();
  row->femaleIcon = Label("FemaleIcon", r, {-415, 24}, {30, 30}, "♀", 26, {1, 0.6f, 0.8f, 1})->gameObject();
  engine::InputField* input = Ui::TextField("NameInput", r, Ui::At({-300, 0}, {200, 44}), 24);
  row->nameInput = input;
  // The field shows the name: no second copy of it below.
  row->nameText = input->textComponent();
  Label("PointsLabel", r, {-150, 25}, {110, 26}, Text("familyPoints"), 18);
  row->availableSkillPtsText = Label("AvailablePoints", r, {-150, -8}, {110, 36}, "0", 28, kGold);
  // Each entry holds the addresses of two row fields, so that one loop can both create the widgets
  // and store them. Attack at x -40 puts its number at -58 and its add button at -16.
  const struct {
    const char* label;
    const char* button;
    float x;
    engine::Text** text;
    engine::Button** add;
  } skills[] = {{"familyAttack", "AddAttack", -40, &row->attackSkillPtsText, &row->addAttackSkillBtn},
                {"familyEnergy", "AddEnergy", 50, &row->energySkillPtsText, &row->addEnergySkillBtn},
                {"familyLife", "AddLife", 140, &row->lifeSkillPtsText, &row->addLifeSkillBtn}};
  for (const auto& s : skills) {
    Label(std::string(s.button) + "Label", r, {s.x, 28}, {88, 24}, Text(s.label), 16);
    *s.text = Label(std::string(s.button) + "Points", r, {s.x - 18, -10}, {40, 34}, "0", 24);
    *s.add = Ui::Button(s.button, r, Ui::At({s.x + 24, -10}, {36, 36}), "+", 24);
  }
  Label("LevelLabel", r, {235, 28}, {90, 24}, Text("familyLevel"), 16);
  row->currentLevelText = Label("Level", r, {235, -10}, {90, 34}, "1", 26, kGold);
  Label("XpLabel", r, {330, 28}, {110, 24}, Text("familyXp"), 16);
  row->xpToGetNextLvlText = Label("Xp", r, {330, -10}, {110, 30}, "0/0", 18);
  row->feedBtn = ButtonAt("Feed", r, {425, 22}, {100, 40}, "familyFeed", 18);
  row->makeBabyBtn = ButtonAt("MakeBaby", r, {425, -24}, {100, 40}, "familyMakeBaby", 18);
  // Shares the avatar's centre and is 84 wide against 80, so a rim of 2 shows on each side of the
  // picture.
  row->changeSkinBtn = ButtonAt("ChangeSkin", r, {-480, 0}, {84, 84}, "familyChangeSkin", 14);
  // The change-coat button lies under the avatar picture, which lets presses through.
  row->changeSkinBtn->transform()->SetSiblingIndex(0);
}

void SkinTemplate(GameObject& root) {
  Ui::Place(&root, Ui::At({0, 0}, {150, 200}));
  root.AddComponent<engine::Image>()->SetColor(kRow);
  Transform* r = root.transform();
  auto* entry = root.AddComponent<FamilySkin>();
  // Created before the avatar, so it already lies beneath it and needs no reordering as in the
  // row. The 130 square leaves a rim of 5 around the 120 picture.
  entry->currentSkinBtn = Ui::Button("Wear", r, Ui::At({0, 25}, {130, 130}), "", 18);
  entry->avatar = Picture("Avatar", r, {0, 25}, {120, 120});
  entry->tick = Label("Tick", r, {48, 72}, {40, 40}, "✓", 30, {0.4f, 1, 0.4f, 1})->gameObject();
  entry->buySkinBtn = ButtonAt("Buy", r, {0, -72}, {130, 40}, "familyBuy", 18);
  // A child of the buy button, so the price is hidden and shown together with it.
  entry->priceText = Label("Price", entry->buySkinBtn->transform(), {35, 0}, {60, 36}, "0", 18, kGold);
}

GameObject* Shade(const std::string& name, Transform* parent) {
  return Ui::Panel(name, parent, Ui::Stretched(), engine::UiTheme::Current().shade);
}

// Returns the first match in the scene's object order, or null when no object has the component.
template <class T>
T* FindInScene(engine::Scene& scene) {
  for (const auto& object : scene.objects())
    if (T* found = object->GetComponent<T>()) return found;
  return nullptr;
}

// Lays its children out downwards or, when vertical is false, side by side. The group neither
// resizes nor stretches them, so each keeps the size its template gave it: with rows 92 high and a
// spacing of 8, each row starts 100 below the one before.
engine::Transform* Column(const std::string& name, Transform* parent, Vector2 at, Vector2 size, bool vertical) {
  GameObject* column = GameObject::Create(name, parent);
  Ui::Place(column, Ui::At(at, size));
  engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
  if (vertical)
    group = column->AddComponent<engine::VerticalLayoutGroup>();
  else
    group = column->AddComponent<engine::HorizontalLayoutGroup>();
  group->spacing = 8;
  group->childAlignment = engine::TextAnchor::UpperCenter;
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  return column->transform();
}

}  // namespace

void RegisterFamilyTemplates(int bodyLayer, int groundLayers, int waterLayers) {
  // The layers are captured by value because the builder runs later, when a body is made and this
  // function has long returned.
  engine::Templates::Register(FamilySpawner::CONSORT, [=](GameObject& root) {
    Body(root, bodyLayer, groundLayers, waterLayers, 1);
    Candidate(root);
  });
  // Babies get the same body at the same size but no Candidate parts, so they cannot be courted.
  engine::Templates::Register(FamilySpawner::BABY,
                              [=](GameObject& root) { Body(root, bodyLayer, groundLayers, waterLayers, 1); });
  engine::Templates::Register(kFamilyElementTemplate, RowTemplate);
  engine::Templates::Register(kFamilySkinTemplate, SkinTemplate);
}

FamilySceneParts SetUpFamily(engine::Scene& scene, Transform* canvas) {
  FamilySceneParts parts;
  auto* player = FindInScene<Game::Player>(scene);
  // Fallbacks for a scene without a player. The first is a layer number; the other two are masks,
  // so 1 << 4 is 16, the bit of layer 4. A player without an Animal replaces only the layer.
  int layer = 8, ground = 1, water = 1 << 4;
  if (player) {
    layer = player->gameObject()->layer();
    if (auto* animal = player->GetComponent<engine::Animal>())
      ground = animal->groundLayers, water = animal->waterLayers;
  }
  RegisterFamilyTemplates(layer, ground, water);

  // Created before the controller, which is given its pointer. The level spawner inside it stays
  // null if the scene has none.
  auto* spawner = GameObject::Create("FamilySpawner")->AddComponentWith<FamilySpawner>([&](FamilySpawner& s) {
    s.spawner = FindInScene<Game::LevelDependentSpawner>(scene);
  });

  engine::Button* makeFamily = ButtonAt("MakeFamilyButton", canvas, {0, -150}, {320, 70}, "familyTakeMate", 26);
  Game::GUITextFadeOut* notice = Ui::FadingLine("FamilyNotice", canvas, Ui::At({0, -80}, {700, 50}), 26, kGold);
  parts.controller =
      GameObject::Create("FamilyController")->AddComponentWith<FamilyController>([&](FamilyController& f) {
        f.familySpawner = spawner;
        f.message = notice;
        f.makeFamily = makeFamily;
      });

  // Beside the portrait in the HUD's left column, on its margin whatever the screen's shape.
  parts.openButton = ButtonAt("FamilyButton", canvas, {0, 0}, {164, 38}, "familyButton", 20);
  // Replaces the position given to ButtonAt above, which served only to create the button.
  Ui::Place(parts.openButton->gameObject(), Ui::TopLeft({100, -184}, {164, 38}));
  Ui::KeepInSafeArea(parts.openButton->gameObject());
  Art::AddIcon(*parts.openButton, "icon_family");
  // With the HUD at index 3, each button in turn is put at 4, just after it. Without a HUD they
  // stay where they were created, which is still before the family window.
  if (Transform* hud = canvas->Find("HUD")) {
    // HUD buttons lie with the HUD, under every window.
    parts.openButton->transform()->SetSiblingIndex(hud->GetSiblingIndex() + 1);
    makeFamily->transform()->SetSiblingIndex(hud->GetSiblingIndex() + 1);
  }
  GameObject* screen = Shade("FamilyScreen", canvas);
  Ui::LiftAsWindow(screen);
  engine::Image* panel = Ui::WindowPanel("Panel", screen->transform(), Ui::At({0, 0}, {1120, 660}));
  Transform* p = panel->transform();
  Ui::WindowTitle(p, Ui::At({0, 300}, {600, 48}), Text("familyTitle"));
  parts.closeButton = Ui::CloseButton(p);
  Transform* rows = Column("Rows", p, {0, -20}, {1080, 560}, true);
  Game::GUITextFadeOut* line = Ui::FadingLine("Message", p, Ui::At({0, -305}, {1000, 40}), 26, kGold);

  GameObject* skinMenu = Shade("SkinMenu", screen->transform());
  engine::Image* skinPanel = Ui::WindowPanel("Panel", skinMenu->transform(), Ui::At({0, 0}, {1000, 330}));
  Ui::WindowTitle(skinPanel->transform(), Ui::At({0, 135}, {600, 40}), Text("familySkinTitle"));
  engine::Button* closeSkins = Ui::CloseButton(skinPanel->transform());
  Transform* entries = Column("Entries", skinPanel->transform(), {0, -25}, {980, 210}, false);
  // Hidden in its own right as well as through its parent; otherwise the coat menu would appear as
  // soon as the family window is first opened.
  skinMenu->SetActive(false);
  screen->SetActive(false);

  // The component sits on an object of its own under the canvas, and its familyPanel is the hidden
  // menu. The screen component below gets the same menu as familyChangeSkinObj, so both act on one
  // object.
  auto* menu = GameObject::Create("FamilySkinMenu", canvas)
                   ->AddComponentWith<FamilyChangeSkinMenu>([&](FamilyChangeSkinMenu& m) {
                     m.familyPanel = skinMenu;
                     m.familySkinElementTemplate = kFamilySkinTemplate;
                     m.container = entries;
                   });
  // Kept outside the hidden window, because Start has to run for the open button to get its
  // listener.
  parts.screen =
      GameObject::Create("FamilyInfo", canvas)->AddComponentWith<FamilyInfoController>([&](FamilyInfoController& f) {
        // The inner panel is what grows on opening, while familyPanel is the whole screen with its
        // shade, so the shade covers everything at once.
        f.rectFamily = panel->rectTransform();
        f.textMessage = line;
        f.familyController = parts.controller;
        f.familyElementTemplate = kFamilyElementTemplate;
        f.familyPanel = screen;
        f.container = rows;
        f.openButton = parts.openButton;
        f.closeButton = parts.closeButton;
        f.changeSkinMenu = menu;
        f.closeChangeSkinMenu = closeSkins;
        f.familyChangeSkinObj = skinMenu;
      });

  return parts;
}

}  // namespace Quorvane::Family
