#include "engine/audio/voice_mixer.h"

#include <algorithm>

namespace engine {

bool VoiceMixer::Start(std::span<const int16_t> samples) {
    // An empty clip would leave its slot idle, so it is refused rather than reported as started.
    if (samples.empty())
        return false;
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.busy(); });
    if (free == voices_.end())
        return false;
    *free = {samples, 0};
    return true;
}

void VoiceMixer::HaltAll() {
    for (Voice& v : voices_)
        v = {};
}

void VoiceMixer::Mix(std::span<int16_t> out) {
    // Most of the time nothing plays, and the device still asks for a buffer every few milliseconds.
    if (playing() == 0) {
        std::fill(out.begin(), out.end(), int16_t{0});
        return;
    }
    // Summed wide, then clipped once: two loud voices saturate instead of wrapping round.
    for (size_t i = 0; i < out.size(); ++i) {
        int32_t sum = 0;
        for (Voice& v : voices_)
            if (v.busy())
                sum += v.samples[v.at++];
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
    }
}

size_t VoiceMixer::playing() const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy(); }));
}

}  // namespace engine
