// The engine that the process-wide ad objects draw their random numbers from and start their timers on.
#pragma once

namespace engine {
class Engine;
}

namespace OstraLib {

struct AdHost {
    // Set by the rewarded-video controller when it wakes and cleared when it goes. Without one, draws
    // take r = 0 and the ad-showing lock is released at once instead of 0.5 s later.
    static inline engine::Engine* engine = nullptr;
};

}  // namespace OstraLib
