// The ad-showing lock and its delayed release.
#include "ads/ading.h"

#include "ads/ad_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/timer.h"

namespace OstraLib {

Ading& Ading::instance() {
    static Ading lock;
    return lock;
}

void Ading::Lock() {
    engine::Log("--ading lock...");
    // A flag, not a count: after two locks a single release clears it.
    ading_ = true;
}

void Ading::Unlock() {
    engine::Log("--ading try unlock...");
    if (!AdHost::engine) {
        DelayUnlock();
        return;
    }
    // Capturing this is sound because the lock is a static object that outlives the scene and its
    // timers.
    Timer::createTimer(AdHost::engine->scene(), "AdUnlockTimer").startTiming(kUnlockDelay, [this] {
        DelayUnlock();
    });
}

void Ading::DelayUnlock() {
    engine::Log("--ading unlock...");
    ading_ = false;
}

}  // namespace OstraLib
