// The enable table and the lock access.
#include "ads/ad_bridge.h"

#include "ads/ading.h"

namespace OstraLib {

AdBridge& AdBridge::instance() {
    static AdBridge bridge;
    return bridge;
}

void AdBridge::SetAdEnable(int adTypeIndex, int val) {
    if (IsAdType(adTypeIndex))
        adEnableAndroid[static_cast<size_t>(adTypeIndex)] = val;
}

int AdBridge::IsAdEnable(int adTypeIndex) const {
    return IsAdType(adTypeIndex) ? adEnableAndroid[static_cast<size_t>(adTypeIndex)] : 0;
}

void AdBridge::LockAding() {
    Ading::instance().Lock();
}

void AdBridge::UnlockAding() {
    Ading::instance().Unlock();
}

bool AdBridge::IsAding() const {
    return Ading::instance().ading();
}

}  // namespace OstraLib
