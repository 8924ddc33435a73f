#pragma once
// The synthesiser that makes the game's sounds from text, so no recorded audio ships. Clip
// descriptions live in content/assets/clips.json (asset kind "clips"); every value has a default
// but a tone's duration.
//
//   {"wave": "noise", "duration": 0.25, "attack": 0.002, "decay": 0.2, "volume": 0.9}
//   {"wave": "square", "frequency": 880, "sweep": -600, "duration": 0.1}   880 Hz sliding to 280
//   {"rate": 44100, "volume": 0.8, "parts": [part, part, ...]}              layers, summed
//   {"notes": ["C4", "E4:2", "-", "G4"], "tempo": 120, "wave": "saw"}       one beat a note
//
// A part is a tone or a note sequence:
//   tone:  wave (sine | square | saw | triangle | noise, default sine), frequency (Hz, default
//          440; for noise the rate at which a new random level is drawn, 0 = every sample),
//          duration (s, required), sweep (Hz added to the frequency by the end), attack and decay
//          (s of linear rise from 0 and fall to 0 at the end), volume (peak, default 1), start
//          (s from the clip's start), seed (noise stream, default 1 + the part's index)
//   notes: notes (names as "A4", "C#3", "Eb5", with ":beats" for longer notes, "-" for a rest),
//          tempo (beats a minute, default 120), and wave, attack, decay, volume, start, seed as
//          for a tone, applied to every note
// At the top: rate (22050 or 44100, default 22050); with parts, volume is a gain on the mix and
// duration, when given, pads or cuts the clip (default: the end of the last part). The mix is
// clamped to [-1, 1]. Unknown keys are refused, so a misspelt value never silently defaults.
#include <string>
#include <string_view>

#include "core/audio/AudioClip.h"
#include "core/reflect/FieldTraits.h"

namespace zf {

// Same description, same samples. Throws AssetError naming the clip and the bad entry.
AudioClip synthesiseClip(const Json& description, const std::string& name);

// Equal-tempered frequency of a note name ("A4" = 440 Hz, octaves 0 to 8); false when the text
// names no note.
bool noteFrequency(std::string_view note, double& hz);

}  // namespace zf
