// Sounds described by numbers instead of files: layered tones with a pitch glide and an envelope, and the
// mono PCM they make.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Waveform {
    Sine,
    Triangle,
    Noise,  // white noise through a low-pass filter whose cut-off follows the pitch glide
};

// One layer of a clip. The level rises from silence over `attack`, then falls exponentially with time
// constant `decay` (0: held), and always fades back to silence in the tone's last milliseconds, so a tone
// never starts or stops with a click.
struct Tone {
    Waveform wave = Waveform::Sine;
    float startHz = 440;  // the pitch glides exponentially from startHz to endHz
    float endHz = 440;
    float at = 0;  // seconds into the clip
    float seconds = 0.1f;
    float attack = 0.005f;
    float decay = 0;
    float volume = 0.5f;  // peak level, 0..1

    friend bool operator==(const Tone&, const Tone&) = default;
};

struct SoundClip {
    std::string name;  // for the log
    std::vector<Tone> tones;

    // Until the last tone ends.
    float Seconds() const;
    friend bool operator==(const SoundClip&, const SoundClip&) = default;
};

// The clip as mono samples in [-1, 1] at sampleRate; the sum of the tones is scaled down as a whole if it
// would overshoot. The same clip always gives the same samples (the noise is seeded by the tone).
std::vector<float> Synthesize(const SoundClip& clip, int sampleRate);

}  // namespace engine
