// The desktop sound output through SDL's audio device. Free of SDL types, so the app can include it.
#pragma once

#include <memory>
#include <thread>

#include "engine/audio/audio_output.h"

namespace engine {

// Opens the default audio device; null (logged) when there is none, and the game then runs silent.
std::unique_ptr<AudioOutput> OpenSdlAudio();

class Engine;

// Opens the audio device on a worker thread, so the window shows its first picture meanwhile and a
// missing sound card (whose probing and shutdown take a tenth of a second) delays nothing. The output
// reaches engine.audio through Engine::Post once it is open; until then the game is silent. Destroying
// it waits for the worker and takes the output away from the engine.
class BackgroundAudio {
  public:
    explicit BackgroundAudio(Engine& engine);
    ~BackgroundAudio();
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;

  private:
    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;  // written by the worker, read only after it is joined
    std::thread worker_;
};

}  // namespace engine
