#include "content/art/AnimalPoseAnimator.h"

#include <cmath>
#include <numbers>

#include "content/art/AnimatorPoseSource.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Quorvane::Art {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

// Moves a blend weight toward its target at `rate` per second.
float Approach(float current, float target, float rate, float dt) {
  return math::MoveTowards(current, target, rate * dt);
}

float Wave(float phase) { return std::sin(kTwoPi * phase); }

}  // namespace

// Euler offsets in degrees from the bind pose (pitch x: positive tips forward ends down; yaw y; roll z) per
// bone, plus a lift of the whole body.
struct AnimalPoseAnimator::Pose {
  std::array<Vector3, BoneCount> euler{};
  Vector3 bodyOffset{0};

  void Add(Bone b, float pitch, float yaw = 0, float roll = 0) {
    euler[static_cast<size_t>(b)] += Vector3(pitch, yaw, roll);
  }
};

void AnimalPoseAnimator::Awake() {
  static int nextTurn = 0;
  hiddenFrames_ = nextTurn++ % kHiddenStride;
  Rebind();
  FindAnimator();
}

void AnimalPoseAnimator::Start() { FindAnimator(); }

void AnimalPoseAnimator::OnEnable() {
  params_ = {};
  moveBlend_ = trotBlend_ = gallopBlend_ = sprintBlend_ = swimBlend_ = airBlend_ = eatBlend_ = deadBlend_ = 0;
  attackTimer_ = hitTimer_ = jumpTimer_ = 0;
  shownSpeed_ = 0;
  heldBack_ = 0;
  Advance(0);
}

void AnimalPoseAnimator::FindAnimator() {
  if (source_) return;
  animator_ = GetComponentInParent<engine::Animator>();
  if (animator_) source_ = MakeAnimatorPoseSource(animator_.Get());
}

void AnimalPoseAnimator::Rebind() {
  bones_.fill(nullptr);
  auto* renderer = GetComponent<engine::SkinnedMeshRenderer>();
  renderer_ = renderer;
  // Bone names are the same for every species.
  const auto skeleton = AnimalSkeleton(ShapeOf(Species::Wolf));
  for (int b = 0; b < BoneCount; ++b) {
    engine::Transform* t = renderer ? renderer->FindBone(skeleton[static_cast<size_t>(b)].name) : nullptr;
    bones_[static_cast<size_t>(b)] = t;
    if (t) bindPositions_[static_cast<size_t>(b)] = t->localPosition();
  }
  if (bones_[BoneCG]) legLength_ = std::max(0.05f, bindPositions_[BoneCG].y);
  // The hips sit at 0.55 of the body's half-width from the middle (see AnimalSkeleton).
  if (bones_[BoneThighL]) lieHeight_ = std::min(legLength_, std::fabs(bindPositions_[BoneThighL].x) / 0.55f);
  // The chain's bones are unrotated at bind time, so the head's place is the sum of the offsets down to it.
  headRest_ = Vector3(0);
  for (Bone b : {BoneCG, BonePelvis, BoneSpine, BoneSpine1, BoneSpine2, BoneNeck, BoneHead})
    if (bones_[b]) headRest_ += bindPositions_[b];
  // How steeply the neck must point down when eating for the muzzle to reach the ground from the lowered
  // shoulders (the muzzle's length read from the jaw and tongue bones, which run along it).
  const Vector3 neck = bindPositions_[BoneHead];
  const float neckLength = std::max(0.01f, glm::length(neck));
  const float muzzle = 1.4f * (glm::length(bindPositions_[BoneJaw]) + glm::length(bindPositions_[BoneTongue]));
  const float shoulders = headRest_.y - neck.y - legLength_ * 0.1f - 0.03f;
  const float reach = (shoulders - muzzle * std::sin(75.f * kDegrees)) / neckLength;
  eatNeckDown_ = std::clamp(std::asin(std::clamp(reach, -1.f, 1.f)) / kDegrees, 30.f, 85.f);
  neckRestPitch_ = std::atan2(neck.y, std::max(1e-3f, neck.z)) / kDegrees;
  Species species;
  if (renderer && renderer->sharedMesh() && SpeciesFromName(renderer->sharedMesh()->name(), species))
    bounds = species == Species::Hare;
}

void AnimalPoseAnimator::LateUpdate() {
  bool unscaled = useUnscaledTime || (animator_ && animator_->updateMode() == engine::AnimatorUpdateMode::UnscaledTime);
  float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (!Shown() && (hiddenFrames_ = (hiddenFrames_ + 1) % kHiddenStride) != 0) {
    heldBack_ += dt;
    return;
  }
  CatchUp(dt);
}

void AnimalPoseAnimator::CatchUp(float dt) {
  if (source_) source_(params_);
  Advance(heldBack_ + dt);
  heldBack_ = 0;
}

void AnimalPoseAnimator::Advance(float dt) {
  PoseParameters& p = params_;
  if (p.attackTrigger) attackTimer_ = kAttackTime, attackVariant_ = p.attackVariant;
  if (p.hitTrigger) hitTimer_ = kHitTime;
  if (p.jumpTrigger) jumpTimer_ = 0.3f;
  p.attackTrigger = p.hitTrigger = p.jumpTrigger = false;
  attackTimer_ = std::max(0.f, attackTimer_ - dt);
  hitTimer_ = std::max(0.f, hitTimer_ - dt);
  jumpTimer_ = std::max(0.f, jumpTimer_ - dt);
  time_ += dt;

  float speed = p.dead ? 0.f : p.speed;
  shownSpeed_ = math::MoveTowards(shownSpeed_, speed, 12.f * dt);
  float stride = strideLength > 0 ? strideLength : legLength_ * 2.2f;
  float absSpeed = std::fabs(shownSpeed_);
  // Cycles per second follow the speed; a trot, a gallop and a sprint take ever longer strides.
  float cyclesPerSecond =
      absSpeed / (stride * (1.f + trotBlend_ * 0.25f + gallopBlend_ * 0.45f + sprintBlend_ * 0.35f));
  if (p.swimming) cyclesPerSecond = std::max(cyclesPerSecond, 0.8f);
  phase_ = std::fmod(phase_ + cyclesPerSecond * dt * (shownSpeed_ < 0 ? -1.f : 1.f) + 1.f, 1.f);

  moveBlend_ = Approach(moveBlend_, math::Clamp01(absSpeed / 0.6f), 4.f, dt);
  trotBlend_ = Approach(trotBlend_, absSpeed > trotSpeed ? 1.f : 0.f, 3.f, dt);
  gallopBlend_ = Approach(gallopBlend_, absSpeed > gallopSpeed ? 1.f : 0.f, 3.f, dt);
  sprintBlend_ = Approach(sprintBlend_, absSpeed > sprintSpeed ? 1.f : 0.f, 3.f, dt);
  swimBlend_ = Approach(swimBlend_, p.swimming && !p.dead ? 1.f : 0.f, 3.f, dt);
  airBlend_ = Approach(airBlend_, (p.inAir || jumpTimer_ > 0) && !p.swimming && !p.dead ? 1.f : 0.f, 6.f, dt);
  eatBlend_ = Approach(eatBlend_, p.eating && !p.dead ? 1.f : 0.f, 3.f, dt);
  deadBlend_ = Approach(deadBlend_, p.dead ? 1.f : 0.f, 1.6f, dt);

  if (Shown()) PoseBones();
}

// An animal out of every camera's view keeps its timers, blends and gait going but leaves its bones as they
// are; it is posed again the moment it comes into view, before that frame is drawn. Without a camera (tools,
// tests) every animal is posed.
bool AnimalPoseAnimator::Shown() const {
  const engine::RenderSystem* rendering = engine::RenderSystem::Find();
  return !renderer_ || renderer_->isVisible() || !rendering || rendering->cameras().empty();
}

// Coming into view, it first catches up with the time held back (posing its bones as it does).
void AnimalPoseAnimator::OnBecameVisible() {
  if (heldBack_ > 0)
    CatchUp(0);
  else
    PoseBones();
}

void AnimalPoseAnimator::PoseBones() {
  const PoseParameters& p = params_;
  Pose pose;
  float alive = 1.f - deadBlend_;
  // Breathing, always underneath.
  float breath = std::sin(time_ * 1.7f) * alive;
  pose.Add(BoneSpine1, breath * 1.2f);
  pose.Add(BoneNeck, -breath * 1.5f);
  pose.Add(BoneTail, 0, std::sin(time_ * 1.1f) * 6.f * alive);

  // Legs. Each gait is a timing of the four feet within the cycle (hind left, fore left, hind right, fore
  // right): a four-beat walk, a trot on diagonal pairs, a rotary gallop; a hare bounds with its hind feet
  // together. The gaits blend as the speed crosses from one to the next.
  float ground = moveBlend_ * (1.f - swimBlend_) * (1.f - airBlend_) * alive;
  float trot = trotBlend_ * (1.f - gallopBlend_), gallop = gallopBlend_, walk = 1.f - trot - gallop;
  float sprint = sprintBlend_ * gallopBlend_;
  if (bounds) gallop += trot, trot = 0;  // a hare hops from its walk
  using Timing = std::array<float, 4>;
  static constexpr Timing kWalk{0.f, 0.25f, 0.5f, 0.75f}, kTrot{0.f, 0.5f, 0.5f, 0.f}, kGallop{0.f, 0.5f, 0.1f, 0.6f},
      kBound{0.f, 0.55f, 0.04f, 0.6f};
  const Timing& leap = bounds ? kBound : kGallop;
  // Wide enough to read from behind the animal: a gallop reaches far forward and back, a sprint farther.
  float swing = 24.f * walk + 32.f * trot + 48.f * gallop + 14.f * sprint;
  float kneeLift = 30.f * walk + 50.f * trot + 52.f * gallop + 10.f * sprint;
  auto leg = [&](Bone upper, Bone lower, int foot, bool hind) {
    float offset = kWalk[foot] * walk + kTrot[foot] * trot + leap[foot] * gallop;
    float ph = phase_ + offset;
    float s = Wave(ph);
    float lift = std::max(0.f, std::cos(kTwoPi * ph));  // knee bends while the foot swings forward
    pose.Add(upper, -s * swing * ground);
    pose.Add(lower, (hind ? 1.f : -1.f) * lift * kneeLift * ground);
    // Paddling: quick strokes, the fore legs reaching out in front.
    float paddle = Wave(phase_ * 2.f + kWalk[foot]);
    pose.Add(upper, (-paddle * 34.f + (hind ? 10.f : -20.f)) * swimBlend_);
    pose.Add(lower, (hind ? 1.f : -1.f) * std::max(0.f, paddle) * 45.f * swimBlend_);
    // In the air the fore legs reach forward and the hind legs stretch back.
    pose.Add(upper, (hind ? 35.f : -40.f) * airBlend_);
    pose.Add(lower, (hind ? -20.f : 30.f) * airBlend_);
    // Dead: legs stiff and a little apart.
    pose.Add(upper, (hind ? 15.f : -15.f) * deadBlend_);
  };
  leg(BoneThighL, BoneShinL, 0, true);
  leg(BoneArmL, BoneForearmL, 1, false);
  leg(BoneThighR, BoneShinR, 2, true);
  leg(BoneArmR, BoneForearmR, 3, false);

  // The body bobs twice a cycle at a walk and a trot (a trot springs higher) and heaves once a cycle in a
  // gallop, its spine bending and stretching; the head nods with the stride and the tail follows.
  float twice = std::fabs(Wave(phase_)), once = 0.5f + 0.5f * Wave(phase_ + 0.25f);
  pose.bodyOffset.y -= legLength_ * (0.035f * twice * walk + 0.07f * twice * trot + 0.11f * once * gallop) * ground;
  float flex = (10.f * gallop + 8.f * sprint) * ground;
  pose.Add(BoneSpine, Wave(phase_) * flex);
  pose.Add(BoneSpine2, -Wave(phase_) * flex);
  pose.Add(BoneHead, Wave(phase_ * 2.f) * (4.f * walk + 2.f * trot) * ground);
  pose.Add(BoneNeck, (Wave(phase_ + 0.25f) * 7.f * gallop - 10.f * sprint) * ground);
  pose.Add(BoneHead, 8.f * sprint * ground);  // stretched out, nose forward
  pose.Add(BoneTail, Wave(phase_ * 2.f) * 8.f * ground, Wave(phase_) * 10.f * (walk + trot) * ground);
  pose.Add(BoneTail, (-10.f * gallop - 12.f * sprint) * ground);
  pose.Add(BoneEarL, -25.f * sprint * ground), pose.Add(BoneEarR, -25.f * sprint * ground);
  pose.Add(BoneSpine1, 0, p.turn * 8.f * alive);
  pose.Add(BoneNeck, 0, p.turn * 10.f * alive);

  // Swimming: the body a little lower (the animal floats with its back at the surface), head held up.
  pose.bodyOffset.y -= legLength_ * 0.15f * swimBlend_;
  pose.Add(BoneNeck, -25.f * swimBlend_);
  pose.Add(BoneHead, 10.f * swimBlend_);
  pose.Add(BoneTail, 0, Wave(phase_ * 2.f) * 15.f * swimBlend_);

  // Air: the back arches and the tail streams.
  pose.Add(BoneSpine1, -6.f * airBlend_);
  pose.Add(BoneTail, -15.f * airBlend_);

  // Eating: the shoulders dip and the neck reaches down as steeply as this animal's legs ask, the head
  // turned muzzle-down to the ground, chewing.
  float chew = std::max(0.f, std::sin(time_ * 9.f));
  constexpr float kShoulderDip = 14.f, kMuzzleDown = 75.f;
  const float neckDown = eatNeckDown_ + neckRestPitch_ - kShoulderDip;
  pose.Add(BoneSpine2, kShoulderDip * eatBlend_);
  pose.Add(BoneArmL, -kShoulderDip * eatBlend_), pose.Add(BoneArmR, -kShoulderDip * eatBlend_);  // legs upright
  pose.Add(BoneNeck, neckDown * eatBlend_);
  // The skull is built tipped 12 degrees below the neck's line.
  pose.Add(BoneHead, (kMuzzleDown - 12.f - kShoulderDip - neckDown + chew * 4.f) * eatBlend_);
  pose.Add(BoneJaw, chew * 18.f * eatBlend_);
  pose.Add(BoneTail, 0, std::sin(time_ * 3.f) * 12.f * eatBlend_);
  pose.bodyOffset.y -= legLength_ * 0.1f * eatBlend_;

  // Attack: gather, lunge with the jaw wide, snap shut. With an aim point the head turns to it and the body
  // lunges toward it; without one the variants bite to one side or upward.
  if (attackTimer_ > 0 && alive > 0) {
    float t = 1.f - attackTimer_ / kAttackTime;  // 0..1
    float lunge = std::sin(std::numbers::pi_v<float> * math::Clamp01((t - 0.15f) / 0.7f));
    float gather = t < 0.2f ? std::sin(std::numbers::pi_v<float> * t / 0.2f) : 0.f;
    float open = t < 0.55f ? math::Clamp01(t / 0.4f) : math::Clamp01((0.7f - t) / 0.15f);
    float aim = math::Clamp01(t / 0.25f) * math::Clamp01((1.f - t) / 0.2f);  // turned to the target early
    float yaw = attackVariant_ % 2 == 1 ? (attackVariant_ == 1 ? -1.f : 1.f) * 20.f * lunge : 0.f;
    float up = attackVariant_ == 2 ? -15.f : 0.f;
    Vector3 toward(0, 0, 1);  // the lunge's direction in the model's space
    if (p.hasAimPoint) {
      Vector3 local = transform()->InverseTransformPoint(p.aimPoint) - headRest_;
      float planar = std::hypot(local.x, local.z);
      if (planar > 1e-3f) {
        float bearing = std::atan2(local.x, local.z) / kDegrees;
        yaw = std::clamp(bearing, -75.f, 75.f) * aim;
        // Positive pitch lowers the head: down to a target below, up to one above.
        up = std::clamp(std::atan2(-local.y, planar) / kDegrees, -30.f, 40.f) * aim;
        float r = yaw * kDegrees;
        toward = Vector3(std::sin(r), 0, std::cos(r));
      }
    }
    // The turn is shared down the chain so the neck bends in a curve rather than at one joint.
    pose.Add(BoneSpine1, 0, yaw * 0.2f * alive);
    pose.Add(BoneSpine2, 0, yaw * 0.25f * alive);
    pose.Add(BoneNeck, (-10.f * gather + 20.f * lunge + up * 0.6f) * alive, yaw * 0.35f * alive);
    pose.Add(BoneHead, (-12.f * lunge + up * 0.4f) * alive, yaw * 0.2f * alive);
    pose.Add(BoneJaw, 35.f * open * alive);
    pose.Add(BoneSpine2, 8.f * lunge * alive);
    pose.Add(BoneThighL, 10.f * gather), pose.Add(BoneThighR, 10.f * gather);
    pose.Add(BoneArmL, -18.f * lunge * alive), pose.Add(BoneArmR, -18.f * lunge * alive);
    pose.bodyOffset += toward * (legLength_ * 0.3f * lunge * alive);
    pose.bodyOffset.y -= legLength_ * 0.05f * gather * alive;
  }

  // Hit: a flinch away, the body ducking sideways and the head thrown up.
  if (hitTimer_ > 0 && alive > 0) {
    float k = std::sin(std::numbers::pi_v<float> * (1.f - hitTimer_ / kHitTime)) * alive;
    pose.Add(BoneSpine1, -10.f * k, 0, 14.f * k);
    pose.Add(BoneNeck, -26.f * k, -12.f * k);
    pose.Add(BoneHead, -10.f * k);
    pose.Add(BoneJaw, 14.f * k);
    pose.Add(BoneEarL, -30.f * k), pose.Add(BoneEarR, -30.f * k);
    pose.Add(BoneTail, 25.f * k);  // tucked
    pose.bodyOffset.z -= legLength_ * 0.14f * k;
    pose.bodyOffset.y -= legLength_ * 0.08f * k;
  }

  // Death: roll onto the side and sink to the ground, head and tail limp.
  pose.Add(BoneCG, 0, 0, 88.f * deadBlend_);
  pose.bodyOffset.y -= (legLength_ - lieHeight_) * deadBlend_;
  pose.Add(BoneNeck, 10.f * deadBlend_, 0, -10.f * deadBlend_);
  pose.Add(BoneJaw, 12.f * deadBlend_);
  pose.Add(BoneTail, 20.f * deadBlend_);

  Apply(pose);
}

void AnimalPoseAnimator::Apply(const Pose& pose) {
  for (int b = 0; b < BoneCount; ++b) {
    engine::Transform* t = bones_[static_cast<size_t>(b)];
    if (!t) continue;
    t->SetLocalRotation(math::Euler(pose.euler[static_cast<size_t>(b)]));
    if (b == BoneCG) t->SetLocalPosition(bindPositions_[BoneCG] + pose.bodyOffset);
  }
}

}  // namespace Quorvane::Art
