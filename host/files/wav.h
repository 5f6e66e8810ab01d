// The speaker's tones as a sound file: a timeline of tone changes rendered
// through SpeakerSynth into a 16-bit mono WAV file.
#pragma once

#include <span>
#include <string>

#include "platform/speaker.h"

namespace host {

inline constexpr int kWavSampleRate = 44100;

// Renders from game time 0 to `end`: silence until the first change, then
// each change's tone until the next. On failure returns false and puts the
// reason in *error.
bool WriteWav(const std::string& path, std::span<const platform::ToneChange> timeline, platform::GameDuration end,
              int sampleRate = kWavSampleRate, std::string* error = nullptr);

}  // namespace host
