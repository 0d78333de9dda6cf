// Turning a clip's tones into samples: oscillators with a pitch glide, filtered noise and the envelope.
#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// The quickest rise and fade a tone gets: anything shorter is heard as a click.
constexpr float kShortestEdge = 0.004f;
constexpr float kFadeOut = 0.01f;

// Needs tone.seconds above zero, which Synthesize checks; otherwise the divisions by rise and fade
// break down. Limiting both edges to a share of the length keeps very short tones audible: at
// 0.008 s with no attack, rise and fade are 0.002 s each.
float Envelope(const Tone& tone, float t) {
    float rise = std::clamp(tone.attack, std::min(kShortestEdge, tone.seconds / 4), tone.seconds / 2);
    float fade = std::min(kFadeOut, tone.seconds / 4);
    float level = std::min(1.0f, t / rise) * std::min(1.0f, (tone.seconds - t) / fade);
    // Decay starts once the rise is over and lowers the level to about 37% after each `decay`
    // seconds. Zero or less holds the level until the fade.
    if (tone.decay > 0 && t > rise)
        level *= std::exp(-(t - rise) / tone.decay);
    return level;
}

// Expects a phase from 0 up to 1: it climbs to 1 at 0.25, falls to -1 at 0.75 and returns to 0,
// starting at zero like the sine.
float Triangle(double phase) {
    if (phase < 0.25)
        return static_cast<float>(4 * phase);
    if (phase < 0.75)
        return static_cast<float>(2 - 4 * phase);
    return static_cast<float>(4 * phase - 4);
}

// White noise through a one-pole low-pass, brought back to a steady loudness whatever the cut-off.
class FilteredNoise {
  public:
    // The seed must not be zero, because the shifts and xors in Next would then yield zero for
    // ever.
    explicit FilteredNoise(uint32_t seed) : state_(seed) {}

    float Next(double cutoffHz, int sampleRate) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        float white = static_cast<float>(state_) / 2147483648.0f - 1.0f;
        auto alpha = static_cast<float>(1 - std::exp(-kTwoPi * cutoffHz / sampleRate));
        low_ += alpha * (white - low_);
        // The low-pass shrinks the variance of white noise by alpha / (2 - alpha); the square root
        // undoes that. The cut-off must be above zero or alpha becomes 0 and divides; AddTone
        // ensures this by raising both pitches to at least 1 Hz.
        return low_ * 0.6f * std::sqrt((2 - alpha) / alpha);
    }

  private:
    uint32_t state_;
    float low_ = 0;
};

void AddTone(const Tone& tone, uint32_t seed, int sampleRate, std::vector<float>& out) {
    auto first = static_cast<size_t>(std::lround(tone.at * static_cast<float>(sampleRate)));
    auto count = static_cast<size_t>(std::lround(tone.seconds * static_cast<float>(sampleRate)));
    double from = std::max(1.0f, tone.startHz);
    double ratio = std::max(1.0f, tone.endHz) / from;
    FilteredNoise noise(seed);
    double phase = 0;
    // Start and length are rounded separately, so their sum can pass the rounded clip length: 1.5
    // and 1.5 samples round to 2 + 2, while the buffer has 3. The second test stops the write
    // there.
    for (size_t k = 0; k < count && first + k < out.size(); ++k) {
        float t = static_cast<float>(k) / static_cast<float>(sampleRate);
        // The pitch glides by equal ratios: from 400 to 100 Hz it passes 200 Hz at half time.
        double hz = from * std::pow(ratio, t / tone.seconds);
        float wave = 0;
        switch (tone.wave) {
            case Waveform::Sine:
                wave = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case Waveform::Triangle:
                wave = Triangle(phase);
                break;
            case Waveform::Noise:
                wave = noise.Next(hz, sampleRate);
                break;
        }
        out[first + k] += wave * tone.volume * Envelope(tone, t);
        // Phase is accumulated step by step so that the wave stays continuous while the pitch
        // changes. Dropping the whole part keeps it in the range Triangle needs.
        phase += hz / sampleRate;
        phase -= std::floor(phase);
    }
}

}  // namespace

// Tones may overlap, so the length is the latest end and not the sum; a clip without tones lasts 0
// seconds.
float SoundClip::Seconds() const {
    float end = 0;
    for (const Tone& tone : tones)
        end = std::max(end, tone.at + tone.seconds);
    return end;
}

std::vector<float> Synthesize(const SoundClip& clip, int sampleRate) {
    if (sampleRate <= 0)
        return {};
    std::vector<float> out(static_cast<size_t>(std::lround(clip.Seconds() * static_cast<float>(sampleRate))));
    uint32_t seed = 0x9E3779B9u;
    for (const Tone& tone : clip.tones) {
        if (tone.seconds > 0)
            AddTone(tone, seed, sampleRate, out);
        // The seed advances for skipped tones too, so a tone's noise depends on its place in the
        // list and the same clip gives the same samples each time.
        seed = seed * 1664525u + 1013904223u;
    }
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    // Overlapping tones can add up past 1. The whole clip is then scaled alike, keeping its
    // balance: with a peak of 1.6, a sample of 0.8 becomes 0.5. Quieter clips are not raised.
    if (peak > 1)
        for (float& s : out)
            s /= peak;
    return out;
}

}  // namespace engine
