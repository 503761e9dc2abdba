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
#include "game/autoplay/Press.h"
#include "progression/home/OnLevelTeleportBack.h"
#include "progression/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "quests/QuestArrow.h"
#include "quests/QuestController.h"
#include "quests/QuestGiver.h"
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
constexpr float kPortalReach = 3;        // a pickup this near the home portal is left: taking it leads in
constexpr float kPortalClearance = 6;    // how near the home portal the bot starts going round it
constexpr float kGiveUpWhenReached = 5;  // seconds at a pickup that is not taken
constexpr float kIgnoreFor = 10;         // seconds an abandoned target is left alone
constexpr float kOnTheWay = 8;           // a thing this near is taken on the way to a quest's goal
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
  UseQuestButtons();
  sinceChoice_ += delta;
  if (sinceChoice_ >= kChooseEvery || (goal_ != Goal::Wander && !target_)) Choose(hub, *player);
  Drive(*player, delta);
  WatchProgress(*player, delta);
}

void HuntPilot::Choose(Game::GameState& hub, const Game::Player& player) {
  sinceChoice_ = 0;
  if (!homePortal_)
    if (auto* portal = engine::GameObject::FindObjectOfType<Data::Home::WhenPlayerEnterAsyncLevelLoad>())
      homePortal_ = portal->gameObject();
  const Vector3 at = player.transform()->position();
  if (engine::GameObject* exit = HomeExit(at)) {
    goal_ = Goal::LeaveHome;
    target_ = exit;
    return;
  }
  if (auto* threat = Threat(player, at)) {
    if (threat->gameObject() != target_.Get()) progressClock_ = 0;
    goal_ = Goal::Flee;
    target_ = threat->gameObject();
    return;
  }
  Choice best;
  ConsiderAnimals(player, at, best);
  ConsiderPickups(player, at, best);
  Choice quest;
  ConsiderQuest(hub, player, at, quest);
  // A running quest's goal comes first: in a large world there is always something nearer to chase, and
  // chasing it leads ever farther from the goal. Only what lies on the way, or food when hurt, is taken.
  const bool onTheWay = best.object && FlatDistance(at, best.object->transform()->position()) <= kOnTheWay;
  if (quest.goal != Goal::None && (quest.cost < best.cost || !(onTheWay || (best.goal == Goal::Food && Hurt(player)))))
    best = quest;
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
    const bool current = animal->gameObject() == target_.Get();
    // Hurt, food comes first; but a fight under way is finished (it would follow us anyway).
    if (hurt && !(current && distance < 4)) cost += 30;
    if (current) cost -= 3;  // keep at it rather than dither
    if (cost < best.cost) best = {Goal::Animal, animal->gameObject(), cost};
  }
}

void HuntPilot::ConsiderPickups(const Game::Player& player, const Vector3& at, Choice& best) const {
  const bool hurt = Hurt(player);
  auto consider = [&](Goal goal, engine::GameObject* object, float weight) {
    if (Ignored(object) || NearPortal(object->transform()->position())) return;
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

Game::AnimalBotBase* HuntPilot::Threat(const Game::Player& player, const Vector3& at) {
  Game::AnimalBotBase* nearest = nullptr;
  float nearestDistance = 1e9f;
  for (Game::AnimalBotBase* animal : engine::GameObject::FindObjectsOfType<Game::AnimalBotBase>()) {
    if (!Live(*animal) || animal->IsDead() || animal->Enemy() != &player) continue;
    const float distance = FlatDistance(at, animal->transform()->position());
    // Only one close enough to chase us and strong enough to win is worth running from.
    if (distance > animal->pursueRangeDist + 2 || distance >= nearestDistance) continue;
    if (!TooDangerous(*animal, player)) continue;
    nearest = animal;
    nearestDistance = distance;
  }
  return nearest;
}

engine::GameObject* HuntPilot::HomeExit(const Vector3& at) {
  auto* exit = engine::GameObject::FindObjectOfType<Data::Home::OnLevelTeleportBack>();
  if (!exit || !Live(*exit)) return nullptr;
  // The home lies far from the world: near its exit means inside.
  return FlatDistance(at, exit->transform()->position()) < kSightRange ? exit->gameObject() : nullptr;
}

void HuntPilot::ConsiderQuest(Game::GameState& hub, const Game::Player& player, const Vector3& at, Choice& best) const {
  Data::Levels::QuestController* quests = hub.questController;
  if (!quests) return;
  const float weight = Hurt(player) ? 1.5f : 0.5f;  // quests come first, unless food is needed
  auto consider = [&](Goal goal, engine::GameObject* object, float factor) {
    if (!object || !object->activeInHierarchy() || Ignored(object)) return;
    const float cost = FlatDistance(at, object->transform()->position()) * factor;
    if (cost < best.cost) best = {goal, object, cost};
  };
  if (!quests->currentQuest) {
    // Walking into a giver asks for its offer; the window closer accepts it.
    for (Data::Levels::QuestGiver* giver : quests->questGivers)
      if (giver && giver->Active()) consider(Goal::Quest, giver->gameObject(), weight);
    return;
  }
  // A running quest: wherever its arrow points, an animal to kill or a place to reach.
  engine::Transform* target = quests->questArrow ? quests->questArrow->currentTarget.Get() : nullptr;
  if (!target) return;
  engine::GameObject* object = target->gameObject();
  if (auto* animal = object->GetComponentInParent<Game::AnimalBotBase>()) {
    if (!animal->IsDead()) consider(Goal::Animal, animal->gameObject(), weight * 0.6f);
    return;
  }
  consider(Goal::Quest, object, weight * 0.6f);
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
  if (Press(button->gameObject())) ++foodPresses;
}

void HuntPilot::UseQuestButtons() {
  if (foodCooldown_ > 0) return;
  // A quest's own action, shown while the player stands at its spot (planting at the berry patch).
  for (const char* name : {"PlantButton"}) {
    engine::GameObject* button = engine::GameObject::Find(name);
    if (button && Press(button)) {
      foodCooldown_ = 0.8f;
      return;
    }
  }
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
      Fight(player, *animal);
      return;
    }
    case Goal::Coin:
    case Goal::Food:
    case Goal::Quest:
      if (!target || !target->activeInHierarchy()) {
        sinceChoice_ = kChooseEvery;
        Release();
        return;
      }
      // Walking onto a coin takes it; food is in reach well before the animal stands on it.
      Steer(player, target->transform()->position(), goal_ == Goal::Food ? 0.6f : 0, false);
      return;
    case Goal::LeaveHome:
      if (!target || !target->activeInHierarchy()) {
        sinceChoice_ = kChooseEvery;
        Release();
        return;
      }
      Steer(player, target->transform()->position(), 0, false);
      return;
    case Goal::Flee:
      if (!target || !target->activeInHierarchy()) {
        sinceChoice_ = kChooseEvery;
        Release();
        return;
      }
      Steer(player, AwayFrom(player.transform()->position(), target->transform()->position()), 0, true);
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
  const float bearing = AroundPortal(player, BearingTo(player, target), distance);
  const float turn = std::clamp(bearing / 40.f, -1.f, 1.f);
  // Off to the side: slow down, or a running animal circles round what it wants.
  float forward = std::abs(bearing) > 45 ? 0.2f : (distance < 3 && !hurry ? 0.6f : 1.f);
  if (distance <= stopAt) forward = 0;
  Input::SetAxis("Horizontal", turn);
  Input::SetAxis("Vertical", forward);
  Input::SetButton("Sprint", hurry && distance > 4 && std::abs(bearing) < 20 && player.Energy() > 5);
  commandedVertical_ = forward;
}

bool HuntPilot::NearPortal(const Vector3& point) const {
  engine::GameObject* portal = homePortal_.Get();
  return portal && portal->activeInHierarchy() && FlatDistance(point, portal->transform()->position()) < kPortalReach;
}

float HuntPilot::AroundPortal(const Game::Player& player, float bearing, float distance) const {
  // The home's portal takes whoever walks into it; the bot only visits the home by mistake, so it goes
  // round the portal when it lies on the way.
  engine::GameObject* portal = homePortal_.Get();
  if (!portal || !portal->activeInHierarchy()) return bearing;
  const Vector3 at = portal->transform()->position();
  const float portalDistance = FlatDistance(player.transform()->position(), at);
  if (portalDistance > kPortalClearance || portalDistance > distance) return bearing;
  const float portalBearing = BearingTo(player, at);
  if (std::abs(portalBearing - bearing) > 60) return bearing;
  return portalBearing + (bearing >= portalBearing ? 70.f : -70.f);
}

void HuntPilot::Fight(const Game::Player& player, const Game::AnimalBotBase& animal) {
  const Vector3 at = animal.transform()->position();
  const float distance = FlatDistance(player.transform()->position(), at);
  const float reach = BodyRadius(animal);
  const float bearing = BearingTo(player, at);
  if (distance > 1.3f + reach) {
    // Cowards run: keep at full speed after them, sprinting while they are still far.
    const bool fleeing = dynamic_cast<const Game::AnimalBotCoward*>(&animal) != nullptr;
    Steer(player, at, 0, fleeing);
  } else {
    Input::SetAxis("Horizontal", std::clamp(bearing / 30.f, -1.f, 1.f));
    Input::SetAxis("Vertical", 0);
    Input::SetButton("Sprint", false);
    commandedVertical_ = 0;
  }
  // Strike whenever it is in front and within the paws' reach, on the way in as well.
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
  const bool pursuing = goal_ == Goal::Coin || goal_ == Goal::Food || goal_ == Goal::Animal || goal_ == Goal::Quest;
  const bool hopeless = target && pursuing && Hopeless(FlatDistance(at, target->transform()->position()), elapsed);
  if (!stuck && !hopeless) return;
  if (target && pursuing) {
    ignoredUntil_[target->InstanceId()] = now_ + kIgnoreFor;
    ++givenUp;
  }
  target_.Reset();
  goal_ = Goal::None;
  chaseClock_ = 0;
  closeClock_ = 0;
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

bool HuntPilot::Hopeless(float distance, float elapsed) {
  // Standing at a pickup that does not go: it cannot be taken from here.
  if (goal_ != Goal::Animal && distance < 3) {
    closeClock_ += elapsed;
    return closeClock_ >= kGiveUpWhenReached;
  }
  closeClock_ = 0;
  // Far from the target and no nearer for a while: it outruns us or cannot be reached.
  if (distance < 3 || distance < bestDistance_ - 1) {
    bestDistance_ = distance;
    chaseClock_ = 0;
    return false;
  }
  chaseClock_ += elapsed;
  return chaseClock_ >= kGiveUpAfter;
}

Vector3 HuntPilot::AwayFrom(const Vector3& at, const Vector3& threat) {
  Vector3 away = at - threat;
  away.y = 0;
  if (glm::length(away) < 0.01f) away = {0, 0, 1};
  away = glm::normalize(away);
  // Near the world's edge, run along it toward the middle rather than into it.
  Vector3 home{-at.x, 0, -at.z};
  if (std::hypot(at.x, at.z) > 35 && glm::length(home) > 0.01f) away = glm::normalize(away + glm::normalize(home));
  return at + away * 10.f;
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
