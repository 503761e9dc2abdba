#include "game/autoplay/HuntPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "world/AnimalBotBase.h"
#include "world/AnimalBotCoward.h"
#include "world/CoinItem.h"
#include "world/Eatable.h"
#include "world/FoodController.h"

namespace Quorvane::Autoplay {

using engine::Input;
using engine::Vector3;

namespace {

constexpr float kChooseEvery = 0.3f;     // game seconds between looks around
constexpr float kSightRange = 60;        // farther things are not considered
constexpr float kAttackCadence = 0.65f;  // one press per attack, about an attack's length
constexpr float kProgressCheck = 2.5f;   // seconds between progress checks
constexpr float kGiveUpAfter = 12;       // seconds without getting nearer to a far target
constexpr float kIgnoreFor = 10;         // seconds an abandoned target is left alone
constexpr float kHurtShare = 0.6f;       // below this share of health the bot looks for food first

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Degrees from the player's heading to the target; positive is to the right, as the stick turns.
float BearingTo(const Game::Player& player, const Vector3& target) {
  Vector3 to = target - player.transform()->position();
  to.y = 0;
  const Vector3 local = player.transform()->InverseTransformDirection(to);
  return glm::degrees(std::atan2(local.x, local.z));
}

bool Hurt(const Game::Player& player) { return player.Health() < player.MaxHealth() * kHurtShare; }

float BodyRadius(const Game::AnimalBotBase& animal) { return animal.agent ? animal.agent->radius() : 0.5f; }

bool Live(const engine::Component& c) {
  return c.gameObject()->activeInHierarchy() && !c.gameObject()->IsBeingDestroyed();
}

}  // namespace

void HuntPilot::Release() {
  Input::SetAxis("Horizontal", 0);
  Input::SetAxis("Vertical", 0);
  Input::SetButton("Sprint", false);
  commandedVertical_ = 0;
}

void HuntPilot::Step(Game::GameState& hub, float delta) {
  Game::Player* player = hub.player;
  if (delta <= 0 || !player || player->IsDead()) {
    Release();
    return;
  }
  now_ += delta;
  attackCooldown_ -= delta;
  foodCooldown_ -= delta;
  UseFoodButtons(hub, *player);
  sinceChoice_ += delta;
  if (sinceChoice_ >= kChooseEvery || (goal_ != Goal::Wander && !target_)) Choose(*player);
  Drive(*player, delta);
  WatchProgress(*player, delta);
}

void HuntPilot::Choose(const Game::Player& player) {
  sinceChoice_ = 0;
  const Vector3 at = player.transform()->position();
  Choice best;
  ConsiderAnimals(player, at, best);
  ConsiderPickups(player, at, best);
  if (best.goal == Goal::None) {
    if (goal_ != Goal::Wander) PickWanderPoint(at);
    goal_ = Goal::Wander;
    target_.Reset();
    return;
  }
  if (best.object.Get() != target_.Get()) {
    bestDistance_ = 1e9f;
    progressClock_ = 0;
  }
  goal_ = best.goal;
  target_ = best.object;
}

void HuntPilot::ConsiderAnimals(const Game::Player& player, const Vector3& at, Choice& best) const {
  const bool hurt = Hurt(player);
  for (Game::AnimalBotBase* animal : engine::GameObject::FindObjectsOfType<Game::AnimalBotBase>()) {
    if (!Live(*animal) || animal->IsDead() || Ignored(animal->gameObject())) continue;
    const float distance = FlatDistance(at, animal->transform()->position());
    if (distance > kSightRange) continue;
    // One that is biting us already gets fought back unless it would win.
    if (TooDangerous(*animal, player)) continue;
    float cost = distance + 0.5f * animal->CurrHealth();
    if (hurt) cost += 30;
    if (animal->gameObject() == target_.Get()) cost -= 3;  // keep at it rather than dither
    if (cost < best.cost) best = {Goal::Animal, animal->gameObject(), cost};
  }
}

void HuntPilot::ConsiderPickups(const Game::Player& player, const Vector3& at, Choice& best) const {
  const bool hurt = Hurt(player);
  auto consider = [&](Goal goal, engine::GameObject* object, float weight) {
    if (Ignored(object)) return;
    const float distance = FlatDistance(at, object->transform()->position());
    if (distance > kSightRange) return;
    float cost = distance * weight;
    if (object == target_.Get()) cost -= 2;
    if (cost < best.cost) best = {goal, object, cost};
  };
  for (Game::CoinItem* coin : engine::GameObject::FindObjectsOfType<Game::CoinItem>())
    if (Live(*coin) && !coin->used) consider(Goal::Coin, coin->gameObject(), 0.8f);
  for (Game::Eatable* food : engine::GameObject::FindObjectsOfType<Game::Eatable>())
    if (Live(*food)) consider(Goal::Food, food->gameObject(), hurt ? 0.4f : 1.6f);
  // Carcasses feed like any food.
  for (Game::AnimalBotBase* animal : engine::GameObject::FindObjectsOfType<Game::AnimalBotBase>())
    if (Live(*animal) && animal->IsDead()) consider(Goal::Food, animal->gameObject(), hurt ? 0.4f : 1.2f);
}

bool HuntPilot::Ignored(const engine::GameObject* object) const {
  auto it = ignoredUntil_.find(object->InstanceId());
  return it != ignoredUntil_.end() && it->second > now_;
}

bool HuntPilot::TooDangerous(const Game::AnimalBotBase& animal, const Game::Player& player) {
  if (animal.damage <= 0) return false;
  const float damage = std::max(0.1f, player.Damage());
  const float timeToKill = std::ceil(animal.CurrHealth() / damage) * kAttackCadence;
  const float bites = timeToKill / Game::AnimalBotBase::kBiteCooldown + 1;
  return bites * animal.damage >= player.Health() - 1;
}

void HuntPilot::UseFoodButtons(Game::GameState& hub, const Game::Player& player) {
  Game::FoodController* food = hub.foodController;
  if (!food || food->eatables.empty() || foodCooldown_ > 0) return;
  // Eating heals; food picked up goes to the wallet for later.
  const bool eat = player.Health() <= player.MaxHealth() - Game::FoodController::kEatHealth / 2;
  engine::Button* button = eat ? food->eatFoodBtn : food->pickUpFoodBtn;
  if (!button) return;
  foodCooldown_ = 0.8f;
  if (engine::EventSystem::Click(button->gameObject())) ++foodPresses;
}

void HuntPilot::Drive(const Game::Player& player, float delta) {
  if (now_ < unstickUntil_) {
    Steer(player, wanderPoint_, 0, false);
    return;
  }
  engine::GameObject* target = target_.Get();
  switch (goal_) {
    case Goal::Animal: {
      auto* animal = target ? target->GetComponent<Game::AnimalBotBase>() : nullptr;
      if (!animal || animal->IsDead() || !target->activeInHierarchy()) {
        sinceChoice_ = kChooseEvery;  // look again next frame
        Release();
        return;
      }
      Fight(player, *animal, delta);
      return;
    }
    case Goal::Coin:
    case Goal::Food:
      if (!target || !target->activeInHierarchy()) {
        sinceChoice_ = kChooseEvery;
        Release();
        return;
      }
      // Walking onto a coin takes it; food is in reach well before the animal stands on it.
      Steer(player, target->transform()->position(), goal_ == Goal::Food ? 0.6f : 0, false);
      return;
    case Goal::Wander:
      if (FlatDistance(player.transform()->position(), wanderPoint_) < 2)
        PickWanderPoint(player.transform()->position());
      Steer(player, wanderPoint_, 0, false);
      return;
    case Goal::None:
      Release();
      return;
  }
}

void HuntPilot::Steer(const Game::Player& player, const Vector3& target, float stopAt, bool hurry) {
  const float distance = FlatDistance(player.transform()->position(), target);
  const float bearing = BearingTo(player, target);
  const float turn = std::clamp(bearing / 40.f, -1.f, 1.f);
  // Off to the side: slow down, or a running animal circles round what it wants.
  float forward = std::abs(bearing) > 45 ? 0.2f : (distance < 3 ? 0.6f : 1.f);
  if (distance <= stopAt) forward = 0;
  Input::SetAxis("Horizontal", turn);
  Input::SetAxis("Vertical", forward);
  Input::SetButton("Sprint", hurry && std::abs(bearing) < 20 && player.Energy() > 5);
  commandedVertical_ = forward;
}

void HuntPilot::Fight(const Game::Player& player, const Game::AnimalBotBase& animal, float delta) {
  const Vector3 at = animal.transform()->position();
  const float distance = FlatDistance(player.transform()->position(), at);
  const float reach = BodyRadius(animal);
  if (distance > 1.3f + reach) {
    // Cowards run: sprint after them while they are still far.
    const bool fleeing = dynamic_cast<const Game::AnimalBotCoward*>(&animal) != nullptr;
    Steer(player, at, 0, fleeing && distance > 4);
    return;
  }
  const float bearing = BearingTo(player, at);
  Input::SetAxis("Horizontal", std::clamp(bearing / 30.f, -1.f, 1.f));
  Input::SetAxis("Vertical", 0);
  Input::SetButton("Sprint", false);
  commandedVertical_ = 0;
  if (distance <= 1.8f + reach && std::abs(bearing) < 30 && attackCooldown_ <= 0) {
    Input::PressButton("Fire1");
    attackCooldown_ = kAttackCadence;
    ++attacks;
  }
}

void HuntPilot::WatchProgress(const Game::Player& player, float delta) {
  progressClock_ += delta;
  if (progressClock_ < kProgressCheck) return;
  const float elapsed = progressClock_;
  progressClock_ = 0;
  const Vector3 at = player.transform()->position();
  const float moved = FlatDistance(at, lastCheckedPosition_);
  lastCheckedPosition_ = at;

  engine::GameObject* target = target_.Get();
  // Pushing on the stick without going anywhere: a rock, a wall or a steep bank is in the way.
  const bool stuck = commandedVertical_ > 0.3f && moved < 0.5f && now_ >= unstickUntil_;
  // Far from the target and no nearer for a while: it outruns us or cannot be reached.
  bool hopeless = false;
  if (target && goal_ != Goal::Wander) {
    const float distance = FlatDistance(at, target->transform()->position());
    if (distance < 3 || distance < bestDistance_ - 1) {
      bestDistance_ = distance;
      chaseClock_ = 0;
    } else {
      chaseClock_ += elapsed;
      hopeless = chaseClock_ >= kGiveUpAfter;
    }
  }
  if (!stuck && !hopeless) return;
  if (target) {
    ignoredUntil_[target->InstanceId()] = now_ + kIgnoreFor;
    ++givenUp;
  }
  target_.Reset();
  goal_ = Goal::None;
  chaseClock_ = 0;
  if (stuck) {
    Input::PressButton("Jump");
    // Back off in a fresh direction for a moment before choosing again.
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    const float a = angle(random_);
    wanderPoint_ = at + Vector3{std::sin(a), 0, std::cos(a)} * 8.f;
    unstickUntil_ = now_ + 1.5f;
  }
  sinceChoice_ = kChooseEvery;
}

void HuntPilot::PickWanderPoint(const Vector3& from) {
  std::uniform_real_distribution<float> angle(0, 6.2831853f);
  std::uniform_real_distribution<float> length(10, 25);
  const float a = angle(random_);
  Vector3 point = from + Vector3{std::sin(a), 0, std::cos(a)} * length(random_);
  // The spawners fill the land around the player; far out there is only the world's edge.
  if (std::hypot(point.x, point.z) > 40) point *= 0.5f;
  wanderPoint_ = point;
}

}  // namespace Quorvane::Autoplay
