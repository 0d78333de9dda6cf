/*
 * Flips the shared log flag, hides the log text at once when it goes off, and on some switch-ons
 * starts a test fetch through VornAdRequest.
 */
#include "ads/reset_ad.h"

#include "ads/vorn_ad_request.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "services/common.h"

namespace OstraLib {

void ResetAD::OnDestroy() {
    // A newer ResetAD may already have taken the slot in Awake.
    if (instance == this)
        instance = nullptr;
}

void ResetAD::AdLogSwitch() {
    Common::logOpen = !Common::logOpen;
    if (!Common::logOpen)
        if (engine::Node* log = Common::FindObject(&node(), "LogShowText"))
            log->SetActive(false);
    if (Common::logOpen && Common::adTestOpen && VornAdRequest::instance)
        VornAdRequest::instance->GetAdConfigTest();
    if (engine::Engine* eng = engine())
        eng->store().DeleteKey("CommentDone");
}

}  // namespace OstraLib
