#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

// The shell's background music, synthesized: a slow pentatonic arpeggio over a soft drone that loops
// without a seam (every note ends before the loop point).
std::shared_ptr<engine::AudioClip> MakeShellMusic(float seconds);
