// SDL's audio device behind AudioOutput: each clip is synthesised into samples the first time it plays and
// the voice mixer adds the playing ones together on the device's thread.
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <vector>

#include "engine/audio/voice_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// Enough for a burst of merges, coins and button clicks at once; when all are busy a sound is dropped.
constexpr size_t kVoices = 16;

class SdlAudio final : public AudioOutput {
  public:
    SdlAudio() : mixer_(kVoices) {}
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device for 16-bit stereo; SDL converts for the device when it differs.
    bool Open() {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = &SdlAudio::Fill;
        want.userdata = &mixer_;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0)
            return false;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    ~SdlAudio() override {
        // Closing stops the device's thread, so nothing reads the samples freed after it.
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(const SoundClip& clip) override {
        if (muted_)
            return;
        const std::vector<int16_t>* samples = SamplesFor(clip);
        if (!samples)
            return;
        SDL_LockAudioDevice(device_);
        mixer_.Start(*samples);
        SDL_UnlockAudioDevice(device_);
    }

    void SetMuted(bool muted) override {
        muted_ = muted;
        if (muted) {
            SDL_LockAudioDevice(device_);
            mixer_.HaltAll();
            SDL_UnlockAudioDevice(device_);
        }
    }

  private:
    struct Entry {
        SoundClip clip;
        std::vector<int16_t> pcm;
    };

    static void Fill(void* mixer, Uint8* stream, int bytes) {
        static_cast<VoiceMixer*>(mixer)->Mix(
            {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
    }

    // The samples stay where they are while the device may play them: entries live in a list.
    const std::vector<int16_t>* SamplesFor(const SoundClip& clip) {
        auto it =
            std::find_if(sounds_.begin(), sounds_.end(), [&](const Entry& e) { return e.clip == clip; });
        if (it != sounds_.end())
            return &it->pcm;
        std::vector<float> mono = Synthesize(clip, kSampleRate);
        if (mono.empty())
            return nullptr;
        std::vector<int16_t> pcm;
        pcm.reserve(mono.size() * kChannels);
        for (float s : mono)
            for (int c = 0; c < kChannels; ++c)
                pcm.push_back(static_cast<int16_t>(std::lround(s * 32767.0f)));
        sounds_.push_back({clip, std::move(pcm)});
        return &sounds_.back().pcm;
    }

    bool muted_ = false;
    VoiceMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::list<Entry> sounds_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("no sound: {}", SDL_GetError());
        return nullptr;
    }
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->Open()) {
        Log("no sound: {}", SDL_GetError());
        return nullptr;  // its end quits the audio subsystem again
    }
    return audio;
}

BackgroundAudio::BackgroundAudio(Engine& engine) : engine_(engine) {
    worker_ = std::thread([this] {
        output_ = OpenSdlAudio();
        if (AudioOutput* opened = output_.get())
            engine_.Post([this, opened] { engine_.audio = opened; });
        // SDL frees the per-thread error text only for threads it started itself.
        SDL_TLSCleanup();
    });
}

BackgroundAudio::~BackgroundAudio() {
    worker_.join();
    engine_.audio = nullptr;
}

}  // namespace engine
