// Keeping interface elements beside the world.
#include "ui/world_anchored.h"

#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

// Returns 0 when the camera or canvas is not found or a size is not positive, and then leaves
// *canvasSize untouched; callers must check for a positive result first.
float CanvasUnitsPerWorld(engine::Engine& engine, engine::Vec2* canvasSize) {
    engine::Node* cameraNode = engine.scene().Find("Main Camera");
    engine::Node* canvasNode = engine.scene().Find("Canvas");
    auto* camera = cameraNode ? cameraNode->Get<engine::Camera>() : nullptr;
    auto* canvas = canvasNode ? canvasNode->Get<engine::Canvas>() : nullptr;
    engine::Vec2 screen = engine.screenSize();
    if (!camera || !canvas || camera->orthographicSize <= 0 || screen.y <= 0)
        return 0;
    float scale = canvas->ScaleFactor(screen);
    // Screen pixels divided by the scaler's factor give interface units: 1440 pixels at a factor
    // of 1.5 are 960 units.
    engine::Vec2 size{screen.x / scale, screen.y / scale};
    if (canvasSize)
        *canvasSize = size;
    return screen_fit::UnitsPerWorld(size, camera->orthographicSize);
}

void WorldAnchored::Update() {
    auto* rect = node().Get<engine::RectTransform>();
    float unitsPerWorld = CanvasUnitsPerWorld(*engine());
    // Only the height follows the world's scale; x stays as designed. With the world at 0.8 of its
    // designed scale, a y of 300 becomes 240.
    if (rect && unitsPerWorld > 0)
        rect->SetAnchoredPosition({designPos.x, designPos.y * (unitsPerWorld / kDesignUnits)});
}
