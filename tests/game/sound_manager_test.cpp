// The game's sounds: one designed, click-free clip per source, played by name, and the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/global_value.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "support/game_fixture.h"
#include "ui/sound_manager.h"

namespace {

// Tests the sound manager against a fake output that records clip names instead of making noise.
// The fixture builds a bare engine, attaches the output and adds one manager, which plays through
// the engine's audio pointer. Most checks loop over this array, whose length must match the number
// of child nodes. The mute switch reaches three places that have to stay in step: the output, a
// global flag and the stored "Sound" value. The last test uses the full game instead, to check the
// state after a first launch.
constexpr SoundManager::Source kAllSources[] = {
    SoundManager::PutSource,     SoundManager::RotateSource,   SoundManager::MixSource,
    SoundManager::Mix9Source,    SoundManager::ClearSource,    SoundManager::CollectCoinSource,
    SoundManager::GoldFlySource, SoundManager::GameOverSource, SoundManager::ButtonSource};

struct FakeOutput : engine::AudioOutput {
    std::vector<std::string> played;
    bool muted = false;
    void Play(const engine::SoundClip& clip) override { played.push_back(clip.name); }
    void SetMuted(bool m) override { muted = m; }
};

class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() : eng(engine::EngineConfig{}) {
        eng.audio = &out;
        manager = &eng.scene().root().CreateChild("SoundManager").Add<SoundManager>();
    }
    // SoundOpen is a global that outlives the fixture, so it is put back to 1; otherwise the mute
    // test could leak silence into later tests.
    ~SoundManagerTest() override { GlobalValue::SoundOpen = 1; }

    engine::Engine eng;
    FakeOutput out;
    SoundManager* manager;
};

TEST_F(SoundManagerTest, EverySourceIsAChildNodePlayingItsOwnClip) {
    ASSERT_EQ(SoundManager::instance(), manager);
    ASSERT_EQ(manager->node().childCount(), std::size(kAllSources));
    for (SoundManager::Source s : kAllSources) {
        std::string name = SoundManager::Clip(s).name;
        // The enum value doubles as the child index, so the manager must create its children in
        // enum order.
        engine::Node* child = manager->node().child(static_cast<size_t>(s));
        EXPECT_EQ(child->name(), name);
        EXPECT_EQ(child->Get<engine::AudioSource>(), &manager->source(s));
        EXPECT_EQ(manager->source(s).clip, SoundManager::Clip(s));
        // Cleared on each pass, so the comparison below proves that one call plays exactly one
        // clip.
        out.played.clear();
        SoundManager::Play(s);
        EXPECT_EQ(out.played, std::vector<std::string>{name});
    }
}

TEST(SoundClipDesignTest, EveryClipIsShortInRangeAndFreeOfClicks) {
    constexpr int kRate = 44100;
    for (SoundManager::Source s : kAllSources) {
        engine::SoundClip clip = SoundManager::Clip(s);
        std::vector<float> pcm = engine::Synthesize(clip, kRate);
        float seconds = static_cast<float>(pcm.size()) / kRate;
        // At 44100 samples a second, 0.03 s is 1323 samples.
        EXPECT_GE(seconds, 0.03f) << clip.name;
        EXPECT_LE(seconds, 1.0f) << clip.name;  // game sounds answer a move; they never drone on
        float peak = 0;
        for (float v : pcm)
            peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 1.0f) << clip.name;
        EXPECT_GT(peak, 0.1f) << clip.name;  // audible
        // A clip that starts or ends far from zero makes the speaker jump, which is heard as a
        // click, so both end samples must be close to silence.
        EXPECT_LT(std::abs(pcm.front()), 0.01f) << clip.name;
        EXPECT_LT(std::abs(pcm.back()), 0.01f) << clip.name;
    }
}

TEST_F(SoundManagerTest, TheSwitchSilencesEverySourceAndRecordsOneForOnAndZeroForOff) {
    manager->SetMute(true);
    for (SoundManager::Source s : kAllSources) {
        SoundManager::Play(s);
        EXPECT_TRUE(manager->source(s).mute);
    }
    manager->AddButtonSource();
    EXPECT_TRUE(out.played.empty());
    EXPECT_TRUE(out.muted);  // what was already playing stops too
    EXPECT_EQ(GlobalValue::SoundOpen, 0);
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(eng.store().GetInt("Sound", -1), 0);

    manager->SetMute(false);
    SoundManager::Play(SoundManager::PutSource);
    manager->AddButtonSource();
    // The list holds just the two sounds played after unmuting, so those requested while muted
    // were dropped and not queued.
    EXPECT_EQ(out.played, (std::vector<std::string>{"PutSource", "ButtonSource"}));
    EXPECT_FALSE(out.muted);
    EXPECT_EQ(GlobalValue::SoundOpen, 1);
    EXPECT_EQ(eng.store().GetInt("Sound", -1), 1);
}

TEST_F(SoundManagerTest, PlayingIsHarmlessWithoutAnOutputOrWithoutAManager) {
    eng.audio = nullptr;
    SoundManager::Play(SoundManager::ClearSource);
    manager->node().Destroy();
    // A frame runs between Destroy and the check, so the node's removal may wait for it.
    eng.Frame(1 / 60.0f);
    EXPECT_EQ(SoundManager::instance(), nullptr);
    // With the output back in place, the silence below can only come from the missing manager.
    eng.audio = &out;
    SoundManager::Play(SoundManager::ClearSource);
    EXPECT_TRUE(out.played.empty());
}

class SoundInMainSceneTest : public GameFixture {};

// The first-run "Sound" is 0, which is also what the off switch stores; it must not silence a new player.
TEST_F(SoundInMainSceneTest, AFreshInstallStartsWithSoundOn) {
    FakeOutput out;
    Launch();
    // Launch comes first because the output is attached to the engine that it starts.
    eng().audio = &out;
    ASSERT_EQ(eng().store().GetInt("Sound", -1), 0);
    ASSERT_NE(SoundManager::instance(), nullptr);
    EXPECT_FALSE(SoundManager::instance()->mute());
    SoundManager::Play(SoundManager::RotateSource);
    EXPECT_EQ(out.played, std::vector<std::string>{"RotateSource"});
    // The output is a local that dies before the fixture does, so the engine must not keep a
    // pointer to it.
    eng().audio = nullptr;
}

}  // namespace
