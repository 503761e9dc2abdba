/*
 * Runs both sides of a race. Start places the player, settles the checkpoint list, launches the
 * contestants and begins the countdown; the player's input and the contestants then wait out the
 * same delay in separate coroutines. The player's progress is the index of the one active
 * checkpoint, while each contestant keeps its own index and reports only its arrival. Either
 * result goes to the hub, as a finished level or a lost quest.
 */
#include "quests/RaceQuest.h"

#include <string>

#include "engine/animal/AnimalInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interruptions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/Player.h"
#include "quests/QuestWorld.h"
#include "quests/RaceContestant.h"
#include "quests/RacePoint.h"

namespace Quorvane::Data::Levels {

// From the start signal to the last flag no notice from outside the play breaks into the race.
void RaceQuest::OnEnable() { engine::Interruptions::Hold(this); }

void RaceQuest::OnDisable() { engine::Interruptions::ReleaseAll(this); }

void RaceQuest::Start() {
  if (Game::Player* player = HubPlayer()) {
    engine::Transform* body = player->transform();
    if (playerStartPos) {
      body->SetPosition(playerStartPos->position());
      body->SetRotation(playerStartPos->rotation());
      if (auto* rb = player->GetComponent<engine::Rigidbody>()) {
        rb->SetPosition(playerStartPos->position());
        rb->SetRotation(playerStartPos->rotation());
        rb->SetVelocity(engine::Vector3(0));
      }
    }
    if (auto* input = player->GetComponent<engine::AnimalInput>()) {
      input->SetEnabled(false);
      StartCoroutine(EnablePlayerInputAfter(input, kStartDelay));
    }
  }
  // The list must be complete before the contestants are initialized below, because each of them
  // copies it there.
  if (points.empty()) points = gameObject()->GetComponentsInChildren<RacePoint>();
  for (RacePoint* point : points) point->gameObject()->SetActive(false);
  if (!points.empty()) points[0]->gameObject()->SetActive(true);
  currentPlayerPointIndex = 0;
  // Pairs contestants with positions up to the shorter list: 3 contestants and 2 positions start
  // only the first 2.
  for (size_t i = 0; i < contestants.size() && i < contestantPos.size(); ++i)
    if (RaceContestant* contestant = contestants[i].Get()) contestant->Initialize(this, contestantPos[i]);
  for (RacePoint* point : points) point->Initialize(this);
  StartAnimationCountdown(countdownText);
}

engine::Routine RaceQuest::EnablePlayerInputAfter(engine::AnimalInput* input, float) {
  // A Ref is kept across the wait, so an input that is gone by then is skipped.
  engine::Ref<engine::AnimalInput> handle(input);
  co_await engine::WaitSeconds(kStartDelay);
  if (auto* live = handle.Get()) live->SetEnabled(true);
}

void RaceQuest::PlayerEnter(RacePoint*) {
  // After the last checkpoint the index equals the list size, so a further call cannot report the
  // win again. With 3 points, the third entry moves it from 2 to 3 and finishes the level.
  if (currentPlayerPointIndex >= static_cast<int>(points.size())) return;
  points[static_cast<size_t>(currentPlayerPointIndex)]->gameObject()->SetActive(false);
  ++currentPlayerPointIndex;
  if (currentPlayerPointIndex < static_cast<int>(points.size()))
    points[static_cast<size_t>(currentPlayerPointIndex)]->gameObject()->SetActive(true);
  else if (auto* hub = Hub())
    hub->LevelFinished();
}

void RaceQuest::ContestantArrived(RaceContestant*) {
  if (auto* hub = Hub()) hub->LoseQuest();
}

void RaceQuest::StartAnimationCountdown(engine::Text* text) {
  if (!text) return;
  text->gameObject()->SetActive(true);
  PlaySound("countdown");
  CountdownStep(text, 0);
}

// "3" at once, then "2", "1" and the start word, each growing in over 0.8 s after a 0.2 s pause.
void RaceQuest::CountdownStep(engine::Text* text, int step) {
  static const char* kDigits[] = {"3", "2", "1"};
  if (step > 3) {
    text->gameObject()->SetActive(false);
    return;
  }
  // "3" ends at 0.8 s, "2" at 1.8 s and "1" at 2.8 s; the start word is set then, at zero scale,
  // and begins to grow at 3.0 s, just as kStartDelay runs out. Step 4 hides the text at 3.8 s.
  text->SetText(step < 3 ? std::string(kDigits[step]) : Text("startRace"));
  text->transform()->SetLocalScale(engine::Vector3(0));
  engine::Tweens::Scale(text->transform(), 1.f, 0.8f).SetDelay(step == 0 ? 0.f : 0.2f).OnComplete([this, text, step] {
    CountdownStep(text, step + 1);
  });
}

}  // namespace Quorvane::Data::Levels
