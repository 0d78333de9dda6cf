// The ad settings' start-up duties.
#include "ads/configuration.h"

#include "ads/ad_bridge.h"
#include "ads/ads_manager.h"

namespace OstraLib {

Configuration& Configuration::instance() {
    // Built on the first call and not at program start, so the hooks below are installed at that
    // moment.
    static Configuration configuration;
    return configuration;
}

Configuration::Configuration() {
    AdsManager::instance().SetAdStarted([](const std::string&) {});
    AdsManager::instance().SetAdFinished([](const std::string&) {});
}

void Configuration::InitDefaultAdEnable() const {
    // The same number is the slot in the table and the network in AdBridge; the table has AD_NUM
    // entries, so the index stays in range.
    for (int type = 0; type < AD_NUM; ++type)
        AdBridge::instance().SetAdEnable(type, adEnableAdnroid[static_cast<size_t>(type)]);
}

}  // namespace OstraLib
