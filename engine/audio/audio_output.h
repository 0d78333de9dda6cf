// Where sounds go: the platform's audio device, a silent stand-in, or a test's recorder.
#pragma once

#include "engine/audio/sound_clip.h"

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts the clip now, over whatever else is playing.
    virtual void Play(const SoundClip& clip) = 0;
    // While muted nothing plays; muting also silences what is playing.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace engine
