/*
 * Runs the shared life of an animal: sensing, wandering, taking and dealing damage, dying and
 * going back to its spawner. Update decides how often Think runs, from what WithinSight reports,
 * and hands it the time gathered since the last run. GetHit leads to death and rewards; after
 * FireDeath the body leaves either through Eaten or when the Death wait ends. Start looks up the
 * components, and since several may be absent, the methods test them for null before use.
 */
#include "world/AnimalBotBase.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "game/PopupController.h"
#include "shared/SoundController.h"
#include "utils/Timer.h"
#include "world/EatableBot.h"
#include "world/Spawner.h"

namespace Quorvane::Game {

using engine::Vector3;

namespace {
const engine::Color kDamageColor{1, 0, 0, 1};
constexpr float kPopupTime = 2;

IDamagable* ScenePlayer() {
  if (GameState* hub = GameState::instance.Get(); hub && hub->player) return hub->player;
  if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Player")) return tagged->GetComponent<IDamagable>();
  return nullptr;
}
}  // namespace

// Shortest form that reads back as the same float: 12.5 gives "12.5" and 3 gives "3". to_chars
// writes no terminator, hence the end pointer; 32 characters hold any float in this form.
std::string DamageText(float damage) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, damage);
  return std::string(buffer, result.ptr);
}

void AnimalBotBase::OnEnable() {
  SetCurrHealth(health);
  enemy.Reset();
  // Animals out of sight take their turns on different frames, so the herd's work stays level.
  sinceThought_ = 0;
  // If kFarThinkEvery were 4, ids 8 to 11 would start at 0 to 3 and first think on their 4th, 3rd,
  // 2nd and 1st unseen update.
  framesSinceThought_ = static_cast<int>(InstanceId() % kFarThinkEvery);
}

void AnimalBotBase::Update() {
  sinceThought_ += engine::Time::deltaTime();
  const bool seen = WithinSight();
  // Out of sight the animal's walk and its animator's states advance on the same rhythm as its decisions.
  if (agent) agent->SetUpdateEvery(seen ? 1 : kFarThinkEvery);
  if (animator) animator->SetUpdateEvery(seen ? 1 : kFarThinkEvery);
  // Nothing out of sight can touch its body (the player, its bites and the family are all near the player):
  // the physics leaves the body be until the animal comes into sight, then puts it where the animal stands.
  if (body_) body_->SetPoseHeld(!seen);
  // The counter moves only while unseen; a seen animal thinks on every update.
  if (!seen && ++framesSinceThought_ < kFarThinkEvery) return;
  // Think gets the whole time since its last run, so skipped frames still count in timings such as
  // WanderStalled.
  thinkDelta_ = sinceThought_;
  sinceThought_ = 0;
  framesSinceThought_ = 0;
  Think();
}

bool AnimalBotBase::WithinSight() const {
  if (renderer_ && renderer_->isVisible()) return true;
  const Vector3 here = transform()->position();
  // Drawn last frame or about to be: a camera turning or the animal walking into view finds it up to date.
  if (renderer_) {
    const engine::RenderSystem* rendering = engine::RenderSystem::Find();
    const engine::Bounds around(here, Vector3(2 * kViewMargin));
    if (rendering && rendering->InAView(around, renderer_->gameObject()->layer())) return true;
  }
  // Compares squared lengths, which needs no square root; a missing enemy counts as not near.
  auto near = [&](const IDamagable* other) {
    if (!other) return false;
    const Vector3 d = other->Position()->position() - here;
    return glm::dot(d, d) < kSightDistance * kSightDistance;
  };
  GameState* hub = GameState::instance.Get();
  // Without a player to measure from, every animal counts as seen.
  if (!hub || !hub->player) return true;
  return near(hub->player) || near(Enemy());
}

// Ends a pending Death wait or bite sound, so neither fires on an animal already put away.
void AnimalBotBase::OnDisable() { StopAllCoroutines(); }

void AnimalBotBase::Start() {
  agent = AgentFromChildren() ? GetComponentInChildren<engine::NavMeshAgent>() : GetComponent<engine::NavMeshAgent>();
  if (agent) agent->SetSpeed(speed);
  animator = GetComponentInChildren<engine::Animator>();
  body_ = GetComponent<engine::Rigidbody>();
  renderer_ = GetComponentInChildren<engine::SkinnedMeshRenderer>();
  timerAttack = GetComponentInChildren<Utils::Timer>();
  eatableBot = GetComponentInChildren<EatableBot>(true);
  animSpeed = engine::Animator::StringToHash("Speed");
  animDeath = engine::Animator::StringToHash("Death");
  animAttck = engine::Animator::StringToHash("Attack");
  animRandAttck = engine::Animator::StringToHash("RandAttack");
  // Squared once here for comparing with squared distances; a range changed later needs its square
  // redone.
  attackRangeSqrDist = attackRangeDist * attackRangeDist;
  pursueRangeSqrDist = pursueRangeDist * pursueRangeDist;
  if (timerAttack) timerAttack->SetCooldown(kBiteCooldown);
  // Only a freshly made animal goes for the player; one reused from the pool waits to be hit.
  enemy = ScenePlayer();
  groundAndWaterMask = waterMask | groundMask;
}

void AnimalBotBase::SetCurrHealth(float value) {
  currHealth = value;
  ChangedHealth();
}

engine::Transform* AnimalBotBase::Position() const { return transform(); }

// The first line makes death happen once: at health 10 a hit of 12 leaves -2, pays the rewards,
// and further hits are ignored. An enemy already held is kept, so a second attacker does not draw
// the animal away.
void AnimalBotBase::GetHit(IDamagable* damager, float damage) {
  if (CurrHealth() <= 0) return;
  if (!Enemy()) enemy = damager;
  SetCurrHealth(CurrHealth() - damage);
  if (PopupController* popups = Popups())
    popups->Show(transform()->position() + Vector3(0, 1, 0), DamageText(damage), kDamageColor, kPopupTime, 0);
  OnHitTaken();
  if (CurrHealth() <= 0) {
    PlayRandom(soundOnDie);
    EnterDeath();
    PayRewards();
  } else {
    PlayRandom(soundOnGetHit);
  }
}

void AnimalBotBase::PayRewards() {
  GameState* hub = GameState::instance.Get();
  if (hub) hub->AddXpToPlayer(xp);
  if (PopupController* popups = Popups())
    popups->ShowXp(transform()->position() + Vector3(0, 2, 0), std::to_string(xp), kPopupTime, 0);
  if (hub) {
    hub->AddScores(kKillScores);
    hub->AddBotKilled(gameObject()->name());
  }
}

// Stopping the coroutines cancels the Death wait, which would otherwise return the same body to
// the spawner a second time.
void AnimalBotBase::Eaten() {
  StopAllCoroutines();
  if (spawner) spawner->ReturnInPull(this);
}

engine::Routine AnimalBotBase::Death() {
  co_await engine::WaitSeconds(kCorpseTime);
  if (spawner) spawner->ReturnInPull(this);
}

// Picks a random point at the given range, snaps it to the navigation mesh, then probes straight
// down to see what lies on top there. If every try fails, the last sample comes back as it is, so
// the result is not certain to be dry ground.
Vector3 AnimalBotBase::FindNewDestination(float range) {
  Vector3 meshPoint(std::numeric_limits<float>::infinity());
  for (int attempt = 0; attempt < kDestinationTries; ++attempt) {
    Vector3 candidate = transform()->position() + engine::Random::onUnitSphere() * range;
    engine::NavSampleResult sample = engine::NavMesh::SamplePosition(candidate, range, groundMask);
    meshPoint = sample.position;
    if (!sample.Found()) continue;
    auto hit = engine::Physics::Raycast({meshPoint.x, kProbeHeight, meshPoint.z}, {0, -1, 0}, kProbeLength,
                                        groundAndWaterMask, true);
    // The mask holds water too, so over a lake the ray stops at the surface, whose layer is not in
    // groundMask, and the point is refused. Layer 4, for example, is tested as bit 16.
    if (hit && (groundMask & (1 << hit->gameObject()->layer()))) return meshPoint;
  }
  return meshPoint;
}

bool AnimalBotBase::AgentUsable() const { return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh(); }

void AnimalBotBase::StopAgent() {
  if (AgentUsable() && !agent->isStopped()) agent->SetIsStopped(true);
}

// Resuming needs an agent on the mesh, but the speed is set regardless.
void AnimalBotBase::MoveAgent(float agentSpeed) {
  if (!agent) return;
  if (AgentUsable() && agent->isStopped()) agent->SetIsStopped(false);
  if (agent->speed() != agentSpeed) agent->SetSpeed(agentSpeed);
}

void AnimalBotBase::SetSpeedParameter() {
  if (animator) animator->SetFloat(animSpeed, agent ? glm::length(agent->velocity()) : 0.f);
}

void AnimalBotBase::StandIdle() {
  StopAgent();
  // Written as 0 outright, since the agent may still report some velocity while it stops.
  if (animator) animator->SetFloat(animSpeed, 0);
}

void AnimalBotBase::Wander(float wanderRange, float newTargetWithin) {
  MoveAgent(speed);
  SetSpeedParameter();
  if (!AgentUsable()) return;
  float remaining = agent->remainingDistance();
  if (remaining < newTargetWithin || WanderStalled(remaining)) SendToNewWanderTarget(wanderRange);
}

void AnimalBotBase::SendToNewWanderTarget(float wanderRange) {
  agent->SetDestination(FindNewDestination(wanderRange));
  // Read back from the agent, not kept from the request, because WanderStalled compares it with
  // the agent's own value.
  wanderTarget_ = agent->destination();
  // Infinity makes the first measured distance count as headway.
  wanderClosest_ = std::numeric_limits<float>::infinity();
  wanderStalledFor_ = 0;
}

bool AnimalBotBase::WanderStalled(float remaining) {
  // A chase or a flight may have set the destination since; the count starts anew for each target.
  if (agent->destination() != wanderTarget_) {
    wanderTarget_ = agent->destination();
    wanderClosest_ = remaining;
    wanderStalledFor_ = 0;
    return false;
  }
  // An animal that is not meant to move (no speed) or whose path is still coming is not stalled.
  if (agent->pathPending() || agent->speed() <= 0) return false;
  // The closest distance moves only on real headway, so slow progress adds up: with kHeadway at
  // 0.5 and a closest of 10, 9.7 is not enough but a later 9.4 is.
  if (remaining < wanderClosest_ - kHeadway) {
    wanderClosest_ = remaining;
    wanderStalledFor_ = 0;
    return false;
  }
  wanderStalledFor_ += ThinkDelta();
  return wanderStalledFor_ >= kGiveUpAfter;
}

// The corpse becomes eatable at once, while Death starts the wait that removes it if nobody eats
// it.
void AnimalBotBase::FireDeath() {
  StopAgent();
  if (animator) animator->SetTrigger(animDeath);
  if (eatableBot) eatableBot->Dead();
  StartCoroutine(Death());
}

void AnimalBotBase::Attack(float damage) {
  IDamagable* target = Enemy();
  if (!target) return;
  if (PopupController* popups = Popups())
    popups->Show(target->Position()->position() + Vector3(0, 1, 0), DamageText(damage), kDamageColor, kPopupTime, 0);
  // Passing itself as the damager lets a bitten animal without an enemy turn on this one.
  target->GetHit(this, damage);
  StartCoroutine(BiteSound());
}

engine::Routine AnimalBotBase::BiteSound() {
  co_await engine::WaitSeconds(kBiteSoundDelay);
  Play(ATTACK_SND);
}

void AnimalBotBase::LookAtFlat(const Vector3& target) {
  Vector3 to = engine::math::Flat(target - transform()->position());
  // Right above or below the target there is no direction to face, so the rotation stays; the
  // limit equals a distance of 0.0001.
  if (glm::dot(to, to) < 1e-8f) return;
  transform()->SetRotation(engine::math::LookRotation(to));
}

PopupController* AnimalBotBase::Popups() const { return spawner ? spawner->popup : nullptr; }

// The animal's own voice comes from where it stands.
void AnimalBotBase::PlayRandom(const std::vector<std::string>& sounds) const {
  // An empty list has no valid index to draw.
  if (sounds.empty()) return;
  const std::string& sound = sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
  float volume = engine::Random::Range(0.8f, 1.2f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  if (auto* player = Sound::SoundController::Instance()) player->PlayAt(sound, transform()->position(), volume, pitch);
}

void AnimalBotBase::Play(std::string_view sound) {
  float volume = engine::Random::Range(0.8f, 1.2f);
  float pitch = engine::Random::Range(0.8f, 1.2f);
  if (auto* player = Sound::SoundController::Instance()) player->Play(sound, volume, pitch);
}

}  // namespace Quorvane::Game
