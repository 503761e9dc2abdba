/*
 * Builds three looping sources and a small pool of one-shot voices in Start, then drives them from
 * Update while game time runs. Each such frame takes the ear's position and the ambient light,
 * glides the loop volumes, advances the walkers' step timers and counts down to the next bird or
 * deer. Footsteps, splashes and birds share the voice pool through PlayAt and are dropped when it
 * has no free voice, while the deer goes through SoundController. The water boxes gathered in
 * Start serve both the lake's position and the sand test.
 */
#include "game/WorldSoundscape.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/SoundSynth.h"
#include "engine/animal/Animal.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "shared/SoundController.h"

namespace Quorvane::Game {

namespace {
constexpr float kGlidePerSecond = 0.5f;  // how fast the loops' volumes follow day and night

// Night is read from the weighted brightness of the ambient light, not from a clock: (0.1, 0.2,
// 0.4) gives 0.03 + 0.12 + 0.04 = 0.19, just under the limit, so it is night.
bool IsNight() {
  const engine::Color a = engine::RenderSettings::ambientLight();
  return 0.3f * a.r + 0.6f * a.g + 0.1f * a.b < 0.2f;
}

// Stops exactly at the target instead of overshooting it. At half a unit of volume per second, the
// crickets need 0.6 s to rise from 0 to 0.3.
float Toward(float now, float target, float step) {
  return now < target ? std::min(target, now + step) : std::max(target, now - step);
}
}  // namespace

engine::AudioSource* WorldSoundscape::Loop(const char* name, const char* clip, float spatial) {
  engine::GameObject* holder = engine::GameObject::Create(name, transform());
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetLoop(true);
  source->SetClip(engine::AudioClipLibrary::Find(clip));
  source->SetSpatialBlend(spatial);
  source->SetDistances(8, 70);
  // Silent from the start but already playing; from here on UpdateLoops only changes the volume,
  // so a loop fades in and out without restarting.
  source->SetVolume(0);
  source->Play();
  return source;
}

void WorldSoundscape::Start() {
  wind_ = Loop("Wind", "amb_wind", 0);
  crickets_ = Loop("Crickets", "amb_crickets", 0);
  lake_ = Loop("Lake", "amb_lake", 1);
  for (int i = 0; i < kStepVoices; ++i) {
    auto* voice =
        engine::GameObject::Create("Step " + std::to_string(i), transform())->AddComponent<engine::AudioSource>();
    voice->SetPlayOnAwake(false);
    voice->SetSpatialBlend(1);
    // Reaches 10 past the footstep cut-off, 40 with the default hearing. It is read once here,
    // while FollowWalkers reads hearing every time.
    voice->SetDistances(3, hearing + 10);
    voices_.emplace_back(voice);
  }
  // Searched only once, so water added to the scene later is neither heard nor edged with sand.
  for (auto* box : engine::GameObject::FindObjectsOfType<engine::BoxCollider>())
    if (box->gameObject()->layer() == kWaterLayer) water_.emplace_back(box);
}

void WorldSoundscape::Update() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return;  // the world stands still: so do its sounds' schedules
  const engine::Vector3 ear = engine::AudioListener::placed() ? engine::AudioListener::position() : engine::Vector3(0);
  const bool night = IsNight();
  UpdateLoops(dt, night, ear);
  // Runs before NowAndThen, which picks its deer from the walker list refreshed here.
  FollowWalkers(dt, ear);
  NowAndThen(dt, night, ear);
}

void WorldSoundscape::UpdateLoops(float dt, bool night, const engine::Vector3& ear) {
  const float step = kGlidePerSecond * dt;
  if (auto* w = wind_.Get()) w->SetVolume(Toward(w->volume(), night ? 0.18f : 0.25f, step));
  if (auto* c = crickets_.Get()) c->SetVolume(Toward(c->volume(), night ? 0.3f : 0.f, step));
  auto* lake = lake_.Get();
  if (!lake) return;
  // The lake is heard from its nearest shore.
  float bestDistance = 1e9f;
  engine::Vector3 nearest = ear;
  for (auto& ref : water_) {
    const engine::BoxCollider* box = ref.Get();
    if (!box) continue;
    const engine::Vector3 centre = box->transform()->TransformPoint(box->center());
    const engine::Vector3 half = box->size() * box->transform()->lossyScale() * 0.5f;
    // Clamping the ear to the box gives the box's nearest point. With half extents (10, 1, 10)
    // round the origin and the ear at (14, 3, 2), that is (10, 1, 2), about 4.5 away. An ear
    // inside the box gives distance 0, and the source sits at the surface straight above or below
    // it.
    const engine::Vector3 p = glm::clamp(ear, centre - half, centre + half);
    const float d = glm::length(p - ear);
    if (d < bestDistance) bestDistance = d, nearest = engine::Vector3(p.x, centre.y + half.y, p.z);
  }
  lake->transform()->SetPosition(nearest);
  // With no water boxes at all, the source stays at the ear and its target is 0, so it keeps
  // silent.
  lake->SetVolume(Toward(lake->volume(), water_.empty() ? 0.f : 0.6f, step));
}

// Looks only at x and z, so the caller must compare heights itself. The first box that matches
// wins, and level is written only when the result is true.
bool WorldSoundscape::NearWater(const engine::Vector3& at, float& level) const {
  constexpr float kShore = 5;  // sand this far round the water's edge
  for (const auto& ref : water_) {
    const engine::BoxCollider* box = ref.Get();
    if (!box) continue;
    const engine::Vector3 centre = box->transform()->TransformPoint(box->center());
    const engine::Vector3 half = box->size() * box->transform()->lossyScale() * 0.5f;
    if (std::abs(at.x - centre.x) <= half.x + kShore && std::abs(at.z - centre.z) <= half.z + kShore) {
      level = centre.y + half.y;
      return true;
    }
  }
  return false;
}

void WorldSoundscape::FollowWalkers(float dt, const engine::Vector3& ear) {
  if ((rescanIn_ -= dt) <= 0) {  // animals come and go with the spawners: look again now and then
    rescanIn_ = 1;
    // Animals still present keep their old entry, so a rescan neither resets the step countdown
    // nor forgets who was in the water; animals that are gone drop out.
    std::vector<Walker> kept;
    for (engine::Animal* a : engine::GameObject::FindObjectsOfType<engine::Animal>()) {
      auto old = std::find_if(walkers_.begin(), walkers_.end(), [a](const Walker& w) { return w.animal.Get() == a; });
      kept.push_back(old != walkers_.end() ? *old : Walker{engine::Ref<engine::Animal>(a)});
    }
    walkers_ = std::move(kept);
  }
  for (Walker& w : walkers_) {
    engine::Animal* a = w.animal.Get();
    if (!a || a->IsDead()) continue;
    const engine::Vector3 at = a->transform()->position();
    if (glm::length(at - ear) > hearing) {
      // Still tracked out of earshot, or an animal that went in far away would splash on coming
      // within hearing.
      w.wasInWater = a->InWater();
      continue;
    }
    if (a->InWater() && !w.wasInWater) PlayAt("splash", at, 0.7f, rng_.Range(0.9f, 1.1f));
    w.wasInWater = a->InWater();
    const float speed = std::abs(a->CurrentSpeed());
    if (speed < 0.3f || (!a->Grounded() && !a->Swimming())) {
      w.untilStep = std::min(w.untilStep, 0.05f);  // the first step comes as soon as it moves
      continue;
    }
    if ((w.untilStep -= dt) > 0) continue;
    // A stride grows with the animal's size; a faster gait takes more strides a second.
    const float stride = 0.8f * std::max(0.4f, a->transform()->lossyScale().y);
    // At scale 1 a speed of 2 gives 0.8 / 2 = 0.4 s between steps; a speed of 8 would give 0.1 and
    // is held at 0.16. The speed check above keeps the divisor at 0.3 or more.
    w.untilStep = std::clamp(stride / speed, 0.16f, 0.7f);
    Step(w);
  }
}

// Needs a living reference: FollowWalkers checks the animal before calling, and nothing is checked
// again here.
void WorldSoundscape::Step(Walker& w) {
  engine::Animal* a = w.animal.Get();
  const engine::Vector3 at = a->transform()->position();
  float level = 0;
  // Grass unless something else applies; water is tested before sand. Sand also needs the animal
  // less than 1.2 above the surface: with the water at 10, a height of 11 is sand and 12 is still
  // grass.
  const char* ground = "grass";
  if (a->Swimming() || a->InWater())
    ground = "water";
  else if (NearWater(at, level) && at.y - level < 1.2f)
    ground = "sand";
  const std::string clip = Art::FootstepName(ground, rng_.Range(1, Art::kFootstepVariants + 1));
  const float size = std::clamp(a->transform()->lossyScale().y, 0.4f, 1.5f);
  const float loud = a->gameObject()->CompareTag("Player") ? 0.55f : 0.4f;
  // Small animals sound quieter and higher: size 0.4 scales the volume by 0.4 and the pitch by
  // about 1.58, while size 1.5 lowers the pitch to about 0.82.
  PlayAt(clip.c_str(), at, loud * size, rng_.Range(0.9f, 1.1f) / std::sqrt(size));
}

engine::AudioSource* WorldSoundscape::FreeVoice() {
  for (auto& ref : voices_)
    if (engine::AudioSource* v = ref.Get(); v && !v->isPlaying()) return v;
  return nullptr;
}

void WorldSoundscape::PlayAt(const char* clip, const engine::Vector3& at, float volume, float pitch) {
  engine::AudioSource* voice = FreeVoice();
  auto sound = engine::AudioClipLibrary::Find(clip);
  // A sound with no free voice or no clip is dropped, not queued, so a crowd of walkers cannot cut
  // off sounds already playing.
  if (!voice || !sound) return;
  voice->transform()->SetPosition(at);
  voice->SetPitch(pitch);
  voice->PlayOneShot(std::move(sound), volume);
}

void WorldSoundscape::NowAndThen(float dt, bool night, const engine::Vector3& ear) {
  // The countdown is skipped at night, so it resumes by day from where it stopped.
  if (!night && (birdIn_ -= dt) <= 0) {
    birdIn_ = rng_.Range(2.f, 6.f);
    const float angle = rng_.Range(0.f, 6.2832f), away = rng_.Range(8.f, 20.f);
    const engine::Vector3 perch = ear + engine::Vector3(std::cos(angle) * away, 5, std::sin(angle) * away);
    const std::string bird = Art::BirdName(rng_.Range(1, Art::kBirdVariants + 1));
    PlayAt(bird.c_str(), perch, 0.35f, rng_.Range(0.95f, 1.05f));
  }
  if ((callIn_ -= dt) <= 0) {
    // Reset before the search: if no living deer is within 45, this call is skipped and the next
    // chance comes 12 to 25 seconds later.
    callIn_ = rng_.Range(12.f, 25.f);
    for (const Walker& w : walkers_) {
      const engine::Animal* a = w.animal.Get();
      if (!a || a->IsDead() || a->gameObject()->name().find("Deer") == std::string::npos) continue;
      if (glm::length(a->transform()->position() - ear) > 45) continue;
      if (auto* sound = Sound::SoundController::Instance())
        sound->PlayAt("deer_call", a->transform()->position(), 0.8f, rng_.Range(0.95f, 1.05f));
      // One call at a time, from the first match in list order, which need not be the nearest
      // deer.
      break;
    }
  }
}

}  // namespace Quorvane::Game
