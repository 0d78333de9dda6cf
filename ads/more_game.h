// The support library's more-games pieces: the maker's developer page in the app store, and the banner.
#pragma once

namespace engine {
class Engine;
}

namespace OstraLib {

class MoreGame {
  public:
    static MoreGame& instance();
    // Logs "--open google play market" and opens the developer page (LinkSettings::developerPage) in the
    // desktop's browser; without a browser or an address it is only logged.
    void MoreGameLink(engine::Engine& engine);
    // Shows the bottom banner, as the more-games screen opens.
    void ShowBanner();
};

}  // namespace OstraLib
