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
  Rebind();
  FindAnimator();
}

void AnimalPoseAnimator::Start() { FindAnimator(); }

void AnimalPoseAnimator::OnEnable() {
  params_ = {};
  moveBlend_ = gallopBlend_ = swimBlend_ = airBlend_ = eatBlend_ = deadBlend_ = 0;
  attackTimer_ = hitTimer_ = jumpTimer_ = 0;
  shownSpeed_ = 0;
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
}

void AnimalPoseAnimator::LateUpdate() {
  bool unscaled = useUnscaledTime || (animator_ && animator_->updateMode() == engine::AnimatorUpdateMode::UnscaledTime);
  float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (source_) source_(params_);
  Advance(dt);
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
  // Cycles per second follow the speed; a gallop takes longer strides.
  float cyclesPerSecond = absSpeed / (stride * (1.f + gallopBlend_ * 0.6f));
  if (p.swimming) cyclesPerSecond = std::max(cyclesPerSecond, 0.8f);
  phase_ = std::fmod(phase_ + cyclesPerSecond * dt * (shownSpeed_ < 0 ? -1.f : 1.f) + 1.f, 1.f);

  moveBlend_ = Approach(moveBlend_, math::Clamp01(absSpeed / 0.6f), 4.f, dt);
  gallopBlend_ = Approach(gallopBlend_, absSpeed > gallopSpeed ? 1.f : 0.f, 3.f, dt);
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

void AnimalPoseAnimator::OnBecameVisible() { PoseBones(); }

void AnimalPoseAnimator::PoseBones() {
  const PoseParameters& p = params_;
  Pose pose;
  float alive = 1.f - deadBlend_;
  // Breathing, always underneath.
  float breath = std::sin(time_ * 1.7f) * alive;
  pose.Add(BoneSpine1, breath * 1.2f);
  pose.Add(BoneNeck, -breath * 1.5f);
  pose.Add(BoneTail, 0, std::sin(time_ * 1.1f) * 6.f * alive);

  // Legs: a four-beat walk (hind left, fore left, hind right, fore right) that turns into a gallop.
  float ground = moveBlend_ * (1.f - swimBlend_) * (1.f - airBlend_) * alive;
  // Wide enough to read from behind the animal: a gallop reaches far forward and back.
  float swing = 28.f + 26.f * gallopBlend_;
  auto leg = [&](Bone upper, Bone lower, float offset, bool hind) {
    float walkOffset = offset, gallopOffset = hind ? (offset < 0.5f ? 0.f : 0.1f) : (offset < 0.5f ? 0.5f : 0.6f);
    float ph = phase_ + walkOffset + (gallopOffset - walkOffset) * gallopBlend_;
    float s = Wave(ph);
    float lift = std::max(0.f, std::cos(kTwoPi * ph));  // knee bends while the foot swings forward
    pose.Add(upper, -s * swing * ground);
    pose.Add(lower, (hind ? 1.f : -1.f) * lift * (38.f + 14.f * gallopBlend_) * ground);
    // Paddling: quick small strokes.
    float paddle = Wave(phase_ * 2.f + offset);
    pose.Add(upper, -paddle * 28.f * swimBlend_);
    pose.Add(lower, (hind ? 1.f : -1.f) * std::max(0.f, paddle) * 35.f * swimBlend_);
    // In the air the fore legs reach forward and the hind legs stretch back.
    pose.Add(upper, (hind ? 35.f : -40.f) * airBlend_);
    pose.Add(lower, (hind ? -20.f : 30.f) * airBlend_);
    // Dead: legs stiff and a little apart.
    pose.Add(upper, (hind ? 15.f : -15.f) * deadBlend_);
  };
  leg(BoneThighL, BoneShinL, 0.f, true);
  leg(BoneArmL, BoneForearmL, 0.25f, false);
  leg(BoneThighR, BoneShinR, 0.5f, true);
  leg(BoneArmR, BoneForearmR, 0.75f, false);

  // The body bobs twice a cycle and the spine rocks in a gallop.
  pose.bodyOffset.y += -std::fabs(Wave(phase_)) * legLength_ * (0.04f + 0.08f * gallopBlend_) * ground;
  pose.Add(BoneSpine, Wave(phase_) * 8.f * gallopBlend_ * ground);
  pose.Add(BoneSpine2, -Wave(phase_) * 8.f * gallopBlend_ * ground);
  pose.Add(BoneHead, Wave(phase_ * 2.f) * (3.f + 4.f * gallopBlend_) * ground);
  pose.Add(BoneNeck, Wave(phase_ * 2.f + 0.25f) * 4.f * gallopBlend_ * ground);
  pose.Add(BoneTail, Wave(phase_ * 2.f) * 8.f * ground, Wave(phase_) * 10.f * ground);
  pose.Add(BoneSpine1, 0, p.turn * 8.f * alive);
  pose.Add(BoneNeck, 0, p.turn * 10.f * alive);
  pose.Add(BoneTail, -10.f * ground * gallopBlend_);

  // Swimming: body low in the water, head held up.
  pose.bodyOffset.y -= legLength_ * 0.55f * swimBlend_;
  pose.Add(BoneNeck, -25.f * swimBlend_);
  pose.Add(BoneHead, 10.f * swimBlend_);
  pose.Add(BoneTail, 0, Wave(phase_ * 2.f) * 15.f * swimBlend_);

  // Air: the back arches and the tail streams.
  pose.Add(BoneSpine1, -6.f * airBlend_);
  pose.Add(BoneTail, -15.f * airBlend_);

  // Eating: head down to the ground, chewing.
  float chew = std::max(0.f, std::sin(time_ * 9.f));
  pose.Add(BoneNeck, 55.f * eatBlend_);
  pose.Add(BoneHead, 25.f * eatBlend_);
  pose.Add(BoneJaw, chew * 18.f * eatBlend_);
  pose.Add(BoneSpine2, 6.f * eatBlend_);

  // Attack: gather, lunge with the jaw wide, snap shut. Variants bite to one side or upward.
  if (attackTimer_ > 0 && alive > 0) {
    float t = 1.f - attackTimer_ / kAttackTime;  // 0..1
    float lunge = std::sin(std::numbers::pi_v<float> * math::Clamp01((t - 0.15f) / 0.7f));
    float gather = t < 0.2f ? std::sin(std::numbers::pi_v<float> * t / 0.2f) : 0.f;
    float open = t < 0.55f ? math::Clamp01(t / 0.4f) : math::Clamp01((0.7f - t) / 0.15f);
    float side = attackVariant_ % 2 == 1 ? (attackVariant_ == 1 ? -1.f : 1.f) * 20.f : 0.f;
    float up = attackVariant_ == 2 ? -15.f : 0.f;
    pose.Add(BoneNeck, (-10.f * gather + 20.f * lunge + up) * alive, side * lunge * alive);
    pose.Add(BoneHead, (-12.f * lunge) * alive);
    pose.Add(BoneJaw, 35.f * open * alive);
    pose.Add(BoneSpine2, 8.f * lunge * alive);
    pose.Add(BoneThighL, 10.f * gather), pose.Add(BoneThighR, 10.f * gather);
    pose.bodyOffset.z += legLength_ * 0.18f * lunge * alive;
    pose.bodyOffset.y -= legLength_ * 0.05f * gather * alive;
  }

  // Hit: a flinch away, head thrown up.
  if (hitTimer_ > 0 && alive > 0) {
    float k = std::sin(std::numbers::pi_v<float> * (1.f - hitTimer_ / kHitTime)) * alive;
    pose.Add(BoneSpine1, -8.f * k, 0, 10.f * k);
    pose.Add(BoneNeck, -18.f * k);
    pose.Add(BoneJaw, 12.f * k);
    pose.bodyOffset.z -= legLength_ * 0.08f * k;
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
