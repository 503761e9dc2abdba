/*
 * Defines the props, pickups, animals, triggers and small canvases that quests place in the world,
 * each behind a template name. RegisterQuestTemplates ties every name to a function or lambda that
 * receives a root object and hangs children and components on it. Those builders run when a
 * template is instantiated, not at registration. Builders whose parts must cooperate, such as Race
 * and OakTrail, create the parts first and then hand the pointers to one component on the root.
 * Templates can also refer to each other by name, as BerryPatch does with QuestBerryBush.
 */
#include "quests/QuestTemplates.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTheme.h"
#include "quests/ActiveArrowTarget.h"
#include "quests/DefaultArrowTarget.h"
#include "quests/QuestBaloon.h"
#include "quests/QuestBotFollower.h"
#include "quests/QuestBucket.h"
#include "quests/QuestCanvasInstantiate.h"
#include "quests/QuestCart.h"
#include "quests/QuestCollectItem.h"
#include "quests/QuestDestroyItem.h"
#include "quests/QuestDestroyer.h"
#include "quests/QuestEnableDisableObj.h"
#include "quests/QuestFinish.h"
#include "quests/QuestNoSunlight.h"
#include "quests/QuestPointReached.h"
#include "quests/QuestProps.h"
#include "quests/QuestRunningBehaviour.h"
#include "quests/QuestSpawnerSearcher.h"
#include "quests/QuestSteps.h"
#include "quests/QuestStepsController.h"
#include "quests/QuestTriggerActivateObject.h"
#include "quests/QuestWorld.h"
#include "quests/RaceContestant.h"
#include "quests/RacePoint.h"
#include "quests/RaceQuest.h"
#include "quests/RestoreEnergy.h"
#include "quests/SwimModifier.h"
#include "quests/WalkModifier.h"

namespace Quorvane::Data::Levels {

using engine::GameObject;
using engine::Templates;
using engine::Vector3;
using namespace QuestProps;

namespace {

// A place on the ground plane; height is left out because it comes from the terrain through
// Ground.
struct Spot {
  float x, z;
};

const engine::Color kGold{1, 0.8f, 0.15f, 1};

// A pickup the player collects by touching it; the arrow follows it while it is there.
void Pickup(GameObject& root, const std::string& itemName, Spot at, const engine::Color& colour,
            const std::string& sound) {
  GameObject* item = TriggerAt(root.transform(), "Quest " + itemName, at.x, at.z, 0.8f);
  item->AddComponentWith<QuestCollectItem>([&](QuestCollectItem& c) {
    c.itemName = itemName;
    c.soundOnCollect = sound;
    c.popupColor = colour;
  });
  item->AddComponent<ActiveArrowTarget>();
  Visual(item->transform(), ConeMesh(itemName, 0.35f, 0.6f, colour));
}

// Quest animals of one species, each taking the scene's bot spawner for its popups.
void QuestAnimals(GameObject& root, const std::string& species, const std::vector<Spot>& spots) {
  // The species gives the template name: "Hare" asks for "HareQuest". If that template is not
  // registered, the builder returns without placing anything.
  const std::string name = species + "Quest";
  if (!Templates::Has(name)) return;
  for (Spot at : spots) {
    // The animal is created inactive and switched on at the end, so QuestSpawnerSearcher is in
    // place and the arrow distance is set before the components are enabled together.
    GameObject* animal = Templates::Instantiate(name, {at.x, Ground(at.x, at.z), at.z}, engine::math::Identity(),
                                                root.transform(), false);
    animal->AddComponent<QuestSpawnerSearcher>();
    animal->AddComponent<ActiveArrowTarget>()->distanceDrawArrow = 10;
    animal->SetActive(true);
  }
}

void EnergyRefills(GameObject& root) {
  for (Spot at : {Spot{8, 14}, Spot{-12, 22}, Spot{-26, -4}, Spot{14, -16}}) {
    GameObject* refill = TriggerAt(root.transform(), "EnergyRefill", at.x, at.z, 1);
    refill->AddComponent<RestoreEnergy>();
    refill->AddComponent<ActiveArrowTarget>();
    Visual(refill->transform(), SphereMesh("EnergyRefill", 0.45f, {0.2f, 0.9f, 1, 1}), {0, 0.8f, 0});
  }
}

// Lays out the start, the flags, the runners, a lapping hare and the countdown, then gives
// RaceQuest on the root the pointers. RaceQuest comes last since it needs all of them except the
// hare, which runs on its own component.
void Race(GameObject& root) {
  GameObject* start = GameObject::Create("PlayerStart", root.transform());
  start->transform()->SetPosition({0, Ground(0, -22) + 0.1f, -22});
  // Yaw 0 faces along z, so 160 degrees faces about (0.34, -0.94) in x and z, down towards the
  // first flags. The runners' start spots share this heading.
  start->transform()->SetEulerAngles({0, 160, 0});

  std::vector<RacePoint*> points;
  // The order of this list becomes the order of race.points.
  for (Spot at : {Spot{-6, -36}, Spot{10, -44}, Spot{38, -36}, Spot{42, -14}}) {
    GameObject* point = TriggerAt(root.transform(), "RacePoint", at.x, at.z, 2.5f);
    points.push_back(point->AddComponent<RacePoint>());
    Visual(point->transform(), FlagMesh("RaceFlag", 3, {0.9f, 0.15f, 0.12f, 1}));
  }

  std::vector<engine::Transform*> startSpots;
  std::vector<RaceContestant*> contestants;
  const std::pair<const char*, Spot> runners[] = {{"Fox", {-2, -21}}, {"Deer", {2, -21}}};
  for (const auto& [species, at] : runners) {
    GameObject* spot = GameObject::Create(std::string("ContestantStart ") + species, root.transform());
    spot->transform()->SetPosition({at.x, Ground(at.x, at.z) + 0.05f, at.z});
    spot->transform()->SetEulerAngles({0, 160, 0});
    // Pushed in the same pass as the runner below, so startSpots[i] and contestants[i] belong to
    // the same animal: 0 is the Fox, 1 the Deer.
    startSpots.push_back(spot->transform());
    GameObject* runner = AnimalActor(root.transform(), std::string("Contestant ") + species, species, at.x, at.z);
    // Marks the runner as a contestant for the race points; the spectator hare gets no such tag
    // here.
    runner->SetTag(RacePoint::CONTESTANT_TAG);
    runner->GetComponent<engine::Animal>()->runSpeed.speed = 4.6f;
    contestants.push_back(runner->AddComponent<RaceContestant>());
  }

  // A hare that laps the start line while the race runs.
  GameObject* hare = AnimalActor(root.transform(), "Spectator Hare", "Hare", -8, -18);
  std::vector<engine::Transform*> lap;
  for (Spot at : {Spot{-8, -18}, Spot{-14, -26}, Spot{-4, -28}}) {
    GameObject* p = GameObject::Create("LapPoint", root.transform());
    p->transform()->SetPosition({at.x, Ground(at.x, at.z), at.z});
    lap.push_back(p->transform());
  }
  hare->AddComponent<QuestRunningBehaviour>()->points = lap;

  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("RaceCanvas", 20);
  // As a child of the root, the canvas is removed together with the rest of the track.
  canvas->transform()->SetParent(root.transform(), false);
  engine::Text* countdown = engine::UiFactory::CreateText("Countdown", canvas->transform(), "", {0, 120}, {600, 160});
  countdown->SetFontSize(110);
  countdown->SetAlignment(engine::TextAnchor::MiddleCenter);
  countdown->SetColor(engine::UiTheme::Current().text);  // light, like the mission line: it reads on the grass
  countdown->gameObject()->SetActive(false);

  root.AddComponentWith<RaceQuest>([&](RaceQuest& race) {
    race.countdownText = countdown;
    race.playerStartPos = start->transform();
    race.points = points;
    race.contestantPos = startSpots;
    // Using assign converts element by element, so the list in RaceQuest may hold another pointer
    // type than this vector.
    race.contestants.assign(contestants.begin(), contestants.end());
  });
}

// Footprints from the deer west to the old oak; the last node is the oak itself.
void OakTrail(GameObject& root) {
  // Kept in trail order, because QuestStepsController finds the next node by its index.
  std::vector<QuestSteps*> nodes;
  const Spot trail[] = {{-20, -1.37f}, {-25, -1.71f}, {-30, -2.06f}, {-35, -2.4f}, {-40, -2.74f}};
  for (size_t i = 0; i < std::size(trail); ++i) {
    GameObject* node = TriggerAt(root.transform(), "Steps " + std::to_string(i), trail[i].x, trail[i].z, 1.5f);
    node->AddComponent<DefaultArrowTarget>()->distanceDrawArrow = 4;
    auto* steps = node->AddComponent<QuestSteps>();
    // Paw prints along the way to the next node, left and right feet in turn.
    const Spot next = i + 1 < std::size(trail) ? trail[i + 1] : Spot{trail[i].x - 5, trail[i].z};
    // The x difference comes before z in atan2 because yaw 0 looks along z. From (-20, -1.37) to
    // (-25, -1.71) the step is (-5, -0.34), giving about -93.9 degrees. The last node has no
    // successor, so it aims at a point 5 further west and gets -90.
    const float yaw = glm::degrees(std::atan2(next.x - trail[i].x, next.z - trail[i].z));
    for (int k = 0; k < 4; ++k) {
      // For k from 0 to 3, along is -1.2, -0.4, 0.4 and 1.2, centred on the node, with side
      // alternating between -0.12 and 0.12.
      const float along = -1.2f + 0.8f * static_cast<float>(k), side = k % 2 == 0 ? -0.12f : 0.12f;
      GameObject* print = Visual(node->transform(), PawPrintMesh(), {side, 0.02f, along});
      steps->steps.push_back(print->GetComponent<engine::Renderer>());
    }
    // The prints were laid along the node's local z, so turning the node swings them all towards
    // the next one.
    node->transform()->SetEulerAngles({0, yaw, 0});
    nodes.push_back(steps);
  }
  // The last node doubles as the goal: one trigger serves both QuestSteps and QuestPointReached.
  GameObject* oak = nodes.back()->gameObject();
  oak->AddComponent<QuestPointReached>();
  Visual(oak->transform(), OakMesh());
  root.AddComponent<QuestStepsController>()->steps = nodes;
}

void Crates(GameObject& root) {
  for (Spot at : {Spot{16, 26}, Spot{22, 30}, Spot{12, 34}, Spot{26, 22}}) {
    GameObject* crate = GameObject::Create("QuestCrate", root.transform());
    crate->transform()->SetPosition({at.x, Ground(at.x, at.z), at.z});
    crate->SetLayer(kTriggerLayer);
    auto* box = crate->AddComponent<engine::BoxCollider>();
    box->SetSize({0.9f, 0.9f, 0.9f});
    // Half the height of 0.9, so the box rests its bottom face on the crate's origin at ground
    // level.
    box->SetCenter({0, 0.45f, 0});
    crate->AddComponentWith<QuestDestroyItem>([](QuestDestroyItem& d) {
      d.itemName = "Crate";
      d.soundOnCollect = "chpok";
      d.popupColor = {1, 0.6f, 0.2f, 1};
    });
    crate->AddComponent<DefaultArrowTarget>();
    Visual(crate->transform(), BoxMesh("QuestCrate", {0.9f, 0.9f, 0.9f}, {0.6f, 0.42f, 0.2f, 1}));
  }
}

void Destroyer(GameObject& root) {
  // IsDestroyer matches this tag by substring, so it has to keep containing "Destroyer".
  root.SetTag("Destroyer");
  auto* trigger = root.AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(1.2f);
  root.AddComponent<QuestDestroyer>();
  Visual(root.transform(), ConeMesh("DestroyerHelmet", 0.3f, 0.5f, {0.7f, 0.7f, 0.75f, 1}), {0, 0.25f, 0});
}

void Balloon(GameObject& root) {
  // Gravity is off, so the balloon does not fall, and the drag of 2 damps its movement.
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(0.5f);
  body->SetDrag(2);
  auto* joint = root.AddComponent<engine::FixedJoint>();
  // The knot marks where the string starts, 0.6 below the centre, the same figure as the sphere
  // mesh is given. The joint and line get no far end here and go to QuestBaloon.
  GameObject* knot = GameObject::Create("StringStart", root.transform());
  knot->transform()->SetLocalPosition({0, -0.6f, 0});
  auto* line = root.AddComponent<engine::LineRenderer>();
  line->SetWidth(0.02f);
  Visual(root.transform(), SphereMesh("Balloon", 0.6f, {1, 0.25f, 0.3f, 1}));
  root.AddComponentWith<QuestBaloon>([&](QuestBaloon& b) {
    b.joint = joint;
    b.line = line;
    b.lineStart = knot->transform();
  });
}

void Cart(GameObject& root) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetMass(4);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);  // it trails the player; it must not shove the player it is hitched to
  box->SetSize({1, 0.6f, 1.4f});
  // The box reaches from z -2.3 to -0.9, behind the root's origin, and the hinge anchor at -0.6
  // lies 0.3 ahead of its front face.
  box->SetCenter({0, 0.5f, -1.6f});
  auto* joint = root.AddComponent<engine::HingeJoint>();
  joint->SetAnchor({0, 0.5f, -0.6f});
  Visual(root.transform(), BoxMesh("QuestCart", {1, 0.6f, 1.4f}, {0.5f, 0.33f, 0.18f, 1}), {0, 0.3f, -1.6f});
  root.AddComponentWith<QuestCart>([&](QuestCart& c) { c.joint = joint; });
}

// Entering the spot's trigger shows the berry panel through QuestTriggerActivateObject, and
// QuestCanvasInstantiate on that panel holds the button and the name of the template to plant.
void BerryPatch(GameObject& root) {
  GameObject* spot = TriggerAt(root.transform(), "BerryPatch", -12, -34, 3);
  Visual(spot->transform(), BoxMesh("BerryPatchSign", {0.1f, 1.4f, 0.1f}, {0.5f, 0.3f, 0.2f, 1}));
  spot->AddComponent<ActiveArrowTarget>();

  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("BerryCanvas", 15);
  canvas->transform()->SetParent(root.transform(), false);
  auto* panel = engine::UiFactory::CreateImage("BerryPanel", canvas->transform(), {0, -200}, {360, 110},
                                               {0.1f, 0.2f, 0.1f, 0.8f});
  // Made with a blank label; the text component is then fetched, inactive children included, and
  // handed over together with the localisation key.
  engine::Button* button = engine::UiFactory::CreateButton("PlantButton", panel->transform(), {0, 0}, {300, 70}, " ");
  engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
  auto* plant = panel->gameObject()->AddComponentWith<QuestCanvasInstantiate>([&](QuestCanvasInstantiate& c) {
    c.soundOnInstantiate = "chpok";
    c.mask = 1 << 0;
    c.itemName = "Berry";
    c.localizationText = "questPlantBerries";
    // Must match the name registered in RegisterQuestTemplates, letter for letter.
    c.instantiateObj = "QuestBerryBush";
    c.button = button;
    c.buttonText = label;
  });
  spot->AddComponent<QuestTriggerActivateObject>()->canvas = plant;
}

// Turns a component type into a builder, so effects that need no child objects can be registered
// without a function each.
template <class T>
void Single(GameObject& root) {
  root.AddComponent<T>();
}

}  // namespace

// The strings are the keys that instantiating code must use; changing one breaks its callers
// without a compile error.
void RegisterQuestTemplates() {
  Templates::Register("QuestEnergyRefills", EnergyRefills);
  Templates::Register("QuestQuickLegs", Single<WalkModifier>);
  Templates::Register("QuestFastSwim", Single<SwimModifier>);
  Templates::Register("QuestNight", Single<QuestNoSunlight>);
  Templates::Register("QuestHares", [](GameObject& root) {
    QuestAnimals(root, "Hare", {{-14, 30}, {-20, 34}, {-10, 38}, {-24, 28}});
  });
  Templates::Register("QuestWolves", [](GameObject& root) {
    QuestAnimals(root, "Wolf", {{-36, -12}, {-40, -4}, {-32, -20}});
  });
  Templates::Register("QuestCompanion", [](GameObject& root) {
    GameObject* wolf = AnimalActor(root.transform(), "Companion", "Wolf", -19, 14);
    wolf->AddComponent<QuestBotFollower>();
  });
  Templates::Register("QuestMushrooms", [](GameObject& root) {
    for (Spot at : {Spot{-30, 6}, Spot{-34, 12}, Spot{-28, 16}, Spot{-38, 2}, Spot{-32, -2}})
      Pickup(root, "Mushroom", at, {0.9f, 0.3f, 0.25f, 1}, "chpok");
  });
  Templates::Register("QuestBucket", [](GameObject& root) {
    root.AddComponent<QuestBucket>();
    Visual(root.transform(), ConeMesh("QuestBucket", 0.3f, 0.4f, {0.4f, 0.5f, 0.6f, 1}));
  });
  Templates::Register("RaceTrack", Race);
  Templates::Register("OldOakMarker", OakTrail);
  Templates::Register("QuestDestroyer", Destroyer);
  Templates::Register("QuestCrates", Crates);
  Templates::Register("QuestHiddenRocks", [](GameObject& root) {
    root.AddComponent<QuestEnableDisableObj>()->disableForMission = {"Rock South", "Rock West", "Rock North West"};
  });
  Templates::Register("QuestBalloon", Balloon);
  Templates::Register("HillTopMarker", [](GameObject& root) {
    GameObject* top = TriggerAt(root.transform(), "HillTop", -40, 40, 2);
    top->AddComponent<QuestPointReached>();
    top->AddComponent<ActiveArrowTarget>();
    Visual(top->transform(), FlagMesh("HillTopFlag", 3, kGold));
  });
  Templates::Register("QuestCart", Cart);
  Templates::Register("QuestCartYard", [](GameObject& root) {
    // The yard marks its goal with QuestFinish, unlike the oak and the hill top, which use
    // QuestPointReached.
    GameObject* yard = TriggerAt(root.transform(), "CartYard", 36, -40, 3);
    yard->AddComponent<QuestFinish>();
    yard->AddComponent<ActiveArrowTarget>();
    Visual(yard->transform(), BoxMesh("CartYardFence", {4, 0.6f, 0.2f}, {0.6f, 0.45f, 0.25f, 1}));
  });
  Templates::Register("QuestBerryPatch", BerryPatch);
  Templates::Register("QuestBerryBush", [](GameObject& root) {
    Visual(root.transform(), SphereMesh("QuestBerryBush", 0.5f, {0.2f, 0.55f, 0.25f, 1}), {0, 0.4f, 0});
  });
}

}  // namespace Quorvane::Data::Levels
