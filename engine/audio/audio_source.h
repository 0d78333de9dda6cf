// A sound attached to a node: its clip and mute flag, played through the engine's audio output.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
  public:
    SoundClip clip;
    bool mute = false;

    // Nothing happens while muted, outside a scene or when the engine has no audio output.
    void Play();
};

}  // namespace engine
