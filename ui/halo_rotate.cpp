// The turning glow.
#include "ui/halo_rotate.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"

void HaloRotate::Update() {
    count -= speed * engine()->clock.deltaTime();
    // A full turn added changes nothing visible and keeps the number small: -361 becomes -1.
    if (count < -360)
        count += 360;
    node().SetLocalRotation(count);
}
