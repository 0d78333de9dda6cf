// The game's sounds: one audio source per event, each a child node of the manager, and the sound switch.
// The manager's node is kept across scene loads.
#pragma once

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

class SoundManager : public engine::Behaviour {
  public:
    enum Source {
        PutSource,          // a piece lands
        RotateSource,       // a piece turns
        MixSource,          // a merge
        Mix9Source,         // a merge of nines
        ClearSource,        // the bomb or the continue clears cells
        CollectCoinSource,  // coins gained
        GoldFlySource,      // the gift's coins arrived
        GameOverSource,
        ButtonSource,  // any button
    };
    static constexpr int kSourceCount = ButtonSource + 1;

    static inline SoundManager* mInstance = nullptr;
    static SoundManager* instance() { return mInstance; }

    // Plays a source of the single manager; nothing happens while none exists.
    static void Play(Source source);
    // The sound every button makes when clicked.
    void AddButtonSource() { Play(ButtonSource); }

    // The sound switch: mutes or unmutes every source and what is playing, and records the choice the
    // way the settings expect it: GlobalValue::SoundOpen and "Sound" are 1 with sound on, 0 with it off.
    void SetMute(bool mute);
    bool mute() const { return mute_; }

    // The designed sound of a source.
    static engine::SoundClip Clip(Source source);
    engine::AudioSource& source(Source source) const { return *sources_[source]; }

    void Awake() override;
    void OnDestroy() override;

  private:
    std::array<engine::AudioSource*, kSourceCount> sources_{};
    bool mute_ = false;
};
