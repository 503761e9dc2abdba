/*
 * Registers, by name, the factories that build the world's animals, food, pickups, props and the
 * wood burst. A factory receives an empty root object and adds its components and child objects;
 * animals go through BuildAnimal, which picks the bot class by temperament, ties the carcass to it
 * and, if asked, adds the model and the health bar. The small meshes and their one material are
 * made on first use and then shared by every object that needs them. WorldData must be loaded
 * beforehand, because the factories take their layers from it.
 */
#include "world/WorldTemplates.h"

#include <algorithm>
#include <memory>

#include "content/art/AnimalModel.h"
#include "content/art/AnimalPoseAnimator.h"
#include "content/art/AnimatorPoseSource.h"
#include "content/art/MeshBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "utils/Timer.h"
#include "world/AnimalBot.h"
#include "world/AnimalBotCoward.h"
#include "world/AnimalBotCowardQuest.h"
#include "world/AnimalBotPeasful.h"
#include "world/AnimalBotPeasfulQuest.h"
#include "world/AnimalBotQuest.h"
#include "world/CoinItem.h"
#include "world/Destructible.h"
#include "world/Eatable.h"
#include "world/EatableBot.h"
#include "world/HealthBar.h"
#include "world/HealthPackItem.h"
#include "world/WorldData.h"

namespace Quorvane::Game {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The bot's animator: "Speed", "Death", "Attack", "RandAttack", with the state tags the pose reads.
engine::AnimatorController BotController() {
  using Type = engine::AnimatorControllerParameterType;
  engine::AnimatorController c;
  c.AddParameter("Speed", Type::Float)
      .AddParameter("Death", Type::Trigger)
      .AddParameter("Attack", Type::Trigger)
      .AddParameter("RandAttack", Type::Int);
  c.AddState("Locomotion", 1);
  // Attack finds its own way back to Locomotion after exit time 1, blended over 0.15, so no
  // parameter has to be set to end it.
  c.AddState("Attack", 0.8f, "Attack", false).AddTransition("Locomotion").AfterExitTime(1).Over(0.15f);
  // Unlike Attack, Death has no timed way back to Locomotion, so it does not end by itself.
  c.AddState("Death", 1.2f, "Death", false);
  c.AddAnyStateTransition("Death").When("Death").Over(0.1f);
  c.AddAnyStateTransition("Attack").When("Attack").Over(0.1f);
  return c;
}

// One material for props, pickups, health bars and the burst, made on the first call. It is white
// so that it leaves the colours set in the meshes as they are; a change to it shows on all of
// those objects at once.
std::shared_ptr<engine::Material> VertexColourMaterial() {
  static auto material = [] {
    auto m = std::make_shared<engine::Material>("Standard", "World Props");
    m->SetColor(Color::White());
    return m;
  }();
  return material;
}

// The mesh is drawn at the root's origin, so a mesh used here must be modelled standing on y = 0.
// Meshes centred on their origin need the lift that RegisterProp gives them.
void AddVisual(GameObject& root, const std::shared_ptr<engine::Mesh>& mesh) {
  GameObject* visual = GameObject::Create("Visual", root.transform(), true);
  auto* renderer = visual->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMesh(mesh);
  renderer->SetSharedMaterial(VertexColourMaterial());
}

// Builds the mesh only while the slot is empty and afterwards returns what the slot holds,
// whatever name and build are passed. Two different meshes must therefore never share a slot.
std::shared_ptr<engine::Mesh> Cached(std::shared_ptr<engine::Mesh>& slot, const char* name,
                                     void (*build)(Art::MeshBuilder&)) {
  if (!slot) {
    Art::MeshBuilder b;
    build(b);
    slot = b.ToMesh(name, false);
  }
  return slot;
}

void BarBackMesh(Art::MeshBuilder& b) {
  b.SetColor({0.1f, 0.1f, 0.1f, 1});
  // Box sizes are half extents: the back reaches from -0.42 to 0.42, which leaves a rim of 0.02 at
  // each end of the 0.8 long fill.
  b.AddBox({0, 0, 0}, {0.42f, 0.06f, 0.01f});
}

// Grows to the right from its origin, so scaling it along x shows a share of the health.
void BarFillMesh(Art::MeshBuilder& b) {
  b.SetColor({0.85f, 0.12f, 0.1f, 1});
  // Spans x from 0 to 0.8, so a scale of 0.25 leaves 0 to 0.2 with the left edge in place. Its
  // front lies at z = -0.025, ahead of the back's -0.01, so the two surfaces do not fight for the
  // same depth.
  b.AddBox({0.4f, 0, -0.015f}, {0.4f, 0.045f, 0.01f});
}

void BerriesMesh(Art::MeshBuilder& b) {
  b.SetColor({0.2f, 0.45f, 0.15f, 1});
  b.AddEllipsoid({0, 0.2f, 0}, {0, 0.2f, 0}, 0.35f, 0.2f, 6, 3);
  b.SetColor({0.6f, 0.05f, 0.2f, 1});
  for (Vector3 at : {Vector3(0.15f, 0.38f, 0), Vector3(-0.1f, 0.4f, 0.1f), Vector3(0, 0.36f, -0.15f)})
    b.AddEllipsoid(at, {0, 0.07f, 0}, 0.07f, 0.07f, 5, 3);
}

void MushroomMesh(Art::MeshBuilder& b) {
  b.SetColor({0.92f, 0.88f, 0.78f, 1});
  b.AddEllipsoid({0, 0.15f, 0}, {0, 0.15f, 0}, 0.07f, 0.07f, 6, 2);
  b.SetColor({0.75f, 0.15f, 0.1f, 1});
  // The cap reaches down to 0.24 while the stem ends at 0.3, so no gap shows between them.
  b.AddEllipsoid({0, 0.32f, 0}, {0, 0.08f, 0}, 0.22f, 0.22f, 8, 3);
}

void AppleMesh(Art::MeshBuilder& b) {
  b.SetColor({0.8f, 0.12f, 0.1f, 1});
  b.AddEllipsoid({0, 0.16f, 0}, {0, 0.15f, 0}, 0.16f, 0.16f, 8, 4);
  b.SetColor({0.35f, 0.22f, 0.1f, 1});
  b.AddBox({0, 0.34f, 0}, {0.015f, 0.05f, 0.015f});
}

void CoinMesh(Art::MeshBuilder& b) {
  b.SetColor({1, 0.82f, 0.1f, 1});
  // Thin along z and centred at 0.6, the coin stands upright and floats 0.3 above the ground.
  // RegisterItem centres its trigger at the same height.
  b.AddEllipsoid({0, 0.6f, 0}, {0, 0, 0.04f}, 0.3f, 0.3f, 12, 2);
}

void HealthPackMesh(Art::MeshBuilder& b) {
  b.SetColor({0.95f, 0.95f, 0.95f, 1});
  b.AddBox({0, 0.25f, 0}, {0.3f, 0.2f, 0.22f});
  b.SetColor({0.85f, 0.1f, 0.1f, 1});
  // Two crossed bars form the sign on the lid. The white box ends at 0.45 and the bars at 0.48, so
  // they stand out instead of lying in the same plane.
  b.AddBox({0, 0.46f, 0}, {0.16f, 0.02f, 0.05f});
  b.AddBox({0, 0.46f, 0}, {0.05f, 0.02f, 0.16f});
}

// Modelled around its centre, from -0.5 to 0.5, unlike the food and pickups; RegisterProp raises
// it by half its height.
void CrateMesh(Art::MeshBuilder& b) {
  b.SetColor({0.6f, 0.42f, 0.22f, 1});
  b.AddBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  b.SetColor({0.42f, 0.28f, 0.14f, 1});
  b.AddBox({0, 0, 0.5f}, {0.45f, 0.08f, 0.02f});
  b.AddBox({0, 0, -0.5f}, {0.45f, 0.08f, 0.02f});
}

void BarrelMesh(Art::MeshBuilder& b) {
  // Staves bulging at the middle, flat lids, and dark iron hoops near each end and at the belly.
  b.SetColor({0.55f, 0.35f, 0.18f, 1});
  b.AddTube({{{0, -0.55f, 0}, 0.34f, 0.34f},
             {{0, -0.25f, 0}, 0.42f, 0.42f},
             {{0, 0.25f, 0}, 0.42f, 0.42f},
             {{0, 0.55f, 0}, 0.34f, 0.34f}},
            12);
  b.SetColor({0.25f, 0.25f, 0.27f, 1});
  // The hoops must be wider than the staves they cross. At height 0.38, the inner edge of an end
  // hoop, the staves measure about 0.385, just under the hoop's 0.39; a narrower hoop would sink
  // into the wood.
  for (float y : {-0.42f, 0.42f})
    b.AddTube({{{0, y - 0.04f, 0}, 0.39f, 0.39f}, {{0, y + 0.04f, 0}, 0.39f, 0.39f}}, 12, false, false);
  b.AddTube({{{0, -0.04f, 0}, 0.43f, 0.43f}, {{0, 0.04f, 0}, 0.43f, 0.43f}}, 12, false, false);
}

struct Meshes {
  std::shared_ptr<engine::Mesh> barBack, barFill;
  std::shared_ptr<engine::Mesh> berries, mushroom, apple, coin, healthPack, crate, barrel;
};
// The slots live until the program ends, which the factories depend on: they hold references to
// single slots and fill them when the first object is built.
Meshes& SharedMeshes() {
  static Meshes meshes;
  return meshes;
}

// The factory keeps name as a bare pointer and slot as a reference, so both must outlive the
// registration. The collider is a trigger: it reports who is within 1.3 of the food but blocks
// nobody.
void RegisterFood(const char* name, std::shared_ptr<engine::Mesh>& slot, void (*build)(Art::MeshBuilder&), int layer) {
  engine::Templates::Register(name, [name, &slot, build, layer](GameObject& root) {
    root.SetLayer(layer);
    auto* reach = root.AddComponent<engine::SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(1.3f);
    reach->SetCenter({0, 0.5f, 0});
    root.AddComponent<Eatable>();
    AddVisual(root, Cached(slot, name, build));
  });
}

// Same pattern as RegisterFood, but the component type is chosen by the caller and the trigger is
// smaller, 0.8 against 1.3.
template <class Item>
void RegisterItem(const char* name, std::shared_ptr<engine::Mesh>& slot, void (*build)(Art::MeshBuilder&), int layer) {
  engine::Templates::Register(name, [name, &slot, build, layer](GameObject& root) {
    root.SetLayer(layer);
    auto* touch = root.AddComponent<engine::SphereCollider>();
    touch->SetIsTrigger(true);
    touch->SetRadius(0.8f);
    touch->SetCenter({0, 0.6f, 0});
    root.AddComponent<Item>();
    AddVisual(root, Cached(slot, name, build));
  });
}

void RegisterProp(const char* name, std::shared_ptr<engine::Mesh>& slot, void (*build)(Art::MeshBuilder&),
                  const Vector3& size, int layer) {
  // size is copied into the factory, because callers pass a temporary that is gone when the first
  // prop is built.
  engine::Templates::Register(name, [name, &slot, build, size, layer](GameObject& root) {
    root.SetLayer(layer);
    root.SetTag(WorldTemplates::kPropTag);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // Raises the box by half its height so that it stands on the root's position, which AddProps
    // sets to ground level: a barrel 1.1 high has its centre at 0.55.
    box->SetCenter({0, size.y / 2, 0});
    root.AddComponent<Destructible>()->fxName = WorldTemplates::kWoodBurst;
    GameObject* visual = GameObject::Create("Visual", root.transform(), true);
    // The same lift as the collider's, so that the drawn prop and its solid coincide. This is why
    // AddVisual, which leaves the mesh at the origin, is not used.
    visual->transform()->SetLocalPosition({0, size.y / 2, 0});
    auto* renderer = visual->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMesh(Cached(slot, name, build));
    renderer->SetSharedMaterial(VertexColourMaterial());
  });
}

void RegisterBurst() {
  engine::Templates::Register(WorldTemplates::kWoodBurst, [](GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->loop = false;
    burst->duration = 1;
    // With a steady rate of 0 all particles come from the single burst below. Their alpha runs
    // from 1 to 0, so the chips fade out rather than vanish.
    burst->rateOverTime = 0;
    burst->bursts = {{0, 28}};
    burst->startLifetime = 1.1f;
    burst->startSpeed = 4;
    burst->startSize = 0.18f;
    burst->coneAngle = 180;
    burst->gravityModifier = 1;
    burst->startColor = {0.62f, 0.44f, 0.24f, 1};
    burst->endColor = {0.45f, 0.32f, 0.18f, 0};
    burst->SetSharedMaterial(VertexColourMaterial());
  });
}

// The bar over the animal's head: a dark back drawn by the bar's own object (so the bar knows when it is
// seen) and a red fill scaled from the left by the bot's health. `width` is the bar's length in metres
// (the meshes are 0.8 long), sized to the animal under it.
void AddHealthBar(GameObject& root, float height, float width) {
  Meshes& meshes = SharedMeshes();
  GameObject* bar = GameObject::Create("HealthBar", root.transform(), true);
  bar->transform()->SetLocalPosition({0, height, 0});
  // The whole bar is scaled evenly, so its thickness follows its length: a width of 1.1 gives
  // 1.375, a width of 0.4 gives 0.5.
  const float size = width / 0.8f;
  bar->transform()->SetLocalScale({size, size, size});
  auto* back = bar->AddComponent<engine::MeshRenderer>();
  back->SetSharedMesh(Cached(meshes.barBack, "HealthBarBack", BarBackMesh));
  back->SetSharedMaterial(VertexColourMaterial());
  back->SetCastShadows(false);
  GameObject* pivot = GameObject::Create("Pivot", bar->transform(), true);
  // Puts the pivot at the left end of the fill's track. Scaling the pivot to one half then makes
  // the fill cover -0.4 to 0 instead of shrinking towards the middle.
  pivot->transform()->SetLocalPosition({-0.4f, 0, 0});
  GameObject* fill = GameObject::Create("Fill", pivot->transform(), true);
  auto* fillRenderer = fill->AddComponent<engine::MeshRenderer>();
  fillRenderer->SetSharedMesh(Cached(meshes.barFill, "HealthBarFill", BarFillMesh));
  fillRenderer->SetSharedMaterial(VertexColourMaterial());
  fillRenderer->SetCastShadows(false);
  bar->AddComponent<HealthBar>()->pivotTransform = pivot->transform();
}

// Copies the species' values into whichever bot class is asked for; Kind must offer all of these
// fields. Speed and the two ranges are taken as written, not multiplied by the species' scale as
// the body and carcass sizes are.
template <class Kind>
Kind* AddBot(GameObject& root, const SpeciesData& s, const WorldData& world) {
  return root.AddComponentWith<Kind>([&](Kind& bot) {
    bot.groundMask = 1 << world.Layer("ground");
    bot.waterMask = 1 << world.Layer("water");
    bot.speed = s.speed;
    bot.soundOnGetHit = s.soundOnGetHit;
    bot.soundOnDie = s.soundOnDie;
    bot.soundOnPursue = s.soundOnPursue;
    bot.xp = s.xp;
    bot.damage = s.damage;
    bot.health = s.health;
    bot.attackRangeDist = s.attackRange;
    bot.pursueRangeDist = s.pursueRange;
  });
}

}  // namespace

// Builds one animal on an empty root. The order matters in two places: the bot must exist before
// the carcass and the model, which refer to it, and the animator before the pose source that reads
// it. With withModel false the body, agent, bot and carcass are still complete; only the model and
// the health bar are left out.
void BuildAnimal(GameObject& root, const SpeciesData& s, const WorldData& world, bool quest, bool withModel) {
  const int animals = world.Layer("animals");
  root.SetLayer(animals);
  auto* body = root.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so forces and falling do not move the body against the
  // navigation agent.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* solid = root.AddComponent<engine::CapsuleCollider>();
  solid->SetDirection(2);
  // All body sizes derive from bodyRadius and scale: 0.5 at scale 2 gives a capsule radius of 1, a
  // height of 4 and a centre 1.4 above the root.
  solid->SetRadius(s.bodyRadius * s.scale);
  solid->SetHeight(s.bodyRadius * 4 * s.scale);
  solid->SetCenter({0, s.bodyRadius * 1.4f * s.scale, 0});

  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  // The agent is as wide as the solid, so paths keep the capsule's own distance from obstacles.
  // Stopping distance, acceleration and turning speed are the same for every species and scale.
  agent->SetRadius(s.bodyRadius * s.scale);
  agent->SetHeight(s.bodyRadius * 2.5f * s.scale);
  agent->SetStoppingDistance(0.3f);
  agent->SetAcceleration(12);
  agent->SetAngularSpeed(360);
  root.AddComponent<Utils::Timer>();
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(BotController());

  // Exactly one of these is set by the switch. The quest classes derive from the plain ones, so
  // the same pointer serves both variants.
  AnimalBot* aggressive = nullptr;
  AnimalBotCoward* coward = nullptr;
  AnimalBotPeasful* peaceful = nullptr;
  switch (s.temperament) {
    case Temperament::Aggressive:
      aggressive = quest ? AddBot<AnimalBotQuest>(root, s, world) : AddBot<AnimalBot>(root, s, world);
      break;
    case Temperament::Coward:
      coward = quest ? AddBot<AnimalBotCowardQuest>(root, s, world) : AddBot<AnimalBotCoward>(root, s, world);
      break;
    case Temperament::Peaceful:
      peaceful = quest ? AddBot<AnimalBotPeasfulQuest>(root, s, world) : AddBot<AnimalBotPeasful>(root, s, world);
      break;
  }

  // The carcass is a child with its own trigger, apart from the solid capsule on the root, so the
  // reach for eating can differ from the body that attacks hit.
  GameObject* carcass = GameObject::Create("Carcass", root.transform(), true);
  carcass->SetLayer(animals);
  auto* reach = carcass->AddComponent<engine::SphereCollider>();
  reach->SetIsTrigger(true);
  reach->SetRadius(s.carcassRadius * s.scale);
  auto* prey = carcass->AddComponent<EatableBot>();
  // All three links are handed over and two of them are null; a new temperament needs a link here
  // as well as a case above.
  prey->anBot = aggressive;
  prey->cowBot = coward;
  prey->peBot = peaceful;

  if (withModel) {
    Art::AnimalLook look;
    look.species = s.look;
    look.seed = s.coatSeed;
    look.scale = s.scale;
    GameObject* model = Art::BuildAnimalModel(look, root.transform());
    // Bites go at the enemy; a hit that leaves the animal alive makes it flinch.
    engine::Ref<AnimalBotBase> bot = aggressive ? static_cast<AnimalBotBase*>(aggressive)
                                     : coward   ? static_cast<AnimalBotBase*>(coward)
                                                : static_cast<AnimalBotBase*>(peaceful);
    // The callbacks hold the bot through a Ref and fetch it anew on each call, since a raw pointer
    // would dangle if the bot were destroyed before the animator.
    model->AddComponent<Art::AnimalPoseAnimator>()->SetSource(Art::WithFightCues(
        Art::MakeAnimatorPoseSource(animator),
        [bot](Vector3& at) {
          const AnimalBotBase* b = bot.Get();
          IDamagable* enemy = b ? b->Enemy() : nullptr;
          // Returning false means there is nothing to bite, and the target point is left
          // untouched: no bot, no enemy, a dead enemy or one without a position.
          if (!enemy || enemy->IsDead() || !enemy->Position()) return false;
          at = enemy->Position()->drawnPosition() + Vector3(0, 0.4f, 0);
          return true;
        },
        [bot] {
          const AnimalBotBase* b = bot.Get();
          // A bot that is gone reports 0, the same as a dead one.
          return b ? b->CurrHealth() : 0.f;
        }));
    const Art::SpeciesShape& shape = Art::ShapeOf(s.look);
    // About the animal's own length, never so short it cannot be read nor longer than a big animal's.
    const float length = (shape.bodyLength + shape.headLength) * s.scale;
    // The gap of 0.25 above the head is not scaled. Legs 0.5, bodyUp 0.2 and headRadius 0.15 put
    // the bar at 1.45 for scale 1 and at 2.65 for scale 2. Its width is three quarters of the
    // length within limits: 1.2 gives 0.9, while 2 would give 1.5 and is held at 1.1.
    AddHealthBar(root, (shape.legHeight + shape.bodyUp * 2 + shape.headRadius * 2) * s.scale + 0.25f,
                 std::clamp(length * 0.75f, 0.35f, 1.1f));
  }
}

void RegisterWorldTemplates(const WorldData& world) {
  for (const SpeciesData& species : world.species) {
    // The factories outlive this call: they keep their own copy of what they read.
    auto data = std::make_shared<const std::pair<SpeciesData, WorldData>>(species, world);
    engine::Templates::Register(species.name,
                                [data](GameObject& root) { BuildAnimal(root, data->first, data->second, false); });
    // The quest variant has the same stats and look under a longer name; only the bot class
    // differs.
    engine::Templates::Register(species.name + WorldTemplates::kQuestSuffix,
                                [data](GameObject& root) { BuildAnimal(root, data->first, data->second, true); });
  }
  Meshes& meshes = SharedMeshes();
  // Food and pickups share one layer, which SeparateLayers keeps from colliding with the ground,
  // the animals and itself.
  const int items = world.Layer("items");
  RegisterFood(WorldTemplates::kBerries, meshes.berries, BerriesMesh, items);
  RegisterFood(WorldTemplates::kMushroom, meshes.mushroom, MushroomMesh, items);
  RegisterFood(WorldTemplates::kApple, meshes.apple, AppleMesh, items);
  RegisterItem<CoinItem>(WorldTemplates::kCoin, meshes.coin, CoinMesh, items);
  RegisterItem<HealthPackItem>(WorldTemplates::kHealthPack, meshes.healthPack, HealthPackMesh, items);
  const int props = world.Layer("props");
  // The sizes have to follow the meshes: the crate is a cube of side 1, and the barrel is 1.1 high
  // and 0.86 across at its widest hoop, inside a box of 0.9.
  RegisterProp(WorldTemplates::kCrate, meshes.crate, CrateMesh, {1, 1, 1}, props);
  RegisterProp(WorldTemplates::kBarrel, meshes.barrel, BarrelMesh, {0.9f, 1.1f, 0.9f}, props);
  // Supplies the effect that RegisterProp names in each prop's fxName.
  RegisterBurst();
}

}  // namespace Quorvane::Game
