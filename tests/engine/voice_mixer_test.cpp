// The voice mixer: voices added and clipped, freed at their end, dropped when all are busy, halted.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/voice_mixer.h"

namespace engine {
namespace {

// Drives a VoiceMixer with short hand-made clips and compares the samples it hands back. Each test
// starts clips, pulls buffers through Mixed, and then uses playing() or a further Start to see
// which voices are still taken. The buffer is filled with 99 beforehand, so a mixer that added to
// old contents or left the tail unwritten would fail.
std::vector<int16_t> Mixed(VoiceMixer& mixer, size_t samples) {
    std::vector<int16_t> out(samples, 99);  // whatever the device's buffer held before
    mixer.Mix(out);
    return out;
}

TEST(VoiceMixerTest, VoicesAddUpAndClipInsteadOfWrappingRound) {
    struct Case {
        const char* what;
        std::vector<int16_t> a, b, expected;
    };
    const Case cases[] = {
        {"plain sums", {100, -200, 300, 0}, {1, 2, 3, 4}, {101, -198, 303, 4}},
        {"loud ones clip high", {30000, 20000}, {10000, 20000}, {32767, 32767}},
        {"and low", {-30000, -32768}, {-10000, -1}, {-32768, -32768}},
        {"a shorter one ends", {5, 5, 5, 5}, {1, 1}, {6, 6, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer(4);
        ASSERT_TRUE(mixer.Start(c.a));
        ASSERT_TRUE(mixer.Start(c.b));
        EXPECT_EQ(Mixed(mixer, c.expected.size()), c.expected);
        // The buffer is exactly as long as the longer clip, so both voices must be released by the
        // Mix that reads their last sample, not by the next one.
        EXPECT_EQ(mixer.playing(), 0u);
    }
}

TEST(VoiceMixerTest, AVoiceGoesOnAcrossBuffersAndIsFreeAtItsEnd) {
    const std::vector<int16_t> clip{1, 2, 3, 4, 5};
    VoiceMixer mixer(1);
    ASSERT_TRUE(mixer.Start(clip));
    EXPECT_FALSE(mixer.Start(clip)) << "the only voice is busy: the sound is dropped";
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{1, 2}));
    // Three of the five samples are left, so the fourth slot must come out as 0.
    EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{3, 4, 5, 0}));
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0})) << "silence once nothing plays";
    EXPECT_TRUE(mixer.Start(clip)) << "free again after its end";
    EXPECT_FALSE(mixer.Start({})) << "an empty clip takes no voice";
}

TEST(VoiceMixerTest, HaltSilencesEveryVoiceAtOnce) {
    const std::vector<int16_t> clip(100, 7);
    VoiceMixer mixer(3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mixer.Start(clip));
    // Three voices at 7 give 21, and 99 samples of each are still unplayed when the halt comes.
    EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{21}));
    mixer.HaltAll();
    EXPECT_EQ(mixer.playing(), 0u);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
}

}  // namespace
}  // namespace engine
