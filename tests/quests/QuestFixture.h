/*
 * Builds the scene for the quest tests: windows, buttons and texts on the canvas, the controllers
 * wired to them, and an arrow carried under the player. The constructor sets up everything except
 * the givers and the quest owner. A test places givers with AddGiver, then calls AddOwner, which
 * connects them with the hub, the GUI and the arrow, and plays on through MovePlayer and Press.
 * Givers have to come first, because AddOwner links only those placed so far.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameStateFinish.h"
#include "quests/QuestArrow.h"
#include "quests/QuestController.h"
#include "quests/QuestGUIController.h"
#include "quests/QuestGiver.h"
#include "quests/QuestLoseGUIController.h"
#include "tests/world/WorldFixture.h"

namespace Quorvane::Data::Levels::test {

// The world fixture with the quest flow: an owner with its windows, the win screen, the arrow over the
// player and givers placed by hand. Levels are the test's own unless it uses the shipped ones.
class QuestFixture : public Game::test::WorldFixture {
 protected:
  QuestFixture() {
    auto* winRoot = engine::UiFactory::CreateImage("WinMenu", canvas->transform(), {0, 0}, {600, 400})->gameObject();
    resume = engine::UiFactory::CreateButton("Resume", winRoot->transform(), {0, -100}, {200, 60});
    winRoot->SetActive(false);
    // The controllers here get their references inside the callback, so the wiring is part of
    // adding the component and not a later step.
    win = engine::GameObject::Create("Win")->AddComponentWith<Game::GameStateFinish>([&](Game::GameStateFinish& f) {
      f.winMenu = winRoot;
      f.resumeButton = resume;
      f.resumeButtonRectTr = resume->GetComponent<engine::RectTransform>();
    });

    mission = engine::UiFactory::CreateText("Mission", canvas->transform(), "", {0, 300}, {600, 40});
    proposal = engine::UiFactory::CreateImage("Proposal", canvas->transform(), {0, 0}, {700, 400})->gameObject();
    offerText = engine::UiFactory::CreateText("Offer", proposal->transform(), "", {100, 50}, {400, 200});
    // The square measures 256 on each side, the same as the portrait width the flow test expects.
    avatar = engine::UiFactory::CreateRect("Avatar", proposal->transform(), {-200, 50}, {256, 256})
                 ->gameObject()
                 ->AddComponent<engine::RawImage>();
    accept = engine::UiFactory::CreateButton("Accept", proposal->transform(), {-100, -150}, {180, 60});
    cancel = engine::UiFactory::CreateButton("Cancel", proposal->transform(), {100, -150}, {180, 60});
    proposal->SetActive(false);
    loseWindow = engine::UiFactory::CreateImage("LoseWindow", canvas->transform(), {0, 0}, {500, 300})->gameObject();
    loseText = engine::UiFactory::CreateText("LoseText", loseWindow->transform(), "", {0, 40}, {400, 100});
    loseContinue = engine::UiFactory::CreateButton("Continue", loseWindow->transform(), {0, -80}, {180, 60});
    loseWindow->SetActive(false);
    lose =
        engine::GameObject::Create("LoseGUI")->AddComponentWith<QuestLoseGUIController>([&](QuestLoseGUIController& l) {
          l.loseGUIwindow = loseWindow;
          l.loseText = loseText;
          l.continueButton = loseContinue;
        });
    // Built after the win and lose controllers because it takes pointers to both.
    gui = engine::GameObject::Create("QuestGUI")->AddComponentWith<QuestGUIController>([&](QuestGUIController& g) {
      g.missionText = mission;
      g.questProposalWindow = proposal;
      g.questText = offerText;
      g.acceptButton = accept;
      g.cancelButton = cancel;
      g.giverAvatar = avatar;
      g.loseGUIController = lose;
      g.winMenu = win;
    });

    // The component sits on the holder and the visible arrow is its child. Hiding the child leaves
    // the holder active, so QuestArrow can go on choosing targets and show the arrow again. Under
    // the player, both move along with it.
    engine::GameObject* holder = engine::GameObject::Create("ArrowHolder", player->transform());
    arrowObject = engine::GameObject::Create("Arrow", holder->transform());
    arrowObject->SetActive(false);
    arrow = holder->AddComponentWith<QuestArrow>([&](QuestArrow& a) { a.arrowTransform = arrowObject->transform(); });
  }

  // The owner over the given levels (the shipped ones when empty) and the givers placed so far.
  QuestController* AddOwner(std::vector<Level*> levels = {}) {
    // The object is created inactive and switched on only after the callback has filled the
    // fields, so the owner never becomes active without its hub, GUI, arrow and givers.
    owner = engine::GameObject::Create("Quests", false)->AddComponentWith<QuestController>([&](QuestController& q) {
      q.questGUI = gui;
      q.questArrow = arrow;
      q.hub = hub;
      q.questGivers = givers;
    });
    owner->gameObject()->SetActive(true);
    // Assigned after activation, so the test's levels replace whatever list the owner holds by
    // then. They are plain pointers to objects of the test, which have to stay alive as long as
    // the owner may use them.
    if (!levels.empty()) owner->levels = levels;
    hub->questController = owner;
    // The link runs both ways: the owner has its givers, and each giver has the owner. A giver
    // added after this call would get neither.
    for (QuestGiver* g : givers) g->questController = owner;
    return owner;
  }

  QuestGiver* AddGiver(const std::string& name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(2);
    go->transform()->SetPosition(at);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(2);
    auto* sign = engine::GameObject::Create("Sign", go->transform());
    auto* eye = engine::GameObject::Create("Eye", go->transform())->AddComponent<engine::Camera>();
    // A known background colour lets a test recognise the portrait by a single pixel.
    eye->SetBackgroundColor({0.2f, 0.4f, 0.8f, 1});
    // Starts disabled; the offer test expects it to be disabled again after the portrait has been
    // taken.
    eye->SetEnabled(false);
    QuestGiver* giver = go->AddComponentWith<QuestGiver>([&](QuestGiver& g) {
      g.giverCamera = eye;
      g.questGiverTrigger = trigger;
      g.billBoard = sign;
    });
    givers.push_back(giver);
    return giver;
  }

  void MovePlayer(engine::Vector3 to) {
    player->transform()->SetPosition(to);
    // The body is moved together with the transform so that physics and scene agree on where the
    // player is. A player without a body is moved by its transform alone.
    if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetPosition(to);
  }

  // Both conditions are needed: during a quest the chosen giver keeps its object active but is no
  // longer Active, while other givers have their object switched off.
  static bool Available(const QuestGiver* g) { return g->gameObject()->activeInHierarchy() && g->Active(); }

  static void Press(engine::Button* button) {
    engine::ClickResult r = engine::EventSystem::Click(button->gameObject());
    // A button that is not interactable yet does not fail the press, so a test has to check the
    // effect it expects. Any other failed click is reported with its description.
    EXPECT_TRUE(r || r.status == engine::ClickResult::Status::NotInteractable) << r.Describe();
  }

  // The fixture deletes none of these objects; they belong to the scene.
  Game::GameStateFinish* win = nullptr;
  engine::Button* resume = nullptr;
  engine::Text* mission = nullptr;
  engine::GameObject* proposal = nullptr;
  engine::Text* offerText = nullptr;
  engine::RawImage* avatar = nullptr;
  engine::Button* accept = nullptr;
  engine::Button* cancel = nullptr;
  engine::GameObject* loseWindow = nullptr;
  engine::Text* loseText = nullptr;
  engine::Button* loseContinue = nullptr;
  QuestLoseGUIController* lose = nullptr;
  QuestGUIController* gui = nullptr;
  engine::GameObject* arrowObject = nullptr;
  QuestArrow* arrow = nullptr;
  // Null until AddOwner is called, so teardown code has to check it first.
  QuestController* owner = nullptr;
  std::vector<QuestGiver*> givers;
};

}  // namespace Quorvane::Data::Levels::test
