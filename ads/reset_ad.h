// The hidden switch of the on-screen ad log.
#pragma once

#include "engine/scene/component.h"

namespace OstraLib {

// Sits on the scene's hidden control; the control calls AdLogSwitch.
class ResetAD : public engine::Behaviour {
  public:
    static inline ResetAD* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    // Flips the on-screen ad log; turning it on while the test switch is set also fetches the test ad
    // record. Always deletes "CommentDone", which nothing else reads.
    void AdLogSwitch();
};

}  // namespace OstraLib
