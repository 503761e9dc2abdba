#include "family/Consort.h"

#include "data/GameData.h"
#include "engine/animal/AnimalAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "family/ConsortFamily.h"
#include "family/FamilyController.h"
#include "family/SkillUpgrade.h"
#include "game/Player.h"
#include "world/Bot.h"
#include "world/LevelDependentSpawner.h"

namespace Quorvane::Family {

using Skills::SkillData;

namespace {

constexpr float kWanderRange = 5;        // how far a wander target lies: a walk or a trot, not a run
constexpr float kGiveTargetUpAfter = 8;  // seconds: a target not reached by then is replaced

bool IsPlayers(engine::Collider* other) {
  return other && other->gameObject()->GetComponentInParent<Game::Player>() != nullptr;
}

}  // namespace

void Consort::Start() {
  auto* data = Data::GameData::Instance();
  SkillData* skills = data ? data->skillData : nullptr;
  if (skills && !skills->HasNoCosort()) {
    MakeFamilyConsort(skills->GetCharsOfType(SkillData::CharType::Consort).front());
    return;
  }
  if (fx) fx->SetActive(true);
  family = engine::GameObject::FindObjectOfType<FamilyController>();
}

void Consort::Update() { Wander(); }

// Walks from one nearby point of the navigation mesh to the next; halts while the player touches it, so
// that the take-as-mate button stays up.
void Consort::Wander() {
  auto* ai = GetComponent<engine::AnimalAI>();
  if (!ai) return;
  if (touched_) {
    if (ai->HasGoal()) ai->ClearTarget();
    return;
  }
  sinceNewTarget_ += engine::Time::deltaTime();
  if (ai->HasGoal() && !ai->Arrived() && sinceNewTarget_ < kGiveTargetUpAfter) return;
  const engine::Vector2 step = engine::Random::insideUnitCircle() * kWanderRange;
  const engine::Vector3 wanted = transform()->position() + engine::Vector3(step.x, 0, step.y);
  engine::NavSampleResult sample = engine::NavMesh::SamplePosition(wanted, kWanderRange, -1);
  sinceNewTarget_ = 0;
  if (sample.Found()) ai->SetDestinationPoint(sample.position);
}

void Consort::OnTriggerEnter(engine::Collider* other) {
  if (!IsPlayers(other)) return;
  touched_ = true;
  if (family) family->ActivateButtonMakeFamily(true, this);
}

void Consort::OnTriggerExit(engine::Collider* other) {
  if (!IsPlayers(other)) return;
  touched_ = false;
  if (family) family->ActivateButtonMakeFamily(false, nullptr);
}

void Consort::MakeFamilyConsort(SkillData::CharacterSkills* stats) {
  if (!GetComponent<ConsortFamily>()) gameObject()->AddComponent<ConsortFamily>();
  auto* upgrade = GetComponent<Skills::SkillUpgrade>();
  if (!upgrade) upgrade = gameObject()->AddComponent<Skills::SkillUpgrade>();
  upgrade->Setup(stats);
  if (auto* bot = GetComponent<Game::Bot>())
    if (auto* spawner = dynamic_cast<Game::LevelDependentSpawner*>(bot->spawner.Get())) {
      spawner->RemoveFromSpawner(bot);
      engine::Destroy(bot);
    }
  if (fx) engine::Destroy(fx);
  fx = nullptr;
  // The mate needs no reach: a volume that big kept meeting the ground and the bodies about it every step.
  if (reach) engine::Destroy(reach);
  reach = nullptr;
  // The companion behaviour steers the body from now on.
  if (auto* ai = GetComponent<engine::AnimalAI>()) ai->ClearTarget();
  engine::Destroy(this);
}

}  // namespace Quorvane::Family
