#include "game/visuals/WorldDressing.h"

#include <memory>

#include "content/art/AnimalModel.h"
#include "content/art/AnimalPoseAnimator.h"
#include "content/art/AnimatorPoseSource.h"
#include "content/art/Terrain.h"
#include "content/art/Vegetation.h"
#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/FadeWhenBlockingView.h"
#include "game/Player.h"
#include "game/openworld/TerrainAreas.h"

namespace Quorvane::Game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr std::uint32_t kArtSeed = 7;
constexpr int kWaterLayer = 4;
constexpr float kShoreBelowWater = 1.2f;

struct Shared {
  Art::PropLibrary props{kArtSeed};
  std::shared_ptr<engine::Material> terrain = Art::MakeTerrainMaterial();
  std::shared_ptr<engine::Material> water = Art::MakeWaterMaterial();
};

// Art is made once per run and shared by every scene that shows it.
Shared& Library() {
  static Shared shared;
  return shared;
}

Art::HeightField ToArtField(const engine::HeightField& f, float waterLevel) {
  Art::HeightField a;
  a.width = f.samplesX;
  a.depth = f.samplesZ;
  a.cellSize = f.SpacingX();
  a.heights = f.heights;
  a.waterLevel = waterLevel;
  return a;
}

// A generated terrain says where its water and landmarks are. Colours and plants of any other read
// "height above water" from the highest water volume, the shore band taken a little below its surface so
// low meadows beside a lake read as grass, not beach.
Art::HeightField ArtFieldOf(GameObject* o, const engine::TerrainCollider& terrain, float sceneWaterLevel) {
  if (auto* known = o->GetComponent<TerrainAreas>()) {
    Art::HeightField field = ToArtField(terrain.heightField(), known->waterLevel);
    field.areas = known->areas;
    return field;
  }
  return ToArtField(terrain.heightField(), sceneWaterLevel - o->transform()->position().y - kShoreBelowWater);
}

GameObject* AddMesh(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                    std::shared_ptr<engine::Material> material) {
  GameObject* o = GameObject::Create(name, parent);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetSharedMesh(std::move(mesh));
  r->SetSharedMaterial(std::move(material));
  return o;
}

// The top of the highest water volume, or 0 when the world has none.
float WaterLevel(const std::vector<GameObject*>& objects) {
  float level = 0;
  bool any = false;
  for (GameObject* o : objects)
    if (o->layer() == kWaterLayer)
      if (auto* box = o->GetComponent<engine::BoxCollider>()) {
        float top = o->transform()->position().y + box->center().y + box->size().y / 2;
        level = any ? std::max(level, top) : top;
        any = true;
      }
  return level;
}

// The ground's height at a world point, from the first terrain found (or none).
struct GroundProbe {
  bool found = false;
  Art::HeightField field;
  Vector3 origin{0};

  bool Height(float x, float z, float& height) const {
    if (!found) return false;
    height = origin.y + field.HeightAt(x - origin.x, z - origin.z);
    return true;
  }
};

// The surface over a water volume, coloured by the depth of the ground below it, with its shore line.
void DressWater(GameObject* o, const GroundProbe& ground) {
  auto* box = o->GetComponent<engine::BoxCollider>();
  const Vector3 top = o->transform()->position() + box->center() + Vector3(0, box->size().y / 2 - 0.05f, 0);
  const Vector2 half(box->size().x / 2, box->size().z / 2);
  // Without a terrain below the water is taken as deep everywhere.
  auto depth = [&](float x, float z) {
    float h = 0;
    return ground.Height(top.x + x, top.z + z, h) ? top.y - h : 3.f;
  };
  GameObject* surface =
      AddMesh("WaterSurface", o->transform(), Art::BuildWaterSurface(-half, half, 2.f, depth), Library().water);
  surface->transform()->SetLocalPosition(box->center() + Vector3(0, box->size().y / 2 - 0.05f, 0));
}

void DressRock(GameObject* o, int variant) {
  auto* box = o->GetComponent<engine::BoxCollider>();
  GameObject* look = AddMesh("RockModel", o->transform(), Library().props.Mesh(Art::PropKind::Rock, variant),
                             Library().props.material());
  look->transform()->SetLocalPosition(box->center() - Vector3(0, box->size().y / 2, 0));
  look->transform()->SetLocalScale(box->size() * 0.6f);
}

// Trees and bushes over the dry ground; trees get a trunk collider so nothing walks through them.
void ScatterPlants(GameObject* terrain, const Art::HeightField& field) {
  GameObject* root = GameObject::Create("Plants", terrain->transform());
  Art::ScatterSettings settings;
  settings.rockChance = 0;
  // The quality level thins the bushes and small plants (trees stay: they stand in the way of animals).
  const float density = engine::QualitySettings::Shared().Render().plantDensity;
  std::uint32_t index = 0;
  for (const Art::PropPlacement& p : Art::ScatterProps(field, kArtSeed, settings)) {
    const bool tree = p.kind == Art::PropKind::Conifer || p.kind == Art::PropKind::Broadleaf;
    const std::uint32_t spread = (++index * 2654435761u) >> 16;  // evenly mixed over 0..65535
    if (!tree && static_cast<float>(spread) >= density * 65536.f) continue;
    GameObject* plant =
        AddMesh("Plant", root->transform(), Library().props.Mesh(p.kind, p.variant), Library().props.material());
    plant->transform()->SetLocalPosition(p.position);
    plant->transform()->SetLocalEulerAngles({0, p.yaw, 0});
    plant->transform()->SetLocalScale(Vector3(p.scale));
    if (p.kind == Art::PropKind::Conifer || p.kind == Art::PropKind::Broadleaf) {
      auto* trunk = plant->AddComponent<engine::BoxCollider>();
      trunk->SetSize({0.6f, 3.f, 0.6f});
      trunk->SetCenter({0, 1.5f, 0});
      plant->AddComponent<FadeWhenBlockingView>();  // the camera sees the player through its crown
    }
  }
}

// The live animal nearest in front of the player within a bite's reach, if any.
IDamagable* BiteTarget(Player& player) {
  engine::Transform* t = player.transform();
  const Vector3 reach = t->position() + t->forward() * 1.1f + Vector3(0, 0.5f, 0);
  IDamagable* best = nullptr;
  float bestDistance = 1e9f;
  for (engine::Collider* c : engine::Physics::OverlapSphere(reach, 1.9f)) {
    auto* target = c->GetComponent<IDamagable>();
    if (!target || target == &player || target->IsDead() || !target->Position()) continue;
    float d = glm::length(target->Position()->position() - reach);
    if (d < bestDistance) bestDistance = d, best = target;
  }
  return best;
}

// The player's animal moves by its pose animator like every other: its bites go at the animal in front
// (looked for once as each attack starts), and a hit makes it flinch.
void AnimatePlayer(GameObject* o) {
  engine::Ref<Player> player = o->GetComponent<Player>();
  engine::Ref<engine::Animal> animal = o->GetComponent<engine::Animal>();
  auto* pose = o->AddComponent<Art::AnimalPoseAnimator>();
  if (!player || !animal || !animal->animator()) return;
  auto target = std::make_shared<engine::Ref<IDamagable>>();
  auto attacking = std::make_shared<bool>(false);
  pose->SetSource(Art::WithFightCues(
      Art::MakeAnimatorPoseSource(animal->animator()),
      [player, animal, target, attacking](Vector3& at) {
        bool attack = animal && animal->State() == engine::AnimalState::Attack;
        if (attack && !*attacking && player) *target = BiteTarget(*player);
        *attacking = attack;
        IDamagable* foe = attack ? target->Get() : nullptr;
        if (!foe || !foe->Position()) return false;
        at = foe->Position()->drawnPosition() + Vector3(0, 0.35f, 0);
        return true;
      },
      [player, pose = engine::Ref<Art::AnimalPoseAnimator>(pose)] {
        const float health = player ? player->Health() : 0.f;
        // The game-over window stops the game's time at the killing bite: the fall plays on real time.
        if (pose) pose->useUnscaledTime = health <= 0;
        return health;
      }));
}

}  // namespace

void DressWorld(engine::Scene& scene) {
  std::vector<GameObject*> objects;
  for (auto& o : scene.objects()) objects.push_back(o.get());
  float waterLevel = WaterLevel(objects);
  GroundProbe ground;
  for (GameObject* o : objects)
    if (auto* terrain = o->GetComponent<engine::TerrainCollider>(); terrain && !ground.found)
      ground = {true, ToArtField(terrain->heightField(), 0), o->transform()->position()};
  int rockVariant = 0;
  for (GameObject* o : objects) {
    if (auto* terrain = o->GetComponent<engine::TerrainCollider>()) {
      Art::HeightField field = ArtFieldOf(o, *terrain, waterLevel);
      auto* r = o->AddComponent<engine::MeshRenderer>();
      r->SetSharedMesh(Art::BuildTerrainMesh(field));
      r->SetSharedMaterial(Library().terrain);
      ScatterPlants(o, field);
    } else if (o->layer() == kWaterLayer && o->GetComponent<engine::BoxCollider>()) {
      DressWater(o, ground);
    } else if (o->name().rfind("Rock", 0) == 0 && o->GetComponent<engine::BoxCollider>()) {
      DressRock(o, rockVariant++);
    } else if (o->CompareTag("Player") && !o->transform()->parent()) {
      Art::AttachAnimalModel(Art::PlayerLook(0), o);
      AnimatePlayer(o);
    }
  }
}

}  // namespace Quorvane::Game
