#pragma once
#include <array>
#include <functional>

#include "content/art/AnimalRig.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Transform;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Quorvane::Art {

// What the animal is doing, as the animator's parameters tell it. Levels hold until changed; the three
// triggers are taken once by the next pose.
struct PoseParameters {
  float speed = 0;  // "Speed": ground speed in metres per second (negative walks backwards)
  float turn = 0;   // "Turn": -1..1
  bool swimming = false;
  bool inAir = false;          // jumping or falling
  bool eating = false;         // the eating action
  bool dead = false;           // "Death"
  int attackVariant = 0;       // "RandAttack" / "Rnd": which of the bites
  bool attackTrigger = false;  // "Attack"
  bool hitTrigger = false;     // "GetHit"
  bool jumpTrigger = false;    // "Jump"
  // Where an attack bites at, in world space: the head turns and the body lunges toward it.
  bool hasAimPoint = false;
  engine::Vector3 aimPoint{0};
};

// Poses an animal's bones by code every frame from its animator's parameters: breathing at rest, a gait
// that follows the speed (a four-beat walk, a trot on diagonal pairs, a gallop that stretches out into a
// sprint, or the bounds of a hare), paddling when swimming, tucked legs in the air, a lunge toward the aim
// point with the jaw open for an attack, head down to the ground and chewing for eating, a flinch when hit,
// and lying on its side when dead. Changes between them blend over a fraction of a second.
//
// Put it on the object with the animal's SkinnedMeshRenderer (see BuildAnimalModel). The parameters come
// from a source called every frame (the animator bridge), or from SetParameters / the trigger calls.
class AnimalPoseAnimator : public engine::Component {
 public:
  using Source = std::function<void(PoseParameters&)>;
  void SetSource(Source source) { source_ = std::move(source); }

  const PoseParameters& parameters() const { return params_; }
  void SetParameters(const PoseParameters& p) { params_ = p; }
  void SetSpeed(float speed) { params_.speed = speed; }
  void SetSwimming(bool v) { params_.swimming = v; }
  void SetInAir(bool v) { params_.inAir = v; }
  void SetEating(bool v) { params_.eating = v; }
  void SetDead(bool v) { params_.dead = v; }
  void FireAttack(int variant = 0) { params_.attackTrigger = true, params_.attackVariant = variant; }
  void FireHit() { params_.hitTrigger = true; }
  void FireJump() { params_.jumpTrigger = true; }

  // Animate on real time (a preview while the game is paused) instead of game time. An animator found
  // above the renderer that runs on unscaled time has the same effect.
  bool useUnscaledTime = false;
  // How many metres one gait cycle covers; 0 takes it from the leg length.
  float strideLength = 0;
  // Speeds (metres per second) from which the legs trot, gallop and stretch out into a sprint.
  float trotSpeed = 2.4f;
  float gallopSpeed = 4.2f;
  float sprintSpeed = 7.f;
  // Hops on both hind legs together instead of trotting and galloping (hares); set from the species.
  bool bounds = false;

  // Seconds an attack lunge and a hit flinch last.
  static constexpr float kAttackTime = 0.55f;
  static constexpr float kHitTime = 0.35f;

  // Finds the bones again (after the renderer's bones change).
  void Rebind();
  // The gait cycle position 0..1 and the blend weights, for tests and tools.
  float gaitPhase() const { return phase_; }
  float deathBlend() const { return deadBlend_; }

 protected:
  void Awake() override;
  // A pooled animal that comes back starts from its standing pose, not from the end of its last death.
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnBecameVisible() override;

 private:
  struct Pose;
  // Reads the animator above the renderer unless a source was given.
  void FindAnimator();
  void Advance(float dt);
  // Reads the source and advances by the time held back while out of view.
  void CatchUp(float dt);
  bool Shown() const;
  void PoseBones();
  void Apply(const Pose& pose);
  engine::Transform* BoneAt(Bone b) const { return bones_[static_cast<size_t>(b)]; }

  Source source_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::SkinnedMeshRenderer> renderer_;
  PoseParameters params_;
  std::array<engine::Transform*, BoneCount> bones_{};
  std::array<engine::Vector3, BoneCount> bindPositions_{};
  float legLength_ = 0.5f;
  float lieHeight_ = 0.2f;  // height of the body's middle when lying on its side
  float time_ = 0, phase_ = 0;
  float moveBlend_ = 0, trotBlend_ = 0, gallopBlend_ = 0, sprintBlend_ = 0, swimBlend_ = 0, airBlend_ = 0,
        eatBlend_ = 0, deadBlend_ = 0;
  float attackTimer_ = 0, hitTimer_ = 0, jumpTimer_ = 0;
  int attackVariant_ = 0;
  float shownSpeed_ = 0;
  // Out of every camera's view the source is read and the pose advanced one frame in kHiddenStride, by the
  // time held back; animals take turns by their place in the stride.
  static constexpr int kHiddenStride = 4;
  int hiddenFrames_ = 0;
  float heldBack_ = 0;
  engine::Vector3 headRest_{0};  // the head's bone in the model's space at bind time
  float neckRestPitch_ = 0;      // degrees the neck rises at rest
  float eatNeckDown_ = 50;       // degrees below level the neck points when eating
};

}  // namespace Quorvane::Art
