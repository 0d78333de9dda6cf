// SDL2_mixer behind AudioOutput: each clip is synthesised into a chunk the first time it plays.
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// Enough for a burst of merges, coins and button clicks at once; when all are busy a sound is dropped.
constexpr int kVoices = 16;

class SdlAudio final : public AudioOutput {
  public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    ~SdlAudio() override {
        Mix_HaltChannel(-1);
        for (auto& entry : chunks_)
            Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(const SoundClip& clip) override {
        if (muted_)
            return;
        if (Mix_Chunk* chunk = ChunkFor(clip))
            Mix_PlayChannel(-1, chunk, 0);
    }

    void SetMuted(bool muted) override {
        muted_ = muted;
        if (muted)
            Mix_HaltChannel(-1);
    }

  private:
    // The chunk borrows pcm's memory, which does not move when the entry does.
    struct Entry {
        SoundClip clip;
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk;
    };

    Mix_Chunk* ChunkFor(const SoundClip& clip) {
        auto it =
            std::find_if(chunks_.begin(), chunks_.end(), [&](const Entry& e) { return e.clip == clip; });
        if (it != chunks_.end())
            return it->chunk;
        std::vector<float> mono = Synthesize(clip, kSampleRate);
        if (mono.empty())
            return nullptr;
        std::vector<int16_t> pcm;
        pcm.reserve(mono.size() * kChannels);
        for (float s : mono)
            for (int c = 0; c < kChannels; ++c)
                pcm.push_back(static_cast<int16_t>(std::lround(s * 32767.0f)));
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                                             static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
        if (!chunk) {
            LogWarning("sound {} could not be made: {}", clip.name, Mix_GetError());
            return nullptr;
        }
        chunks_.push_back({clip, std::move(pcm), chunk});
        return chunk;
    }

    bool muted_ = false;
    std::vector<Entry> chunks_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("no sound: {}", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so chunks are always 16-bit stereo.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
        Log("no sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    return std::make_unique<SdlAudio>();
}

BackgroundAudio::BackgroundAudio(Engine& engine) : engine_(engine) {
    worker_ = std::thread([this] {
        output_ = OpenSdlAudio();
        if (AudioOutput* opened = output_.get())
            engine_.Post([this, opened] { engine_.audio = opened; });
    });
}

BackgroundAudio::~BackgroundAudio() {
    worker_.join();
    engine_.audio = nullptr;
}

}  // namespace engine
