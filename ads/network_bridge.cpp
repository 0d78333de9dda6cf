// The bridge table: what each network's operations reach on the activity.
#include "ads/network_bridge.h"

#include <array>

#include "ads/ad_bridge.h"
#include "ads/native_activity.h"
#include "engine/core/log.h"

namespace OstraLib {
namespace {

using Calls = NetworkBridge::KindCalls;
// Answers each ad operation from a constant table row: Of picks the row, and Init, Ready, Show and
// Forward turn its method names into calls on the activity, with the network's number as the only
// argument. A null name means no call, so networks differ in data and not in code. Blocked is
// asked before each native call and reads the enable flag afresh, so switching a guarded network
// off works at once.
constexpr Calls kFull{"isInterReady", "showInter", "loadInter"};
constexpr Calls kVideo{"isVideoReady", "showVideo", "loadVideo"};
constexpr Calls kNothing{};
// Only showLocks is set: Ready answers false, and Show takes the lock and then forwards a null
// name, which calls nothing.
constexpr Calls kLockOnly{nullptr, nullptr, nullptr, nullptr, true};

// type, guarded, init, banner-capable, interstitial, video, banner.
constexpr std::array<NetworkBridge, AD_NUM> kBridges = {{
    NetworkBridge({AD_GDT, false, nullptr, false, kNothing, kNothing, kNothing}),
    NetworkBridge({AD_ADMOB, false, "initAds", true, kFull, kVideo, kNothing}),
    NetworkBridge({AD_CHARTBOOST, true, "initAds", false, kFull, kVideo, kNothing}),
    NetworkBridge({AD_APPLOVIN, true, nullptr, true, kLockOnly, kLockOnly, kNothing}),
    NetworkBridge({AD_IRONSRC,
                   true,
                   "initAds",
                   true,
                   kFull,
                   {"isVideoReady", "showVideo"},
                   {"isBannerReady", "showBanner", "loadBanner", "removeBanner"}}),
    NetworkBridge({AD_VUNGLE, false, "initAds", false, kFull, kVideo, kNothing}),
    NetworkBridge({AD_LUDO, true, nullptr, true, kNothing, kNothing, kNothing}),
    NetworkBridge({AD_FACEBOOK, false, "initAds", true, kFull, kVideo, kNothing}),
    NetworkBridge({AD_BYTEDANCE, true, nullptr, false, kNothing, kNothing, kNothing}),
    NetworkBridge({AD_UPLTV, true, nullptr, true, kNothing, kNothing, kNothing}),
    NetworkBridge({AD_COMPETITOR, false, nullptr, false, kNothing, kNothing, kNothing}),
}};
constexpr NetworkBridge kNoBridge({AD_NONE, false, nullptr, false, kNothing, kNothing, kNothing});

}  // namespace

const NetworkBridge& NetworkBridge::Of(int type) {
    // Rows are found by position, so kBridges must list them in the order of the AdType values;
    // IsAdType keeps other numbers away from the index.
    return IsAdType(type) ? kBridges[static_cast<size_t>(type)] : kNoBridge;
}

bool NetworkBridge::Disable() const {
    return AdBridge::instance().IsAdEnable(row_.type) == 0;
}

void NetworkBridge::Init() const {
    // Forward checks this too, but here it also keeps a switched-off network out of the log. A
    // network without a start-up method is still logged.
    if (Blocked())
        return;
    engine::Log("--init {}", AdTypeName(row_.type));
    Forward(row_.init);
}

bool NetworkBridge::Ready(const KindCalls& calls) const {
    // The name is tested first, so a kind without a ready method answers false without asking for
    // the enable flag or the activity.
    return calls.ready && !Blocked() &&
           NativeActivity::Instance()->Call<bool>(calls.ready, int32_t{row_.type});
}

void NetworkBridge::Show(const KindCalls& calls) const {
    // Must come before the lock: Forward's own check would stop the native call but not LockAding,
    // and a switched-off network would then leave the lock set.
    if (Blocked())
        return;
    if (calls.showLocks)
        AdBridge::instance().LockAding();
    Forward(calls.show);
}

void NetworkBridge::ShowBanner(int) const {
    Show(row_.banner);
}

void NetworkBridge::Forward(const char* method) const {
    if (method && !Blocked())
        NativeActivity::Instance()->Call(method, int32_t{row_.type});
}

}  // namespace OstraLib
