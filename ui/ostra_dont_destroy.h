// The one object that keeps the ad machinery reachable, and its preload shortcuts.
#pragma once

#include "engine/scene/component.h"

namespace OstraLib {

class OstraDontDestroy : public engine::Behaviour {
  public:
    static inline OstraDontDestroy* instance = nullptr;

    // The first one keeps its node (and so the ad machinery under it) across scene loads; a second one
    // removes its own node, so every scene may carry one.
    void Awake() override;
    void OnDestroy() override;

    static void PreLoadInter();
    static void PreLoadVideo();
};

}  // namespace OstraLib
