// Keeping interface elements beside the world.
#include "ui/world_anchored.h"

#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

void WorldAnchored::Update() {
    engine::Node* cameraNode = engine()->scene().Find("Main Camera");
    engine::Node* canvasNode = engine()->scene().Find("Canvas");
    auto* camera = cameraNode ? cameraNode->Get<engine::Camera>() : nullptr;
    auto* canvas = canvasNode ? canvasNode->Get<engine::RectTransform>() : nullptr;
    auto* rect = node().Get<engine::RectTransform>();
    // Leaves the position as it was until all parts exist, and keeps the division below away from
    // zero.
    if (!camera || !canvas || !rect || camera->orthographicSize <= 0 || canvas->rectSize.y <= 0)
        return;
    // orthographicSize is half the visible height: a canvas height of 1920 at size 20 gives 48
    // units, so a designed y of 400 becomes 300.
    float unitsPerWorld = canvas->rectSize.y / (2 * camera->orthographicSize);
    rect->SetAnchoredPosition({designPos.x, designPos.y * (unitsPerWorld / kDesignUnits)});
}
