// The desktop sound output through SDL's audio device. Free of SDL types, so the app can include it.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "engine/audio/audio_output.h"

namespace engine {

// Opens the default audio device; null (logged) when there is none, and the game then runs silent.
std::unique_ptr<AudioOutput> OpenSdlAudio();

class Engine;

// Opens the audio device on a worker thread at the player's first press (a finger, a mouse button or a
// key), so a game nobody touches never starts the sound system, whose set-up stays in memory (a megabyte
// and more of its libraries and configuration, even where it finds no device), and the first picture
// waits for nothing. The sounds answer presses: a button's plays when it is let go, after the press that
// began the opening. The output reaches engine.audio through Engine::Post once it is open; until then the
// game is silent. Destroying it waits for the worker and takes the output away from the engine.
class BackgroundAudio {
  public:
    using Opener = std::function<std::unique_ptr<AudioOutput>()>;
    explicit BackgroundAudio(Engine& engine, Opener open = OpenSdlAudio);
    ~BackgroundAudio();
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;

  private:
    void Start();

    Engine& engine_;
    Opener open_;
    std::unique_ptr<AudioOutput> output_;  // written by the worker, read only after it is joined
    std::thread worker_;
};

}  // namespace engine
