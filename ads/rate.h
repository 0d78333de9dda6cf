// Rating the game: its page in the app store, opened in the desktop's browser on a player's press.
#pragma once

#include "engine/scene/component.h"

namespace OstraLib {

class Rate : public engine::Behaviour {
  public:
    static inline Rate* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Opens LinkSettings::current.storePage. Without a browser (headless runs, tests) or an address it
    // is only logged.
    void RateStar();
};

}  // namespace OstraLib
