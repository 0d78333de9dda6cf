// Playing a node's sound through the engine's audio output.
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"

namespace engine {

void AudioSource::Play() {
    if (mute)
        return;
    if (Engine* eng = engine(); eng && eng->audio)
        eng->audio->Play(clip);
}

}  // namespace engine
