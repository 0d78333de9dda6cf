/*
 * Derives from the main camera the mapping between world and pixels that drawing, layout and
 * hit-testing share.
 */
#include "engine/render/view.h"

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace engine {

Camera* MainCamera(const Scene& scene) {
    Node* node = scene.Find("Main Camera");
    return node ? node->Get<Camera>() : nullptr;
}

View View::Of(const Scene& scene, Vec2 screen) {
    View view;
    view.screen = screen;
    Camera* camera = MainCamera(scene);
    float halfHeight = camera ? camera->orthographicSize : 10.0f;
    if (camera) {
        view.centre = camera->node().position().xy();
        view.background = camera->background;
    }
    // Height 1280 and size 10 give 1280 / 20 = 64; a size of 0 gives 0, which LayoutInterface
    // turns down.
    view.pixelsPerUnit = halfHeight > 0 ? screen.y / (2 * halfHeight) : 0;
    return view;
}

}  // namespace engine
