#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "content/art/SoundSynth.h"

namespace engine {
class AudioClip;
}

namespace Quorvane::Art {

// The moods the music follows: the menu, the open world by day and by night, a race or a running
// countdown, and the home.
enum class MusicMood { Menu, Day, Night, Tension, Home };
inline constexpr int kMusicMoodCount = 5;

// "music_menu", "music_day", "music_night", "music_tension", "music_home".
std::string_view MusicClipName(MusicMood mood);

// One short piece for a mood: a chord progression on a pad, a bass line, a tune made from the chords with
// phrases that answer each other, and for the livelier moods a light beat. Every note that rings past the
// loop's end is folded back onto its start, so the piece loops without a seam. Same mood, same piece.
SynthClip ComposeMusic(MusicMood mood);

// The piece as a clip, composed on first use and kept.
std::shared_ptr<engine::AudioClip> MusicClip(MusicMood mood);

}  // namespace Quorvane::Art
