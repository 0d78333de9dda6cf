// The desktop sound output through SDL2_mixer. Free of SDL types, so the app can include it.
#pragma once

#include <memory>

#include "engine/audio/audio_output.h"

namespace engine {

// Opens the default audio device; null (logged) when there is none, and the game then runs silent.
std::unique_ptr<AudioOutput> OpenSdlAudio();

}  // namespace engine
