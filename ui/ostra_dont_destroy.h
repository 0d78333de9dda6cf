// The one object that keeps the ad machinery reachable, and its preload shortcuts.
#pragma once

#include "engine/scene/component.h"

namespace OstraLib {

class OstraDontDestroy : public engine::Behaviour {
  public:
    static inline OstraDontDestroy* instance = nullptr;

    // A second one removes its own node, so scenes may each carry one.
    void Awake() override;
    void OnDestroy() override;

    static void PreLoadInter();
    static void PreLoadVideo();
};

}  // namespace OstraLib
