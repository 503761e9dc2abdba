/*
 * Checks family members as bodies in the world: following and fighting beside the player, growing,
 * being fetched when left behind, joining the family and wearing bought coats. A character record
 * holds points, level and coat, and the body spawned for it turns these into health, damage, size
 * and look. Cases drive this through the player's attack events, changes to the records and
 * presses on menu buttons, then read the body's components. New bodies need an engine step before
 * their behaviour has started.
 */
#include <gtest/gtest.h>

#include "data/CustomizationData.h"
#include "data/UpgradeData.h"
#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAI.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "family/Consort.h"
#include "family/ConsortFamily.h"
#include "family/FamilyChangeSkinMenu.h"
#include "family/FamilySkin.h"
#include "family/FamilySpawner.h"
#include "family/SkillUpgrade.h"
#include "game/PlayerAttackTrigger.h"
#include "menu/customization/CustomizationMate.h"
#include "menu/customization/WardrobeArt.h"
#include "progression/upgrades/UpgradeController.h"
#include "tests/family/FamilyWorld.h"
#include "world/Bot.h"
#include "world/LevelDependentSpawner.h"

namespace Quorvane::Family::test {
namespace {

using engine::Vector3;

// Something the player hits: counts the hits and dies when told.
class Prey : public engine::Component, public Game::IDamagable {
 public:
  int hits = 0;
  float taken = 0;
  // Set by the test alone. GetHit only counts, so a prey survives any number of strikes until a
  // case says otherwise.
  bool dead = false;
  void GetHit(Game::IDamagable*, float damage) override { ++hits, taken += damage; }
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return dead; }
};

// Extends FamilyWorld with the player's four attack triggers, which companions listen to, and with
// helpers to spawn bodies and prey.
class ConsortWorld : public FamilyWorld {
 protected:
  ConsortWorld() {
    for (int i = 0; i < 4; ++i) {
      auto* volume = engine::GameObject::Create("AttackTrigger" + std::to_string(i + 1), player->transform());
      volume->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
      triggers[i] = volume->AddComponent<Game::PlayerAttackTrigger>();
    }
    // The hub's fields are filled in the constructor, before any case spawns a companion.
    hub->playerAttackTrigger1 = triggers[0];
    hub->playerAttackTrigger2 = triggers[1];
    hub->playerAttackTrigger3 = triggers[2];
    hub->playerAttackTrigger4 = triggers[3];
  }
  FamilySpawner* Spawner() const { return family.controller->familySpawner; }
  // A baby's body beside the player, with its companion behaviour started.
  ConsortFamily* BabyBody(SkillData::CharacterSkills* record) {
    engine::GameObject* body = Spawner()->SpawnBaby(record);
    // Not an ASSERT, because a fatal assertion cannot be used in a function that returns a value.
    // Callers that need a hard stop assert on the result.
    EXPECT_NE(body, nullptr);
    engine.Step();
    return body->GetComponent<ConsortFamily>();
  }
  Prey* PreyAt(Vector3 at) {
    auto* o = engine::GameObject::Create("Prey");
    o->transform()->SetPosition(at);
    return o->AddComponent<Prey>();
  }
  Skills::SkillUpgrade* UpgradeOf(ConsortFamily* c) const { return c->GetComponent<Skills::SkillUpgrade>(); }
  // Returns a reference into the live data, so a case can write an upgrade's level. The name must
  // exist, as the lookup's result is dereferenced.
  Menu::Upgrades::UpgradeData::UpgradeInfo& Upgrade(const char* name) {
    return *data->upgradeData->GetUpgradeByName(name);
  }

  Game::PlayerAttackTrigger* triggers[4] = {};
};

TEST_F(ConsortWorld, companions_attack_what_the_player_hit_and_follow_again_when_it_dies) {
  ConsortFamily* a = BabyBody(AddMember("Pip", SkillData::CharType::Baby));
  ConsortFamily* b = BabyBody(AddMember("Bo", SkillData::CharType::Baby));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->currentState, ConsortFamily::State::Follow);
  EXPECT_EQ(a->animalAI->Target(), player->transform());
  // Kept because attacking changes the stopping distance, and the end of the fight has to bring
  // this value back.
  const float ownStop = a->agent->stoppingDistance();
  b->transform()->SetPosition(player->transform()->position() + Vector3(-30, 0, 0));  // out of reach

  Prey* near = PreyAt(a->transform()->position() + Vector3(0, 0, 2));
  // Raising the event directly stands in for a swing that landed, so no collision or animation is
  // needed.
  triggers[2]->EnemyAttacked.Invoke(near);
  EXPECT_EQ(a->currentState, ConsortFamily::State::Attack);
  EXPECT_EQ(b->currentState, ConsortFamily::State::Attack);
  EXPECT_EQ(near->hits, 1) << "the companion within reach strikes at once";
  EXPECT_EQ(b->animalAI->Target(), near->transform()) << "the other walks to it";
  // Just over the one-second strike interval, so exactly one more hit falls due.
  engine.StepSeconds(1.01f);
  EXPECT_EQ(near->hits, 2) << "and once a second";
  EXPECT_FLOAT_EQ(near->taken, 2 * a->damage);

  near->dead = true;
  // Death raises no event here; the companion finds out by asking IsDead(), so it is given another
  // full interval.
  engine.StepSeconds(1.01f);
  EXPECT_EQ(a->currentState, ConsortFamily::State::Follow);
  EXPECT_EQ(a->agent->stoppingDistance(), ownStop);
  EXPECT_EQ(a->animalAI->Target(), player->transform());
}

TEST_F(ConsortWorld, a_far_target_is_walked_to_with_a_stopping_distance_of_three) {
  ConsortFamily* c = BabyBody(AddMember("Pip", SkillData::CharType::Baby));
  Prey* far = PreyAt(c->transform()->position() + Vector3(0, 0, 20));
  // At 20 units the prey is out of reach: no strike falls at once, and the agent is sent to it
  // instead.
  triggers[0]->EnemyAttacked.Invoke(far);
  EXPECT_EQ(far->hits, 0);
  EXPECT_EQ(c->agent->stoppingDistance(), 3.f);
  EXPECT_EQ(c->animalAI->Target(), far->transform());
}

TEST_F(ConsortWorld, a_swing_that_brushes_a_companion_sets_nobody_on_it) {
  ConsortFamily* a = BabyBody(AddMember("Pip", SkillData::CharType::Baby));
  ConsortFamily* b = BabyBody(AddMember("Bo", SkillData::CharType::Baby));
  // A companion can be damaged like any prey, so the event accepts it. The others must tell family
  // from enemy themselves.
  triggers[0]->EnemyAttacked.Invoke(b);
  EXPECT_EQ(a->currentState, ConsortFamily::State::Follow);
}

TEST_F(ConsortWorld, hits_never_lower_a_companions_health) {
  ConsortFamily* c = BabyBody(AddMember("Pip", SkillData::CharType::Baby));
  const float health = c->health;
  // 20 * 100 = 2000 damage, far more than the 30 health of a member without points or upgrades.
  for (int i = 0; i < 20; ++i) c->GetHit(nullptr, 100);
  EXPECT_EQ(c->health, health);
  EXPECT_FALSE(c->IsDead());
  EXPECT_EQ(c->currentState, ConsortFamily::State::Follow);
}

TEST_F(ConsortWorld, a_companion_left_121_units_behind_is_placed_behind_the_player_within_ten_seconds) {
  ConsortFamily* c = BabyBody(AddMember("Pip", SkillData::CharType::Baby));
  c->transform()->SetPosition(player->transform()->position() + Vector3(121, 0, 0));
  c->animal->fallRescueDepth = 0;  // this small world has no ground out there; the fall must not bring it back
  // The expected spot is 4 units behind the player and 3 above.
  const Vector3 behind = player->transform()->position() - 4.f * player->transform()->forward() + Vector3(0, 3, 0);
  bool placed = false;
  // Ten seconds at 60 frames each, plus 10 frames to spare. The loop stops at the first frame that
  // matches, since the companion may walk on afterwards.
  for (int frame = 0; frame < 10 * 60 + 10 && !placed; ++frame) {
    engine.Step();
    placed = glm::length(engine::math::Flat(c->transform()->position() - behind)) < 0.5f;
  }
  EXPECT_TRUE(placed);
  EXPECT_FALSE(c->animal->Swimming());
}

TEST_F(ConsortWorld, fighting_values_come_from_points_and_upgrades_and_refill_on_every_change) {
  struct Case {
    int life, attack, energy, lifeUpgrade, powerUpgrade, runnerUpgrade;
    float health, damage, extraSpeed;
  };
  // Each row after the first raises one pair of inputs. Health is 30 + 5 per life point + 2 per
  // life upgrade, so the second row gives 30 + 10 + 6 = 46. The others add 1.5 to the damage of
  // 0.5, and 0.7 to both speeds.
  const Case cases[] = {{0, 0, 0, 0, 0, 0, 30, 0.5f, 0},
                        {2, 0, 0, 3, 0, 0, 46, 0.5f, 0},
                        {0, 1, 0, 0, 5, 0, 30, 2.0f, 0},
                        {0, 0, 2, 0, 0, 3, 30, 0.5f, 0.7f}};
  for (const Case& k : cases) {
    // The levels are shared by all rows, so all three are assigned anew, and before the body is
    // spawned and reads them.
    Upgrade("lifeUpgradeName").currentUpgradeLevel = k.lifeUpgrade;
    Upgrade("powerUpgrName").currentUpgradeLevel = k.powerUpgrade;
    Upgrade("runnerUpgrName").currentUpgradeLevel = k.runnerUpgrade;
    auto record = std::make_unique<SkillData::CharacterSkills>(0, "Mate", 0, k.life, k.attack, k.energy, 1, 0,
                                                               SkillData::CharType::Baby, SkillData::Gender::Female);
    // Taken before the move, which hands the record to the character list and leaves the
    // unique_ptr empty.
    auto* raw = record.get();
    Characters().Add(std::move(record));
    ConsortFamily* c = BabyBody(raw);
    EXPECT_FLOAT_EQ(c->maxHealth, k.health);
    EXPECT_FLOAT_EQ(c->health, k.health);
    EXPECT_FLOAT_EQ(c->damage, k.damage);
    EXPECT_FLOAT_EQ(c->animal->walkSpeed.extraSpeed, k.extraSpeed);
    EXPECT_FLOAT_EQ(c->animal->runSpeed.extraSpeed, k.extraSpeed);
  }
  // A bought upgrade or a spent point refills the member.
  ConsortFamily* c = BabyBody(AddMember("Pip", SkillData::CharType::Baby));
  c->health = 1;
  Upgrade("lifeUpgradeName").currentUpgradeLevel += 1;
  // Writing the level changes nothing on the body; this event is what makes it work out its values
  // again and refill.
  Menu::Upgrades::UpgradeController::Upgraded.Invoke();
  EXPECT_FLOAT_EQ(c->health, c->maxHealth);
  c->health = 1;
  // Pip was added last, so the record is at the end of the list.
  SkillData::CharacterSkills* pip = Characters()[Characters().Count() - 1].get();
  // Exactly enough experience for one level, which earns the point spent on the next line.
  pip->AddXp(pip->NeedXpForLevelUp());
  pip->AddSkillPoint(SkillData::Skill::Life);
  EXPECT_FLOAT_EQ(c->health, c->maxHealth);
  // The last row left the life upgrade at 0 and it was raised once since, so this is 30 + 5 + 2 =
  // 37.
  EXPECT_FLOAT_EQ(c->maxHealth, 30 + 5 + 2.f * static_cast<float>(Upgrade("lifeUpgradeName").currentUpgradeLevel));
}

TEST_F(ConsortWorld, a_baby_grows_from_half_size_with_its_level) {
  SkillData::CharacterSkills* baby = AddMember("Pip", SkillData::CharType::Baby);
  ConsortFamily* c = BabyBody(baby);
  EXPECT_FLOAT_EQ(c->transform()->localScale().x, 0.5f);
  // Size grows by 0.1 a level from 0.5 at level 1: level 4 gives 0.8. Full size comes at level 6,
  // and level 9 is no larger.
  const std::pair<int, float> sizes[] = {{2, 0.6f}, {4, 0.8f}, {6, 1.0f}, {9, 1.0f}};
  for (auto [level, scale] : sizes) {
    while (baby->Level() < level) baby->AddXp(baby->NeedXpForLevelUp());
    // Read without an engine step, so the body must resize as soon as its record gains the level.
    EXPECT_FLOAT_EQ(c->transform()->localScale().x, scale) << "level " << level;
  }
}

TEST_F(ConsortWorld, bodies_are_placed_beside_the_player_when_the_scene_starts) {
  SkillData::CharacterSkills* mate = AddMember("Luna", SkillData::CharType::Consort);
  AddMember("Pip", SkillData::CharType::Baby);
  AddMember("Bo", SkillData::CharType::Baby);
  const Vector3 at = player->transform()->position();
  // The records exist before this spawner does, so it has to make their bodies when it starts in
  // the next step.
  auto* spawner = engine::GameObject::Create("Spawner2")->AddComponent<FamilySpawner>();
  (void)spawner;
  engine.Step();
  std::vector<Skills::SkillUpgrade*> bodies = engine::GameObject::FindObjectsOfType<Skills::SkillUpgrade>();
  ASSERT_EQ(bodies.size(), 3u);
  for (Skills::SkillUpgrade* body : bodies) {
    // The mate stands 2 units to the player's positive x side, babies 1 to 4 units to the other.
    // The extra 0.05 allows for movement within the frame.
    const float dx = body->transform()->position().x - at.x;
    if (body->skills == mate) {
      EXPECT_NEAR(dx, 2, 0.05f);
    } else {
      EXPECT_GE(dx, -4.05f);
      EXPECT_LE(dx, -0.95f);
    }
    EXPECT_NE(body->GetComponent<Menu::Customization::CustomizationMate>()->character, nullptr);
  }
}

TEST_F(ConsortWorld, touching_a_candidate_offers_it_and_taking_it_makes_it_the_mates_body) {
  auto* mates = engine::GameObject::Create("Mates")->AddComponent<Game::LevelDependentSpawner>();
  // Far longer than the test runs, so the spawner adds no candidate by its own timer.
  mates->spawnTime = 1e6f;  // placed by hand below
  engine::GameObject* candidate =
      mates->Spawn(player->transform()->position() + Vector3(0, 0, 8), FamilySpawner::CONSORT);
  engine.Step();
  Consort* consort = candidate->GetComponent<Consort>();
  ASSERT_NE(consort, nullptr);
  ASSERT_NE(consort->fx, nullptr);
  EXPECT_TRUE(consort->fx->activeSelf());
  // At 8 units the candidate shows its effect, but is too far away for the offer to appear.
  EXPECT_FALSE(family.controller->makeFamily->gameObject()->activeSelf());

  candidate->transform()->SetPosition(player->transform()->position() + Vector3(0, 0, 1.5f));
  // A few frames let physics notice that the player is now within the candidate's reach.
  engine.StepFrames(3);
  ASSERT_TRUE(family.controller->makeFamily->gameObject()->activeSelf());
  Click(family.controller->makeFamily->gameObject());
  engine.Step();
  ASSERT_EQ(data->skillData->GetCharsOfType(SkillData::CharType::Consort).size(), 1u);
  EXPECT_EQ(family.controller->message->textUI->text(), L("successMakeFamily"));
  // The same object changes roles: the candidate's and the bot's components go, the family
  // member's takes their place.
  EXPECT_EQ(candidate->GetComponent<Consort>(), nullptr);
  EXPECT_NE(candidate->GetComponent<ConsortFamily>(), nullptr);
  EXPECT_EQ(candidate->GetComponent<Game::Bot>(), nullptr);
  // The true also searches inactive children, so a reach that was merely switched off would be
  // found.
  EXPECT_EQ(candidate->GetComponentInChildren<engine::SphereCollider>(true), nullptr) << "the mate has no reach";
  EXPECT_EQ(mates->SpawnedCount(), 0u) << "the spawner no longer recycles the mate's body";
  EXPECT_FALSE(family.controller->makeFamily->gameObject()->activeSelf());
}

TEST_F(ConsortWorld, family_coats_are_bought_for_everyone_and_worn_at_once) {
  SkillData::CharacterSkills* mate = AddMember("Luna", SkillData::CharType::Consort);
  AddMember("Pip", SkillData::CharType::Baby);
  engine::GameObject* mateBody = Spawner()->SpawnBaby(mate);
  engine.Step();
  auto& skins = data->customiztionData->skins;
  // One short of the price, to see the buy button refuse before it is allowed.
  Wallet().SetMoney(skins[3].price - 1);
  OpenScreen();
  Row(1)->changeSkinBtn->Press();
  FamilyChangeSkinMenu* menu = family.screen->changeSkinMenu;
  // Fetches the entry anew on every call, so the checks hold even if opening the menu replaces its
  // entries.
  auto entry = [&](size_t i) { return menu->familyElements.at(i)->GetComponent<FamilySkin>(); };
  ASSERT_EQ(menu->familyElements.size(), skins.size());
  EXPECT_TRUE(entry(0)->tick->activeSelf());
  EXPECT_FALSE(entry(0)->buySkinBtn->gameObject()->activeSelf());
  EXPECT_FALSE(entry(3)->tick->activeSelf());
  EXPECT_EQ(entry(3)->priceText->text(), std::to_string(skins[3].price));
  EXPECT_FALSE(entry(3)->buySkinBtn->interactable()) << "one coin short";

  Wallet().SetMoney(skins[3].price);
  // Opened again after the money changed, so that the entries are judged against the new sum.
  menu->OpenFor(mate);
  entry(3)->buySkinBtn->Press();
  EXPECT_EQ(Wallet().Money(), 0);
  EXPECT_TRUE(skins[3].babyBought);
  EXPECT_FALSE(skins[3].bought) << "owned for the family, not by the player";
  // The record stores the coat as its index in the skins list.
  EXPECT_EQ(mate->avatarNum, 3);
  EXPECT_TRUE(entry(3)->tick->activeSelf());
  auto* look = mateBody->GetComponent<Menu::Customization::CustomizationMate>();
  // The body was spawned before the purchase, so its material has to change on the spot.
  EXPECT_EQ(look->charRenderer->material()->mainTexture(),
            Menu::Customization::WardrobeArt::CoatTexture(skins[3].playerSkin));

  // Another member wears the coat now owned by the family without paying again.
  Click(family.screen->closeChangeSkinMenu->gameObject());
  Row(2)->changeSkinBtn->Press();
  EXPECT_FALSE(entry(3)->buySkinBtn->gameObject()->activeSelf());
  // The wallet is at 0 by now, so putting the coat on here cannot involve a payment.
  entry(3)->currentSkinBtn->Press();
  EXPECT_EQ(Characters()[2]->avatarNum, 3);
  EXPECT_TRUE(entry(3)->tick->activeSelf());

  Click(family.screen->closeChangeSkinMenu->gameObject());
  EXPECT_FALSE(family.screen->familyChangeSkinObj->activeSelf());
  // A mate in the world is pictured from its body (wearing the new coat), not by a square of the coat.
  const engine::Texture* portrait = Row(1)->avatar->texture();
  ASSERT_NE(portrait, nullptr);
  // Compared by pointer: a different texture object shows that the flat coat picture was not used.
  EXPECT_NE(portrait, Menu::Customization::WardrobeArt::SkinPicture(skins[3].skinSprite, skins[3].playerSkin).get());
  EXPECT_EQ(portrait->width(), FamilyElement::kPortraitSize);
}

}  // namespace
}  // namespace Quorvane::Family::test
