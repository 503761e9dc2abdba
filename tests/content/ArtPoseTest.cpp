/*
 * Runs animal models through simulated frames and reads the resulting bone angles and positions to
 * check the gait, attack, hit, jump, swim, eating and death poses. Input reaches the pose animator
 * either directly, through its setters and triggers, or from an engine Animator whose states and
 * parameters it reads. A test usually sets its input, steps the engine long enough for the pose to
 * blend in, and then reads the bones. Angles are folded around zero so that a small tilt backward
 * compares as a small negative number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/AnimalModel.h"
#include "content/art/AnimalPoseAnimator.h"
#include "content/art/AnimatorPoseSource.h"
#include "engine/anim/Animator.h"
#include "engine/animal/Animal.h"
#include "engine/animal/AnimalAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace Quorvane::Art;

namespace {

// An animal model with the pose animator, and quick reads of its bones.
struct PosedAnimal {
  // Members are initialised in the order they are declared: the engine has to exist before the
  // model is built, and the model before the component is added to it.
  engine::Engine engine;
  engine::GameObject* model = BuildAnimalModel(PlayerLook(0), nullptr);
  AnimalPoseAnimator* pose = model->AddComponent<AnimalPoseAnimator>();

  engine::Transform* Bone(std::string_view name) const { return FindChainBone(model->transform(), name); }
  // Returns null when no transform below the model has the name. Pitch and Roll need a real
  // transform, so callers must pass a name the model has.
  engine::Transform* Limb(std::string_view name) const {
    for (auto* t : model->GetComponentsInChildren<engine::Transform>())
      if (t->name() == name) return t;
    return nullptr;
  }
  float Pitch(engine::Transform* t) const {
    float x = t->localEulerAngles().x;
    // Folds the upper half of the circle to negative angles: 350 becomes -10, while 30 stays 30.
    return x > 180 ? x - 360 : x;
  }
  float Roll(engine::Transform* t) const {
    float z = t->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

}  // namespace

TEST(ArtPoseTest, standing_still_only_breathes_and_walking_swings_the_legs_by_speed) {
  PosedAnimal a;
  a.engine.StepSeconds(1);
  // The rest height is taken while the animal still stands, so the walking body can be compared
  // with it at the end.
  float restCG = a.Bone("CG")->localPosition().y;
  EXPECT_NEAR(a.Pitch(a.Limb("ThighL")), 0.f, 0.5f);

  a.pose->SetSpeed(1.6f);
  // lo and hi start far outside the range of angles, so the first frame replaces both.
  float lo = 1e9f, hi = -1e9f, phase0 = a.pose->gaitPhase();
  for (int i = 0; i < 120; ++i) {
    a.engine.Step();
    float p = a.Pitch(a.Limb("ThighL"));
    lo = std::min(lo, p), hi = std::max(hi, p);
  }
  EXPECT_GT(hi - lo, 30.f) << "the leg swings back and forth";
  EXPECT_NE(a.pose->gaitPhase(), phase0);
  // Left and right are half a cycle apart.
  EXPECT_NEAR(a.Pitch(a.Limb("ThighL")), -a.Pitch(a.Limb("ThighR")), 3.f);
  EXPECT_LE(a.Bone("CG")->localPosition().y, restCG + 1e-4f) << "the body bobs down from standing";
}

TEST(ArtPoseTest, attack_opens_the_jaw_for_the_lunge_and_closes_it_after) {
  PosedAnimal a;
  a.engine.StepSeconds(0.5f);
  a.pose->FireAttack();
  float widest = 0;
  // Each step is counted as a sixtieth of a second, so the loop spans the whole attack. The widest
  // angle is kept because the jaw opens and closes again, and a reading at the end would miss it.
  for (float t = 0; t < AnimalPoseAnimator::kAttackTime; t += 1.f / 60) {
    a.engine.Step();
    widest = std::max(widest, a.Pitch(a.Bone("Jaw")));
  }
  EXPECT_GT(widest, 25.f);
  a.engine.StepSeconds(0.3f);
  EXPECT_LT(a.Pitch(a.Bone("Jaw")), 2.f);
}

TEST(ArtPoseTest, eating_swimming_and_death_pose_the_body) {
  PosedAnimal a;
  // The height is read before the first step. If the wolf's mesh had no bind poses this would be
  // 0, and the swim check below would then ask for a height under zero.
  float restCG = BuildAnimalMesh(Species::Wolf)->bindposes().empty() ? 0 : a.Bone("CG")->localPosition().y;
  a.pose->SetEating(true);
  a.engine.StepSeconds(1.5f);
  EXPECT_GT(a.Pitch(a.Bone("Neck")), 45.f) << "head down to the food";
  // Each state is switched off before the next is set, so that swimming is not read with the head
  // still held down to eat, nor death while still afloat.
  a.pose->SetEating(false);
  a.pose->SetSwimming(true);
  a.engine.StepSeconds(1.5f);
  EXPECT_LT(a.Bone("CG")->localPosition().y, restCG * 0.9f) << "lower in the water, its back at the surface";
  a.pose->SetSwimming(false);
  a.pose->SetDead(true);
  a.engine.StepSeconds(1.5f);
  // The absolute value accepts a fall to either side.
  EXPECT_NEAR(std::fabs(a.Roll(a.Bone("CG"))), 88.f, 2.f) << "lying on its side";
  // The expected height comes from the wolf's shape, so this holds only while PlayerLook(0) gives
  // an animal of the wolf's proportions.
  EXPECT_NEAR(a.Bone("CG")->localPosition().y, ShapeOf(Species::Wolf).bodySide, 0.02f);
}

TEST(ArtPoseTest, the_pose_follows_the_animators_states_and_runs_on_real_time_with_it) {
  PosedAnimal a;
  auto* animator = a.model->AddComponent<engine::Animator>();
  engine::AnimatorController c;
  c.AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
  c.AddParameter("Death", engine::AnimatorControllerParameterType::Trigger);
  c.AddState("Locomotion");
  c.AddState("Die", 1, "Death", false);
  // The transition leaves from any state, so the trigger reaches Die whatever is playing.
  c.AddAnyStateTransition("Die").When("Death");
  animator->SetController(c);
  // PosedAnimal added the pose animator before this Animator existed, so the pose is bound again
  // now that there is one, and only then given the source that reads from it.
  a.pose->Rebind();
  a.pose->SetSource(MakeAnimatorPoseSource(animator));

  // Neither SetSpeed nor SetDead is called on the pose here: the speed and the dead flag checked
  // below have to arrive from the animator through the source.
  animator->SetFloat("Speed", 5.f);
  a.engine.StepSeconds(0.5f);
  EXPECT_GT(a.pose->parameters().speed, 4.9f);
  animator->SetTrigger("Death");
  a.engine.StepSeconds(1.5f);
  EXPECT_TRUE(a.pose->parameters().dead);
  EXPECT_GT(a.pose->deathBlend(), 0.99f);
}

TEST(ArtPoseTest, a_preview_on_an_unscaled_animator_moves_while_the_game_is_paused) {
  engine::Engine engine;
  engine::GameObject* model = BuildAnimalModel(PlayerLook(0), nullptr);
  auto* preview = model->AddComponent<engine::Animator>();
  preview->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  auto* pose = model->AddComponent<AnimalPoseAnimator>();  // finds the animator when it wakes
  pose->SetSpeed(2);
  // With the time scale at 0 game time does not advance, so a change of phase over the next ten
  // frames has to come from unscaled time.
  engine::Time::SetTimeScale(0);
  float before = pose->gaitPhase();
  engine.StepFrames(10);
  EXPECT_NE(pose->gaitPhase(), before);
  // The pose's own flag and the animator's mode are both put back to game time, so that neither
  // gives the gait a reason to move.
  pose->useUnscaledTime = false;
  preview->SetUpdateMode(engine::AnimatorUpdateMode::Normal);
  before = pose->gaitPhase();
  engine.StepFrames(10);
  EXPECT_EQ(pose->gaitPhase(), before) << "game time stands still";
  // The time scale is set by a static call and not on this engine, so it is put back to 1 rather
  // than left at 0 for the next test.
  engine::Time::SetTimeScale(1);
}

TEST(ArtPoseTest, the_animal_controllers_own_animator_drives_attack_swim_and_death) {
  engine::Engine engine;
  engine::GameObject* holder = engine::GameObject::Create("Template", false);
  auto* animal = holder->AddComponent<engine::Animal>();  // asleep: only its settings are read
  engine::GameObject* model = BuildAnimalModel(PlayerLook(0), nullptr);
  auto* animator = model->AddComponent<engine::Animator>();
  auto* pose = model->AddComponent<AnimalPoseAnimator>();
  // The controller is built from the settings of the sleeping animal but runs on the model's
  // animator, so the test can set its parameters by hand without a live animal changing them.
  animator->SetController(engine::AnimalAnimator::DefaultController(*animal));
  auto jaw = [&] {
    float x = FindChainBone(model->transform(), "Jaw")->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  engine.StepSeconds(0.3f);
  animator->SetFloat("Turn", 270);
  // The state and the attack number are both set before the first step, so the controller sees
  // them together in one frame.
  animator->SetInteger("State", static_cast<int>(engine::AnimalState::Attack));
  animator->SetInteger("Attack", 1);
  float widest = 0;
  // The comma keeps the order within a frame: step first, then read the jaw the step has posed.
  for (int i = 0; i < 30; ++i) engine.Step(), widest = std::max(widest, jaw());
  EXPECT_GT(widest, 25.f);
  EXPECT_FLOAT_EQ(pose->parameters().turn, 1.f) << "degrees per second, kept to a full turn";

  animator->SetInteger("Attack", 0);
  animator->SetInteger("State", static_cast<int>(engine::AnimalState::Swim));
  animator->SetBool("Swim", true);
  engine.StepSeconds(0.2f);
  EXPECT_TRUE(pose->parameters().swimming);
  // The Swim flag is still true here, so this also checks that death is reported while the swim
  // input has not been cleared.
  animator->SetInteger("State", static_cast<int>(engine::AnimalState::Death));
  engine.StepSeconds(1.5f);
  EXPECT_TRUE(pose->parameters().dead);
  EXPECT_FALSE(pose->parameters().inAir);
}

TEST(ArtPoseTest, a_hit_flinches_a_jump_tucks_the_legs_and_both_settle) {
  PosedAnimal a;
  a.engine.StepSeconds(0.5f);
  a.pose->FireHit();
  float flinch = 0;
  for (float t = 0; t < AnimalPoseAnimator::kHitTime; t += 1.f / 60) {
    a.engine.Step();
    // A flinch to either side counts, and the largest roll is kept because the spine settles back
    // soon after.
    flinch = std::max(flinch, std::fabs(a.Roll(a.Bone("Spine1"))));
  }
  EXPECT_GT(flinch, 5.f);
  a.engine.StepSeconds(0.2f);
  EXPECT_LT(std::fabs(a.Roll(a.Bone("Spine1"))), 0.5f);

  a.pose->SetInAir(true);
  a.engine.StepSeconds(0.5f);
  // A negative pitch swings a leg forward and a positive one swings it back, which is why the two
  // limits have opposite signs.
  EXPECT_LT(a.Pitch(a.Limb("ArmL")), -30.f) << "fore legs reach forward";
  EXPECT_GT(a.Pitch(a.Limb("ThighL")), 25.f) << "hind legs stretch back";
  a.pose->SetInAir(false);
  a.engine.StepSeconds(0.5f);
  EXPECT_NEAR(a.Pitch(a.Limb("ArmL")), 0.f, 1.f);
}

TEST(ArtPoseTest, a_pooled_animal_comes_back_standing) {
  PosedAnimal a;
  a.pose->SetDead(true);
  a.engine.StepSeconds(2);
  ASSERT_GT(std::fabs(a.Roll(a.Bone("CG"))), 80.f);
  // Switching the model off and on stands for its return to a pool and its next use. That alone
  // must reset the pose, since no step runs before the checks below.
  a.model->SetActive(false);
  a.model->SetActive(true);
  EXPECT_FALSE(a.pose->parameters().dead);
  EXPECT_NEAR(a.Roll(a.Bone("CG")), 0.f, 0.5f);
}

// A bite aimed at a point beside or below the animal ends with the head nearer that point than it started.
TEST(ArtPoseTest, an_aimed_bite_brings_the_head_toward_its_target) {
  struct Case {
    const char* where;
    engine::Vector3 target;
  };
  for (const Case& c :
       {Case{"right", {1.3f, 0.6f, 1.1f}}, Case{"left", {-1.3f, 0.6f, 1.1f}}, Case{"ahead, low", {0.f, 0.2f, 1.6f}}}) {
    // A fresh animal for each target, so that a turn left over from the last bite cannot move the
    // head's starting point.
    PosedAnimal a;
    a.engine.StepSeconds(0.5f);
    engine::Transform* head = a.Bone("Head");
    const float start = glm::length(head->position() - c.target);
    // The parameters are copied, changed and set back as a whole, so the values not named here
    // stay as they were.
    PoseParameters p = a.pose->parameters();
    p.hasAimPoint = true, p.aimPoint = c.target, p.attackTrigger = true;
    a.pose->SetParameters(p);
    // Starting from the first distance means a head that only moves away leaves nearest unchanged,
    // and the check below fails.
    float nearest = start;
    for (float t = 0; t < AnimalPoseAnimator::kAttackTime; t += 1.f / 60) {
      a.engine.Step();
      nearest = std::min(nearest, glm::length(head->position() - c.target));
    }
    EXPECT_LT(nearest, start - 0.15f) << c.where;
  }
}

// Which feet move together tells the gaits apart: a trot's diagonal pairs, a hare's hind feet at a bound,
// and at a walk each foot on its own beat.
TEST(ArtPoseTest, the_gaits_time_the_feet_as_the_animal_would) {
  struct Case {
    const char* gait;
    Species species;
    float speed;
    const char *legA, *legB;
    bool together;
  };
  for (const Case& c : {Case{"walk", Species::Wolf, 1.6f, "ThighL", "ArmR", false},
                        Case{"trot", Species::Wolf, 3.2f, "ThighL", "ArmR", true},
                        Case{"trot", Species::Wolf, 3.2f, "ThighL", "ThighR", false},
                        Case{"bound", Species::Hare, 3.2f, "ThighL", "ThighR", true},
                        Case{"gallop", Species::Wolf, 6.f, "ThighL", "ArmL", false}}) {
    engine::Engine engine;
    engine::GameObject* model = BuildAnimalModel({c.species}, nullptr);
    auto* pose = model->AddComponent<AnimalPoseAnimator>();
    // Three seconds at the given speed let the gait settle before the 90 measured frames.
    pose->SetSpeed(c.speed);
    engine.StepSeconds(3);
    auto pitch = [&](const char* name) {
      for (auto* t : model->GetComponentsInChildren<engine::Transform>())
        if (t->name() == name) {
          float x = t->localEulerAngles().x;
          return x > 180 ? x - 360 : x;
        }
      // A name the model lacks reads as a still leg at 0.
      return 0.f;
    };
    // apart is the largest difference between the two legs in one frame, and swing the largest
    // angle of the first leg. Comparing them as a ratio lets one pair of limits serve every gait:
    // with a swing of 30 degrees, legs that move together must stay under 13.5 degrees apart, and
    // legs on their own beat must part by more than 27.
    float apart = 0, swing = 0;
    for (int i = 0; i < 90; ++i) {
      engine.Step();
      apart = std::max(apart, std::fabs(pitch(c.legA) - pitch(c.legB)));
      swing = std::max(swing, std::fabs(pitch(c.legA)));
    }
    if (c.together)
      EXPECT_LT(apart, swing * 0.45f) << c.gait << ": " << c.legA << " and " << c.legB << " swing as one";
    else
      EXPECT_GT(apart, swing * 0.9f) << c.gait << ": " << c.legA << " and " << c.legB << " keep their own beat";
  }
}

// Out of view an animal reads its animator and advances its gait only now and then, by the time held back;
// the moment it comes into view it is where one watched all along would be.
TEST(ArtPoseTest, an_animal_out_of_view_catches_up_as_it_comes_into_view) {
  engine::Engine engine;
  engine::Screen::SetSize(1280, 720);
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->transform()->SetPosition({0, 1, -6});
  eye->AddComponent<engine::Camera>();
  auto animal = [](engine::Vector3 at) {
    engine::GameObject* model = BuildAnimalModel(PlayerLook(0), nullptr);
    model->transform()->SetPosition(at);
    auto* pose = model->AddComponent<AnimalPoseAnimator>();
    pose->SetSpeed(1.6f);
    return pose;
  };
  // Both animals have the same look and speed and are made before the first step, so their phases
  // run together unless being out of view holds one back.
  AnimalPoseAnimator* watched = animal({-1, 0, 0});
  AnimalPoseAnimator* hidden = animal({1, 0, -30});  // behind the camera
  auto* hiddenRenderer = hidden->GetComponent<engine::SkinnedMeshRenderer>();
  engine.StepSeconds(2);
  // Different waits bring the animal into view at different points between its held-back updates,
  // so the test does not depend on landing on a frame where it would have updated anyway.
  for (int frames : {0, 1, 2, 3}) {
    engine.StepFrames(frames);
    ASSERT_FALSE(hiddenRenderer->isVisible());
    hidden->transform()->SetPosition({1, 0, 0});
    // One step after the move lets the engine find the animal in view and the pose catch up.
    engine.Step();
    ASSERT_TRUE(hiddenRenderer->isVisible());
    const float apart = std::fabs(watched->gaitPhase() - hidden->gaitPhase());
    // The phase wraps from 1 to 0, so the shorter way round is compared: 0.99 and 0.01 differ by
    // 0.98 directly but by only 0.02 across the wrap.
    EXPECT_LT(std::min(apart, 1 - apart), 0.03f) << frames << " frames after a turn";
    // A second behind the camera again hides the animal for the next round.
    hidden->transform()->SetPosition({1, 0, -30});
    engine.StepSeconds(1);
  }
}
