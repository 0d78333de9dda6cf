// The enable table and the lock access.
#include "ads/ad_bridge.h"

#include "ads/ading.h"
#include "ads/competitor_setup.h"

namespace OstraLib {

AdBridge& AdBridge::instance() {
    static AdBridge bridge;
    return bridge;
}

void AdBridge::SetAdEnable(int adTypeIndex, int val) {
    // An index outside 0..10 is dropped without a report. The value is stored as given: AdsManager
    // starts networks at > 0 and switches on those at exactly 0, so a negative value keeps a
    // network out of both.
    if (IsAdType(adTypeIndex))
        adEnableAndroid[static_cast<size_t>(adTypeIndex)] = val;
}

int AdBridge::IsAdEnable(int adTypeIndex) const {
    return IsAdType(adTypeIndex) ? adEnableAndroid[static_cast<size_t>(adTypeIndex)] : 0;
}

void AdBridge::LockAding() {
    Ading::instance().Lock();
}

// IsAding() can stay true after this returns, because Ading delays the release while a host engine
// is set.
void AdBridge::UnlockAding() {
    Ading::instance().Unlock();
}

void AdBridge::SetInterLoadPriority(int priority) {
    if (CompetitorSetup::instance)
        CompetitorSetup::instance->SetInterLoadPriority(priority);
}

void AdBridge::SetVideoLoadPriority(int priority) {
    if (CompetitorSetup::instance)
        CompetitorSetup::instance->SetVideoLoadPriority(priority);
}

bool AdBridge::IsAding() const {
    return Ading::instance().ading();
}

}  // namespace OstraLib
