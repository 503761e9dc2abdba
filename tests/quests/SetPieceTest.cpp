/*
 * Builds quest props and effects one by one around the fixture's player, such as speed boosts,
 * darkness, a balloon, a cart, footprints and a companion, and checks what they do to the player
 * and the world. Many of them change something on activation and must put it back when they go, so
 * tests set known values first, activate the piece, read the change, end the piece and read the
 * old values again. Others react to trigger contact, which needs a few frames after a move before
 * the result can be read. Items counted for the quest are observed through the hub's ItemCollected
 * event.
 */
#include <gtest/gtest.h>

#include "engine/animal/Animal.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/PlayerAttackTrigger.h"
#include "quests/DefaultArrowTarget.h"
#include "quests/QuestBaloon.h"
#include "quests/QuestBotFollower.h"
#include "quests/QuestBucket.h"
#include "quests/QuestCanvasInstantiate.h"
#include "quests/QuestCart.h"
#include "quests/QuestDestroyItem.h"
#include "quests/QuestDestroyer.h"
#include "quests/QuestEnableDisableObj.h"
#include "quests/QuestNoSunlight.h"
#include "quests/QuestSpawnerSearcher.h"
#include "quests/QuestSteps.h"
#include "quests/QuestStepsController.h"
#include "quests/QuestTriggerActivateObject.h"
#include "quests/RestoreEnergy.h"
#include "quests/SwimModifier.h"
#include "quests/WalkModifier.h"
#include "tests/quests/QuestFixture.h"
#include "world/AnimalBotQuest.h"

namespace Quorvane::Data::Levels::test {
namespace {

using Game::test::Counter;

class SetPieceTest : public QuestFixture {
 protected:
  engine::Animal& PlayerAnimal() { return *player->GetComponent<engine::Animal>(); }
  engine::Rigidbody& PlayerBody() { return *player->GetComponent<engine::Rigidbody>(); }
  // A quest object carrying one piece, built as a template is: components first, then activated.
  template <class T, class Init>
  T* Piece(Init&& init) {
    // Created inactive so that init can fill the fields before the piece wakes up. The name
    // matters too: the teardown test finds its pieces by it.
    engine::GameObject* go = engine::GameObject::Create(std::string("Piece"), false);
    T* piece = go->AddComponentWith<T>(init);
    // The piece does its starting work in this call; no frame has run when Piece returns, so
    // checks placed right after it see the effect of activation alone.
    go->SetActive(true);
    return piece;
  }
  template <class T>
  T* Piece() {
    return Piece<T>([](T&) {});
  }
  // Runs a frame after the destroy so that the piece's cleanup is done before the caller looks at
  // what was restored. The piece pointer is not to be used afterwards.
  void End(engine::Component* piece) {
    engine::Destroy(piece->gameObject());
    Frames(1);
  }
};

TEST_F(SetPieceTest, movement_modifiers_speed_up_the_gaits_and_put_them_back) {
  engine::Animal& a = PlayerAnimal();
  // Four different values, so a gait restored from another gait's value would show. All four read
  // 2.2 under the walk modifier, which means it does not scale each by a common factor.
  a.walkSpeed.animSpeed = 1.1f, a.trotSpeed.animSpeed = 1.2f, a.runSpeed.animSpeed = 1.3f, a.swimSpeed.animSpeed = 0.9f;
  auto* walk = Piece<WalkModifier>();
  EXPECT_EQ(a.walkSpeed.animSpeed, 2.2f);
  EXPECT_EQ(a.trotSpeed.animSpeed, 2.2f);
  EXPECT_EQ(a.runSpeed.animSpeed, 2.2f);
  EXPECT_EQ(a.swimSpeed.animSpeed, 2.2f);
  // Stacked on the walk modifier and ended before it: the swim speed goes from 0.9 to 2.2 to 3.3,
  // then back through 2.2 to 0.9. Ending swim has to give back the boosted 2.2, not the original
  // 0.9.
  auto* swim = Piece<SwimModifier>();
  EXPECT_EQ(a.swimSpeed.animSpeed, 3.3f);
  End(swim);
  EXPECT_EQ(a.swimSpeed.animSpeed, 2.2f);
  End(walk);
  EXPECT_EQ(a.walkSpeed.animSpeed, 1.1f);
  EXPECT_EQ(a.trotSpeed.animSpeed, 1.2f);
  EXPECT_EQ(a.runSpeed.animSpeed, 1.3f);
  EXPECT_EQ(a.swimSpeed.animSpeed, 0.9f);
}

TEST_F(SetPieceTest, hidden_world_objects_come_back_and_unknown_names_are_skipped) {
  engine::GameObject* rock = engine::GameObject::Create("Rock South");
  engine::GameObject* asleep = engine::GameObject::Create("Rock West");
  // Inactive before the piece starts, so the piece has nothing to hide here and must not wake it
  // at the end.
  asleep->SetActive(false);
  auto* hide = Piece<QuestEnableDisableObj>([](QuestEnableDisableObj& h) {
    h.disableForMission = {"Rock South", "No Such Rock", "Rock West"};
  });
  EXPECT_FALSE(rock->activeSelf());
  // Index 1 is the place of the unknown name in the list: it stays empty and does not stop the
  // names around it.
  EXPECT_FALSE(hide->disabledObjs[1]);
  End(hide);
  EXPECT_TRUE(rock->activeSelf());
  EXPECT_FALSE(asleep->activeSelf()) << "only what it hid comes back";
}

TEST_F(SetPieceTest, no_sunlight_darkens_sky_ambient_and_water_and_restores_them) {
  // The daytime values have to be in place before the piece is activated, as they are what it must
  // bring back.
  engine::RenderSettings::SetAmbientLight({0.6f, 0.6f, 0.6f, 1});
  auto sky = std::make_shared<engine::Material>("Skybox", "Sky");
  sky->SetFloat("_AtmosphereThickness", 1.3f);
  engine::RenderSettings::SetSkybox(sky);
  auto water = std::make_shared<engine::Material>("Water", "Water");
  water->SetColor("_HorizonColor", {0.2f, 0.5f, 0.7f, 1});
  // The piece is given only its three dark values and no reference to the water, so it has to find
  // this surface in the scene. Sharing the material lets the test read the change through its own
  // pointer.
  engine::GameObject::Create("WaterSurface")->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(water);

  auto* night = Piece<QuestNoSunlight>([](QuestNoSunlight& n) {
    n.noLightAmbientColor = {0.05f, 0.05f, 0.1f, 1};
    n.noLightAtmosphereThickness = 0.1f;
    n.noLightWaterColor = {0.02f, 0.04f, 0.1f, 1};
  });
  EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::Color(0.05f, 0.05f, 0.1f, 1));
  EXPECT_EQ(sky->GetFloat("_AtmosphereThickness"), 0.1f);
  EXPECT_EQ(water->GetColor("_HorizonColor"), engine::Color(0.02f, 0.04f, 0.1f, 1));
  End(night);
  EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::Color(0.6f, 0.6f, 0.6f, 1));
  EXPECT_EQ(sky->GetFloat("_AtmosphereThickness"), 1.3f);
  EXPECT_EQ(water->GetColor("_HorizonColor"), engine::Color(0.2f, 0.5f, 0.7f, 1));
}

TEST_F(SetPieceTest, the_balloon_lightens_the_player_and_gives_the_mass_back) {
  PlayerBody().SetMass(25);
  engine::FixedJoint* joint = nullptr;
  auto* balloon = Piece<QuestBaloon>([&](QuestBaloon& b) {
    // The body and the joint are added while the object is still inactive, so both exist when the
    // balloon attaches itself to the player.
    b.gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    joint = b.gameObject()->AddComponent<engine::FixedJoint>();
    b.joint = joint;
  });
  EXPECT_EQ(PlayerBody().mass(), 0.05f);
  // Held kinematic at first: physics does not move the player in the frame in which the balloon is
  // placed and joined. The flag is cleared once a frame has passed, as checked below.
  EXPECT_TRUE(PlayerBody().isKinematic());
  EXPECT_EQ(joint->connectedBody(), &PlayerBody());
  EXPECT_NEAR(balloon->transform()->position().y, player->transform()->position().y + 1, 1e-4f)
      << "a unit above the tongue (the player's body without a rig)";
  Frames(2);
  EXPECT_FALSE(PlayerBody().isKinematic()) << "the player hangs from it after one frame";
  End(balloon);
  EXPECT_EQ(PlayerBody().mass(), 25);
}

TEST_F(SetPieceTest, the_cart_hitches_to_the_player_and_lets_go_when_the_quest_ends) {
  engine::HingeJoint* joint = nullptr;
  auto* cart = Piece<QuestCart>([&](QuestCart& c) {
    c.gameObject()->AddComponent<engine::Rigidbody>();
    joint = c.gameObject()->AddComponent<engine::HingeJoint>();
    c.joint = joint;
  });
  EXPECT_TRUE(PlayerBody().isKinematic());
  // With automatic configuration on, the engine would work out the anchor itself and the fixed
  // hitch point checked next would not hold.
  EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
  EXPECT_EQ(joint->connectedAnchor(), engine::Vector3(0, 0.7f, 0.32f));
  EXPECT_EQ(joint->connectedBody(), &PlayerBody());
  EXPECT_LT(engine::math::Distance(cart->transform()->position(), player->transform()->position()), 1e-4f);
  End(cart);  // within its first frame: the player must not stay kinematic
  EXPECT_FALSE(PlayerBody().isKinematic());
}

TEST_F(SetPieceTest, bucket_and_destroyer_ride_on_the_player) {
  auto* bucket = Piece<QuestBucket>();
  auto* helmet = Piece<QuestDestroyer>();
  EXPECT_EQ(bucket->transform()->parent(), player->transform()) << "no rig here: the body itself";
  EXPECT_EQ(bucket->transform()->localPosition(), engine::Vector3(0, -0.164f, 0));
  EXPECT_EQ(helmet->transform()->parent(), player->transform());
  // Only the yaw is turned. The bucket takes over the 40 degrees from the player and must still
  // hang level, with no pitch.
  player->transform()->SetEulerAngles({0, 40, 0});
  Frames(1);
  EXPECT_NEAR(bucket->transform()->eulerAngles().y, 40, 0.1f);
  EXPECT_NEAR(bucket->transform()->eulerAngles().x, 0, 0.1f);
}

TEST_F(SetPieceTest, a_destroyable_item_counts_once_is_thrown_and_vanishes_after_3_s) {
  Counter<std::string> items;
  hub->ItemCollected.Add([&](std::string i) { items(i); });
  engine::GameObject* crate = engine::GameObject::Create("Crate", false);
  // The crate reaches from z = 7.5 to 8.5 and the destroyer appears at 7.5, so the two touch from
  // the start.
  crate->transform()->SetPosition({0, 0.5f, 8});
  crate->SetLayer(2);
  crate->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
  auto* item = crate->AddComponent<QuestDestroyItem>();
  item->itemName = "Crate";
  auto* target = crate->AddComponent<DefaultArrowTarget>();
  crate->SetActive(true);

  engine::GameObject* destroyer = engine::GameObject::Create("Destroyer", false);
  // The item counts for a plain moving trigger with this tag; no QuestDestroyer component is
  // needed on it.
  destroyer->SetTag("QuestDestroyer");
  destroyer->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  destroyer->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  destroyer->transform()->SetPosition({0, 0.5f, 7.5f});
  destroyer->SetActive(true);
  Frames(3);
  // Moves the destroyer well away so that the contact ends; without this the return below would
  // not be a second touch. Transform and body are set together so that scene and physics agree on
  // the place.
  destroyer->transform()->SetPosition({0, 0.5f, 20});
  destroyer->GetComponent<engine::Rigidbody>()->SetPosition({0, 0.5f, 20});
  Frames(3);
  // Follows the crate to wherever it is now, since the first touch has thrown it.
  destroyer->transform()->SetPosition(crate->transform()->position());
  destroyer->GetComponent<engine::Rigidbody>()->SetPosition(crate->transform()->position());
  Frames(3);
  EXPECT_EQ(items.count, 1) << "touched twice, counted once";
  EXPECT_FALSE(target->IsActive());
  // The crate was built without a Rigidbody, so one found here was added when it was hit.
  EXPECT_NE(crate->GetComponent<engine::Rigidbody>(), nullptr) << "knocked away by a body of its own";
  // The 3 s run from the first touch, and the frames played above count towards them. After this
  // wait the crate is still short of 3 s; the next 0.7 s takes it past.
  Seconds(2.5f);
  EXPECT_TRUE(crate->activeSelf());
  Seconds(0.7f);
  EXPECT_FALSE(crate->activeSelf());
}

TEST_F(SetPieceTest, footprints_point_at_the_node_after_the_last_one_entered) {
  std::vector<QuestSteps*> nodes;
  std::vector<DefaultArrowTarget*> targets;
  engine::GameObject* trail = engine::GameObject::Create("Trail", false);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* node = engine::GameObject::Create("Node", trail->transform());
    node->SetLayer(2);
    // The nodes stand at z = 10, 16 and 22, far enough apart for the player to be in one at a
    // time.
    node->transform()->SetPosition({0, 0, 10.f + 6.f * static_cast<float>(i)});
    node->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    targets.push_back(node->AddComponent<DefaultArrowTarget>());
    auto* steps = node->AddComponent<QuestSteps>();
    auto* print = engine::GameObject::Create("Print", node->transform())->AddComponent<engine::MeshRenderer>();
    // Each print gets a material of its own, so colouring one node's prints cannot show on
    // another's.
    print->SetSharedMaterial(std::make_shared<engine::Material>());
    steps->steps = {print};
    nodes.push_back(steps);
  }
  // The list is handed over while the trail is inactive, so the controller already has its nodes
  // when it wakes and can light the first one.
  trail->AddComponent<QuestStepsController>()->steps = nodes;
  trail->SetActive(true);
  auto on = [&] {
    std::vector<bool> v;
    for (auto* t : targets) v.push_back(t->IsActive());
    return v;
  };
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(nodes[0]->steps[0]->material()->color(), nodes[0]->startColor);
  MovePlayer({0, 0.5f, 10});
  Frames(3);
  EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(nodes[0]->steps[0]->material()->color(), nodes[0]->enteredColor);
  // Beyond the last node at z = 22, so the player leaves the first node and can enter it a second
  // time.
  MovePlayer({0, 0.5f, 30});
  Frames(3);
  MovePlayer({0, 0.5f, 10});  // back to the first node
  Frames(3);
  EXPECT_EQ(on(), (std::vector<bool>{false, true, false})) << "re-lights the node after it, not one further";
  // Jumps over the middle node, which is never entered in this test: the node entered last decides
  // the target, not how many were visited.
  MovePlayer({0, 0.5f, 22});
  Frames(3);
  EXPECT_EQ(on(), (std::vector<bool>{false, false, false})) << "the last node leaves no target";
}

TEST_F(SetPieceTest, an_energy_refill_fills_the_player_once) {
  // Has to be below the maximum, or the check after the refill would hold without it.
  player->SetEnergy(3);
  engine::GameObject* refill = engine::GameObject::Create("Refill", false);
  refill->SetLayer(2);
  refill->transform()->SetPosition({0, 0.5f, 6});
  refill->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  refill->AddComponent<RestoreEnergy>();
  refill->SetActive(true);
  MovePlayer({0, 0.5f, 6});
  Frames(3);
  EXPECT_EQ(player->Energy(), player->MaxEnergy());
  EXPECT_FALSE(refill->activeSelf());
  // Comparing the whole list also shows that the message came up once, although the player stayed
  // there for three frames.
  EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"Energy full!"}));
}

TEST_F(SetPieceTest, a_quest_animal_takes_the_scenes_spawner_while_it_lives) {
  // The species comes first, so that its quest animal can be created from the template below.
  RegisterSpecies(Species("Wolf", Game::Temperament::Aggressive));
  engine::GameObject* wolf =
      engine::Templates::Instantiate("WolfQuest", {5, 0, 5}, engine::math::Identity(), nullptr, false);
  // Added while the wolf is still inactive, so the search for the spawner happens on activation
  // and the bot has it at once.
  wolf->AddComponent<QuestSpawnerSearcher>();
  wolf->SetActive(true);
  auto* bot = wolf->GetComponent<Game::AnimalBotQuest>();
  EXPECT_EQ(bot->spawner, bots);
  // Switching the wolf off is enough to clear the spawner; it need not be destroyed, and no frame
  // has to pass.
  wolf->SetActive(false);
  EXPECT_EQ(bot->spawner, nullptr);
}

TEST_F(SetPieceTest, the_placing_panel_counts_an_item_only_when_something_was_placed) {
  // An empty builder is enough: the test only looks for an object of this name and its height.
  engine::Templates::Register("Bush", [](engine::GameObject&) {});
  engine::Button* button = engine::UiFactory::CreateButton("Plant", canvas->transform(), {0, -200}, {200, 60}, " ");
  auto* panel = Piece<QuestCanvasInstantiate>([&](QuestCanvasInstantiate& c) {
    c.itemName = "Berry";
    c.localizationText = "questPlantBerries";
    // A mask with the ground layer's bit alone, so the ray passes through the player and the
    // trigger and can hit nothing but ground.
    c.mask = 1 << Game::test::kGround;
    c.instantiateObj = "Bush";
    c.button = button;
    c.buttonText = button->gameObject()->GetComponentInChildren<engine::Text>(true);
  });
  // Piece has just activated the panel, so it must have switched itself off while waking up.
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden until the player stands at its trigger";
  // The button was created with a blank label; the panel replaces it with the text found under its
  // localization key.
  EXPECT_EQ(panel->buttonText->text(), "Plant a bush");
  engine::GameObject* spot = engine::GameObject::Create("Spot", false);
  spot->SetLayer(2);
  spot->transform()->SetPosition({0, 0.5f, 12});
  spot->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  spot->AddComponent<QuestTriggerActivateObject>()->canvas = panel;
  spot->SetActive(true);
  MovePlayer({0, 0.5f, 12});
  Frames(3);
  EXPECT_TRUE(panel->gameObject()->activeSelf());

  Counter<std::string> items;
  hub->ItemCollected.Add([&](std::string i) { items(i); });
  panel->Place();
  EXPECT_EQ(items.count, 1);
  engine::GameObject* bush = engine::GameObject::Find("Bush");
  ASSERT_NE(bush, nullptr);
  EXPECT_NEAR(bush->transform()->position().y, 0, 0.05f) << "on the ground beside the player";
  MovePlayer({200, 0.5f, 200});  // off the ground: the ray finds nothing
  Frames(3);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "leaving the trigger hides it";
  // Called directly although the panel is hidden, so it is the missing ground and not the hidden
  // button that keeps the count at 1.
  panel->Place();
  EXPECT_EQ(items.count, 1) << "nothing placed, nothing counted";
}

TEST_F(SetPieceTest, pieces_let_go_safely_when_the_player_is_freed_first_as_on_a_scene_teardown) {
  Piece<WalkModifier>();
  Piece<SwimModifier>();
  // No joint is assigned to the balloon or the cart, so their cleanup has to cope with that as
  // well as with the missing player.
  Piece<QuestBaloon>([](QuestBaloon&) {});
  Piece<QuestCart>([](QuestCart&) {});
  // A child of the player, so it is destroyed along with it while the companion is still alive.
  engine::GameObject* jaws = engine::GameObject::Create("Jaws", player->transform());
  hub->playerAttackTrigger1 = jaws->AddComponent<Game::PlayerAttackTrigger>();
  engine::GameObject* wolf = engine::GameObject::Create("Companion");
  wolf->AddComponent<QuestBotFollower>();
  // The order is the point of the test: the player goes first and a frame runs, and only then do
  // the pieces that changed it clean up.
  engine::Destroy(player->gameObject());
  Frames(1);
  // The pointers returned by Piece were not kept, so the pieces are found again by the name it
  // gives them.
  for (auto* piece : engine::GameObject::FindObjectsOfType<engine::Component>())
    if (piece->gameObject()->name() == "Piece" || piece->gameObject() == wolf) engine::Destroy(piece->gameObject());
  Frames(1);
  // There is no value left to compare; reaching this line without a crash is the result.
  SUCCEED() << "no freed player body, animal or attack volume was touched";
}

// Something the player hit that is already dead.
class DeadTarget : public engine::Component, public Game::IDamagable {
 public:
  // Hits have no effect, as the target counts as dead from the start.
  void GetHit(IDamagable*, float) override {}
  engine::Transform* Position() const override { return transform(); }
  bool IsDead() const override { return true; }
};

TEST_F(SetPieceTest, the_companion_keeps_up_attacks_what_the_player_hits_and_cannot_be_hurt) {
  engine::GameObject* wolf = engine::GameObject::Create("Companion", false);
  wolf->transform()->SetPosition({100, 0, 70});  // 122 units away
  auto* follower = wolf->AddComponent<QuestBotFollower>();
  wolf->SetActive(true);
  // Four units behind the player and three up, which is 5 units away. No frame has run yet, so the
  // companion jumps there during activation.
  const engine::Vector3 expected =
      player->transform()->position() - player->transform()->forward() * 4.f + engine::Vector3(0, 3, 0);
  EXPECT_LT(engine::math::Distance(wolf->transform()->position(), expected), 1e-3f) << "moved at creation";
  EXPECT_EQ(follower->currentState, QuestBotFollower::State::Follow);

  Seconds(1);
  // Put far away again between two checks. At 6 s it must still be there, which shows the distance
  // is not tested every frame; at 10.5 s the 10 s check has brought it back.
  wolf->transform()->SetPosition({100, 0, 70});
  Seconds(5);
  EXPECT_GT(engine::math::Distance(wolf->transform()->position(), player->transform()->position()), 120);
  Seconds(4.5f);
  EXPECT_LT(engine::math::Distance(wolf->transform()->position(), player->transform()->position()), 10)
      << "checked again every 10 s";

  Game::test::Target* enemy = AddTarget({1, 0, 1});
  // Reports the hit directly instead of having the player attack, so only the companion's reaction
  // is tested.
  follower->FindEnemy(enemy);
  EXPECT_EQ(follower->currentState, QuestBotFollower::State::Attack);
  auto* corpse = engine::GameObject::Create("Corpse")->AddComponent<DeadTarget>();
  // The live enemy from before is still standing, yet the companion does not go on attacking it:
  // the latest hit decides.
  follower->FindEnemy(corpse);
  EXPECT_EQ(follower->currentState, QuestBotFollower::State::Follow) << "a hit on a dead animal: back to following";
  // The companion takes the hit like other damagable targets but loses no health, so it cannot die
  // during the quest.
  follower->GetHit(enemy, 100);
  EXPECT_EQ(follower->health, follower->maxHealth);
  EXPECT_FALSE(follower->IsDead());
}

}  // namespace
}  // namespace Quorvane::Data::Levels::test
