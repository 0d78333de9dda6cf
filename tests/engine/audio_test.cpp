// Generated tones (length, pitch, envelope, range), audio sources on nodes, and the SDL output on SDL's
// dummy driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/sdl/sdl_audio.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

SoundClip OneTone(Tone tone) {
    return {"test", {tone}};
}

// Counts changes of sign, with zero taken as positive, so a stretch of silence adds nothing. A
// plain wave crosses twice per cycle: 440 Hz for one second gives about 880.
int ZeroCrossings(const std::vector<float>& s) {
    int count = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++count;
    return count;
}

// Root mean square over the samples from `from` up to but not including `to`. The range must not
// be empty, or the division is by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(SoundClipTest, LastsUntilItsLastToneEndsAtTheSampleRate) {
    struct Case {
        const char* what;
        SoundClip clip;
        int rate;
        size_t samples;
    };
    // The length is the latest end of any tone times the rate. A tone at 0.25 s lasting 0.5 s ends
    // at 0.75 s, which is 6000 samples at 8000 Hz; a tone of 1 s outlasts one that ends at 0.3 s.
    // A rate of 0 gives an empty result.
    const Case cases[] = {
        {"one tone", OneTone({.seconds = 0.1f}), kRate, 4410},
        {"a late tone sets the end", {"", {{.seconds = 0.5f}, {.at = 0.25f, .seconds = 0.5f}}}, 8000, 6000},
        {"a long early tone outlasts a late short one",
         {"", {{.seconds = 1}, {.at = 0.2f, .seconds = 0.1f}}},
         1000,
         1000},
        {"no tones", {}, kRate, 0},
        {"no sample rate", OneTone({.seconds = 0.1f}), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Synthesize(c.clip, c.rate).size(), c.samples) << c.what;
}

TEST(SoundClipTest, EveryWaveStaysInRangeAndStartsAndEndsInSilence) {
    // Zero attack and full volume are the worst case for a click; two loud layers for overshoot.
    for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Noise}) {
        // Two equal layers at full volume could add up to 2, so the result stays in range only if
        // the mix is limited.
        SoundClip clip{
            "loud",
            {{.wave = wave, .startHz = 3000, .endHz = 200, .seconds = 0.2f, .attack = 0, .volume = 1},
             {.wave = wave, .startHz = 3000, .endHz = 200, .seconds = 0.2f, .attack = 0, .volume = 1}}};
        std::vector<float> s = Synthesize(clip, kRate);
        // The checks below read the first, last, lowest and highest sample, which do not exist in
        // an empty vector, so the test must stop here if there are none.
        ASSERT_FALSE(s.empty());
        auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        EXPECT_GE(*lo, -1.0f) << static_cast<int>(wave);
        EXPECT_LE(*hi, 1.0f) << static_cast<int>(wave);
        // A first or last sample far from zero would be heard as a click, so even an attack of 0
        // has to be softened at both ends.
        EXPECT_LT(std::abs(s.front()), 0.01f) << static_cast<int>(wave);
        EXPECT_LT(std::abs(s.back()), 0.01f) << static_cast<int>(wave);
        // The first millisecond only starts to rise: no jump from silence to full level.
        for (size_t i = 0; i < kRate / 1000; ++i)
            EXPECT_LT(std::abs(s[i]), 0.5f) << static_cast<int>(wave) << " sample " << i;
    }
}

TEST(SoundClipTest, OvershootIsScaledDownAsAWholeKeepingTheShape) {
    // At 0.8 one tone fits within the range, but two of them reach about 1.6 and have to be scaled
    // down. Clipping would also give a peak of 1 but would flatten the wave, which the sample
    // comparison below detects.
    Tone loud{.startHz = 100, .endHz = 100, .seconds = 0.1f, .volume = 0.8f};
    std::vector<float> one = Synthesize(OneTone(loud), kRate);
    std::vector<float> two = Synthesize({"", {loud, loud}}, kRate);
    float peak = 0;
    for (float v : two)
        peak = std::max(peak, std::abs(v));
    EXPECT_FLOAT_EQ(peak, 1.0f);
    // Twice the same wave, normalised: the single wave scaled by 1 / its own peak.
    float onePeak = 0;
    // The single wave's real peak is measured instead of assumed to be 0.8, because samples need
    // not fall exactly on a crest.
    for (float v : one)
        onePeak = std::max(onePeak, std::abs(v));
    for (size_t i = 0; i < one.size(); i += 97)
        EXPECT_NEAR(two[i], one[i] / onePeak, 1e-5f) << i;
}

TEST(SoundClipTest, PitchGlidesExponentiallyFromStartToEnd) {
    struct Case {
        float startHz;
        float endHz;
        double expectedHz;  // mean frequency over the second
    };
    const Case cases[] = {
        {440, 440, 440},
        {200, 400, 200 / std::log(2.0)},  // exponential: (400 - 200) / ln 2, not the linear 300
        {800, 400, 400 / std::log(2.0)},
    };
    for (const Case& c : cases) {
        std::vector<float> s =
            Synthesize(OneTone({.startHz = c.startHz, .endHz = c.endHz, .seconds = 1}), kRate);
        // Two crossings make one cycle and the tone lasts one second, so half the count is the
        // mean frequency. From 200 to 400 Hz that is about 288.5; the 2 Hz tolerance keeps it
        // clear of the linear 300.
        EXPECT_NEAR(ZeroCrossings(s) / 2.0, c.expectedHz, 2.0) << c.startHz << " to " << c.endHz;
    }
}

TEST(SoundClipTest, ToneIsSilentBeforeItStartsAndDecaysAfterItsAttack) {
    // At 10,000 samples a second the tone starts at sample 1000. The level is compared between its
    // first 50 ms and the 50 ms that begin 350 ms into it.
    std::vector<float> s = Synthesize(
        OneTone({.startHz = 300, .endHz = 300, .at = 0.1f, .seconds = 0.5f, .decay = 0.05f}), 1000 * 10);
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_GT(Rms(s, 1000, 1500), 10 * Rms(s, 4500, 5000));
}

TEST(SoundClipTest, TheSameClipAlwaysGivesTheSameSamples) {
    SoundClip clip{"noise", {{.wave = Waveform::Noise, .startHz = 4000, .endHz = 500, .seconds = 0.2f}}};
    // Noise is the case at risk: its generator has to start from the same state on each call
    // instead of carrying on from the last one.
    EXPECT_EQ(Synthesize(clip, kRate), Synthesize(clip, kRate));
}

// Keeps the names of the clips it is asked to play, so tests can check which calls got through
// without any sound device.
struct RecordingOutput : AudioOutput {
    std::vector<std::string> played;
    void Play(const SoundClip& clip) override { played.push_back(clip.name); }
    void SetMuted(bool) override {}
};

TEST(AudioSourceTest, PlaysThroughTheEngineOutputUnlessMutedOrSilent) {
    Engine eng(EngineConfig{});
    RecordingOutput out;
    auto& source = eng.scene().root().CreateChild("beep").Add<AudioSource>();
    source.clip = OneTone({});
    source.clip.name = "beep";

    source.Play();  // the engine has no output yet: silent, harmless
    eng.audio = &out;
    source.Play();
    source.mute = true;
    source.Play();
    source.mute = false;
    source.Play();
    // Of the four calls, the one made before there was an output and the muted one leave no trace.
    // They are dropped, not kept and played later.
    EXPECT_EQ(out.played, (std::vector<std::string>{"beep", "beep"}));

    Node loose("outside");
    loose.Add<AudioSource>().Play();  // no scene, no engine
    EXPECT_EQ(out.played.size(), 2u);
}

TEST(SdlAudioTest, OnTheDummyDriverPlaysMutesAndClosesQuietly) {
    // SDL reads this variable when audio is opened, so it is set before the call and removed right
    // after, which keeps the dummy driver out of other tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioOutput> out = OpenSdlAudio();
    unsetenv("SDL_AUDIODRIVER");
    if (!out)
        GTEST_SKIP() << "this SDL has no dummy audio driver";
    SoundClip clip = OneTone({.seconds = 0.05f});
    // Nothing is asserted about the sound itself: this part passes if overload, muting, an empty
    // clip and closing all run without a crash.
    for (int i = 0; i < 40; ++i)  // more voices than the mixer has: extra ones are dropped
        out->Play(clip);
    out->SetMuted(true);
    out->Play(clip);
    out->SetMuted(false);
    out->Play({"empty", {}});
    // The first device is closed here, possibly with voices still playing, before a second one is
    // opened below.
    out.reset();
    // A second device after the first closed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The returned output is a temporary, so this device is closed again at the end of the
    // statement.
    EXPECT_NE(OpenSdlAudio(), nullptr);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
