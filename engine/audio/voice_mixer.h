// The voices of the sound output: clips of 16-bit stereo samples added together, as a sound card asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A fixed number of voices, each playing one clip from its start to its end. The samples a voice plays
// are borrowed: they must outlive it (HaltAll or the end of the clip frees the voice). Not locked: the
// output holds the device's lock around Start and HaltAll while the device's thread calls Mix.
class VoiceMixer {
  public:
    explicit VoiceMixer(size_t voices) : voices_(voices) {}

    // Starts the samples (interleaved left, right) on a free voice; false, and nothing plays, when every
    // voice is busy.
    bool Start(std::span<const int16_t> samples);
    // Silences every voice at once.
    void HaltAll();
    // Fills `out` with the sum of the playing voices, clipped to the 16-bit range (silence when none
    // plays), and moves them on; a voice that reaches its clip's end is free again.
    void Mix(std::span<int16_t> out);
    size_t playing() const;

  private:
    struct Voice {
        std::span<const int16_t> samples;
        size_t at = 0;
        bool busy() const { return at < samples.size(); }
    };
    std::vector<Voice> voices_;
};

}  // namespace engine
