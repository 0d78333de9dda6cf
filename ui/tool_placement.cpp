// The tools' places.
#include "ui/tool_placement.h"

#include "board/screen_fit.h"
#include "engine/core/engine.h"
#include "engine/scene/ui.h"
#include "ui/world_anchored.h"

namespace {

// Beside the slot: the lower pair level with the space under the gift, refresh level with the gift's ring.
constexpr float kLowerY = -480;
constexpr float kUpperY = -322;
constexpr float kRowSpacing = 230;
constexpr float kRowWidth = 640;

}  // namespace

ToolSpots PlaceTools(engine::Vec2 canvas, float cameraSize) {
    // The ratio of the present world scale to the designed one; heights are multiplied by it so
    // that the tools stay level with the world, while widths and spacings stay in plain interface
    // units.
    float k = screen_fit::UnitsPerWorld(canvas, cameraSize) / screen_fit::kDesignUnits;
    if (!screen_fit::ToolsBesideSlot(canvas, cameraSize))
        return {{0, screen_fit::kToolRowY * k},
                {kRowWidth, screen_fit::kToolRowHeight},
                {{{-kRowSpacing, 0}, {0, 0}, {kRowSpacing, 0}}}};
    // On a canvas 1080 wide this is 540 - 96 = 444, so the tools stand at x = -444 and 444.
    float side = canvas.x / 2 - ToolPlacement::kEdgeInset;
    // The group sits at the lower level, and refresh is raised from it by (-322 + 480) * k = 158 *
    // k, which puts it at kUpperY * k from the screen's middle.
    return {{0, kLowerY * k},
            {canvas.x, screen_fit::kToolRowHeight},
            {{{-side, 0}, {side, (kUpperY - kLowerY) * k}, {side, 0}}}};
}

void ToolPlacement::Update() {
    auto* rect = node().Get<engine::RectTransform>();
    engine::Vec2 canvas;
    float unitsPerWorld = CanvasUnitsPerWorld(*engine(), &canvas);
    // The canvas size is filled in only when the scale is positive, so this check has to come
    // before it is used.
    if (!rect || unitsPerWorld <= 0)
        return;
    // Gets the camera's size back from the scale, as half the canvas height in world units: 1920 /
    // (2 * 192) = 5.
    ToolSpots spots = PlaceTools(canvas, canvas.y / (2 * unitsPerWorld));
    rect->SetAnchoredPosition(spots.bar);
    rect->SetSizeDelta(spots.barSize);
    for (size_t i = 0; i < tools.size(); ++i)
        if (auto* tool = tools[i] ? tools[i]->Get<engine::RectTransform>() : nullptr)
            tool->SetAnchoredPosition(spots.tools[i]);
}
