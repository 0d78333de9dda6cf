// The game's sounds, designed as tones, and the sound switch.
#include "ui/sound_manager.h"

#include "board/global_value.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"

namespace {

using engine::Tone;
using engine::Waveform;

// Indexed by Source, so the order must match the enum. A name left out would shift the later ones
// and leave a null at the end.
constexpr std::array<const char*, SoundManager::kSourceCount> kNames = {
    "PutSource",         "RotateSource",  "MixSource",      "Mix9Source",  "ClearSource",
    "CollectCoinSource", "GoldFlySource", "GameOverSource", "ButtonSource"};

// Notes of the chimes, in hertz.
constexpr float kC4 = 261.6f, kE4 = 329.6f, kG4 = 392.0f, kE5 = 659.3f, kB5 = 987.8f, kC6 = 1046.5f,
                kE6 = 1318.5f, kG6 = 1568.0f, kGs6 = 1661.2f, kB6 = 1975.5f, kC7 = 2093.0f, kE7 = 2637.0f;

// Builds the list of tones that sound together as one clip. The at field delays a tone from the
// start of the clip, which is how the chimes get their successive notes; fields not named here
// keep the defaults of Tone. Designated initializers must follow the order in which Tone declares
// its fields.
std::vector<Tone> TonesOf(SoundManager::Source source) {
    switch (source) {
        case SoundManager::PutSource:  // a soft thud with a hint of tap on top
            // The thud drops from 210 to 80 Hz and carries the sound at volume 0.55; the tap is
            // over after 0.04 s.
            return {{.startHz = 210,
                     .endHz = 80,
                     .seconds = 0.16f,
                     .attack = 0.004f,
                     .decay = 0.05f,
                     .volume = 0.55f},
                    {.wave = Waveform::Triangle,
                     .startHz = 420,
                     .endHz = 300,
                     .seconds = 0.04f,
                     .decay = 0.012f,
                     .volume = 0.12f}};
        case SoundManager::RotateSource:  // a light tick
            // The upper tone falls from 1900 to 1500 Hz, while the lower one holds 950, an octave
            // below where the upper starts.
            return {{.wave = Waveform::Triangle,
                     .startHz = 1900,
                     .endHz = 1500,
                     .seconds = 0.05f,
                     .decay = 0.012f,
                     .volume = 0.22f},
                    {.startHz = 950, .endHz = 950, .seconds = 0.05f, .decay = 0.015f, .volume = 0.12f}};
        case SoundManager::MixSource:  // a rising fifth, each note gliding up a little
            // E5 to B5 is a ratio of about 1.5, the fifth. The second note enters after 0.07 s
            // while the first still sounds, and the faint third tone doubles it an octave higher.
            return {{.startHz = kE5,
                     .endHz = 680,
                     .seconds = 0.32f,
                     .attack = 0.006f,
                     .decay = 0.12f,
                     .volume = 0.3f},
                    {.startHz = kB5,
                     .endHz = 1010,
                     .at = 0.07f,
                     .seconds = 0.38f,
                     .attack = 0.006f,
                     .decay = 0.14f,
                     .volume = 0.28f},
                    {.startHz = 2 * kB5,
                     .endHz = 2 * kB5,
                     .at = 0.07f,
                     .seconds = 0.2f,
                     .decay = 0.06f,
                     .volume = 0.06f}};
        case SoundManager::Mix9Source:  // a brighter major arpeggio with a sparkle above
            return {
                {.startHz = kC6, .endHz = kC6, .seconds = 0.35f, .decay = 0.13f, .volume = 0.26f},
                {.startHz = kE6,
                 .endHz = kE6,
                 .at = 0.05f,
                 .seconds = 0.35f,
                 .decay = 0.13f,
                 .volume = 0.24f},
                {.startHz = kG6, .endHz = kG6, .at = 0.1f, .seconds = 0.45f, .decay = 0.17f, .volume = 0.24f},
                {.wave = Waveform::Triangle,
                 .startHz = kC7,
                 .endHz = kC7,
                 .at = 0.1f,
                 .seconds = 0.3f,
                 .decay = 0.08f,
                 .volume = 0.07f}};
        case SoundManager::ClearSource:  // a falling whoosh over a low boom
            // The noise fades in over 0.05 s; the boom sinks from 120 to 38 Hz and outlasts it by
            // 0.05 s.
            return {{.wave = Waveform::Noise,
                     .startHz = 5000,
                     .endHz = 300,
                     .seconds = 0.55f,
                     .attack = 0.05f,
                     .decay = 0.22f,
                     .volume = 0.4f},
                    {.startHz = 120, .endHz = 38, .seconds = 0.6f, .decay = 0.22f, .volume = 0.55f}};
        case SoundManager::CollectCoinSource:  // the two-note coin ding
            // The second note starts at 0.075 s, before the first ends at 0.09 s, so no gap is
            // heard between them. The E7 tone is a faint octave on top of E6.
            return {{.startHz = kB5,
                     .endHz = kB5,
                     .seconds = 0.09f,
                     .attack = 0.003f,
                     .decay = 0.06f,
                     .volume = 0.28f},
                    {.startHz = kE6,
                     .endHz = kE6,
                     .at = 0.075f,
                     .seconds = 0.4f,
                     .attack = 0.003f,
                     .decay = 0.14f,
                     .volume = 0.3f},
                    {.startHz = kE7,
                     .endHz = kE7,
                     .at = 0.075f,
                     .seconds = 0.15f,
                     .attack = 0.003f,
                     .decay = 0.04f,
                     .volume = 0.05f}};
        case SoundManager::GoldFlySource:  // three quick rising dings
            // E6, G sharp 6 and B6 form a major chord, entered 0.05 s apart; the last one rings
            // longest.
            return {{.startHz = kE6,
                     .endHz = kE6,
                     .seconds = 0.25f,
                     .attack = 0.003f,
                     .decay = 0.08f,
                     .volume = 0.22f},
                    {.startHz = kGs6,
                     .endHz = kGs6,
                     .at = 0.05f,
                     .seconds = 0.25f,
                     .attack = 0.003f,
                     .decay = 0.08f,
                     .volume = 0.22f},
                    {.startHz = kB6,
                     .endHz = kB6,
                     .at = 0.1f,
                     .seconds = 0.35f,
                     .attack = 0.003f,
                     .decay = 0.12f,
                     .volume = 0.24f}};
        case SoundManager::GameOverSource:  // three soft falling notes, the last sinking further
            // G4, E4 and C4 start 0.2 s apart and the first two last 0.22 s, so each runs slightly
            // into the next. The last glides from 261.6 down to 247 Hz and ends the clip at 1 s.
            return {{.wave = Waveform::Triangle,
                     .startHz = kG4,
                     .endHz = kG4,
                     .seconds = 0.22f,
                     .attack = 0.01f,
                     .decay = 0.12f,
                     .volume = 0.26f},
                    {.wave = Waveform::Triangle,
                     .startHz = kE4,
                     .endHz = kE4,
                     .at = 0.2f,
                     .seconds = 0.22f,
                     .attack = 0.01f,
                     .decay = 0.12f,
                     .volume = 0.26f},
                    {.wave = Waveform::Triangle,
                     .startHz = kC4,
                     .endHz = 247,
                     .at = 0.4f,
                     .seconds = 0.6f,
                     .attack = 0.01f,
                     .decay = 0.3f,
                     .volume = 0.28f}};
        case SoundManager::ButtonSource:  // a soft click
            // At 0.035 s this is the shortest of the clips, brief enough for quick repeated
            // clicks.
            return {{.startHz = 1400,
                     .endHz = 900,
                     .seconds = 0.035f,
                     .attack = 0.002f,
                     .decay = 0.01f,
                     .volume = 0.25f}};
    }
    // Reached only by a value outside the enum, which gets an empty tone list.
    return {};
}

}  // namespace

// Built anew from the tables on each call and independent of the instance, so a clip can be had
// without a manager. The source must be a valid enum value, as it indexes kNames unchecked.
engine::SoundClip SoundManager::Clip(Source source) {
    return {kNames[source], TonesOf(source)};
}

void SoundManager::Play(Source source) {
    if (mInstance)
        mInstance->source(source).Play();
}

void SoundManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
    // The audio sources sit on child nodes, so keeping this node also keeps the pointers in
    // sources_ usable after a scene change.
    node().DontDestroyOnLoad();
    for (int i = 0; i < kSourceCount; ++i) {
        auto s = static_cast<Source>(i);
        // Fills one slot for each enum value. Play and SetMute dereference these pointers without
        // a check, so no slot may stay null.
        sources_[s] = &node().CreateChild(kNames[s]).Add<engine::AudioSource>();
        sources_[s]->clip = Clip(s);
    }
}

void SoundManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

// Needs Awake to have run, because sources_ starts out full of null pointers.
void SoundManager::SetMute(bool mute) {
    mute_ = mute;
    for (engine::AudioSource* s : sources_)
        s->mute = mute;
    // The output may be absent; the choice is still recorded below.
    if (engine()->audio)
        engine()->audio->SetMuted(mute);
    // The stored sense is the reverse of the parameter: mute true gives 0, mute false gives 1.
    GlobalValue::SoundOpen = mute ? 0 : 1;
    engine()->store().SetInt("Sound", GlobalValue::SoundOpen);
}
