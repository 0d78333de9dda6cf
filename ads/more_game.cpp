// Opening the maker's developer page.
#include "ads/more_game.h"

#include "ads/ads_manager.h"
#include "ads/link_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace OstraLib {

// Opens the developer page or shows the bottom banner, through one object built on first use.
MoreGame& MoreGame::instance() {
    static MoreGame moreGame;
    return moreGame;
}

void MoreGame::MoreGameLink(engine::Engine& engine) {
    engine::Log("--open google play market");
    const std::string& page = Links().developerPage;
    // The address is empty until the links are set, and openUrl is unset without a browser.
    if (!page.empty() && engine.desktop.openUrl)
        engine.desktop.openUrl(page);
}

void MoreGame::ShowBanner() {
    AdsManager::instance().ShowADBanner(BOTTOM_Y_0);
}

}  // namespace OstraLib
