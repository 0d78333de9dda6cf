// The flying reward's one flight.
#include "services/reward_progress.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace OstraLib {

void RewardProgress::Start() {
    engine::Node& self = node();
    engine::Vec3 at = self.position();
    // Flattened before the tween is made, so the flight starts from z = 0; the target keeps its
    // own z.
    at.z = 0;
    self.SetPosition(at);
    engine::Log("pos {},{},{},target {},{},{}", at.x, at.y, at.z, targetPosition.x, targetPosition.y,
                targetPosition.z);
    engine::Engine& eng = *engine();
    // The random duration keeps copies launched together from landing in step. The callback refers
    // to the node itself, so it outlasts this method.
    eng.tweens.Move(self, targetPosition, eng.random.Range(kMinSeconds, kMaxSeconds))
        ->SetEase(engine::Ease::InOutQuart)
        .OnComplete([&self] { self.Destroy(); });
}

}  // namespace OstraLib
