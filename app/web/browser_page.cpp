/*
 * Answers the page's calls with JSON text about the engine handed over by OfferStateToPage. Until
 * then each call answers "null". All the answers share one string, so each call overwrites the
 * text behind the pointer returned before.
 */
#include "app/web/browser_page.h"

#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/state_dump.h"
#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui.h"

namespace {

engine::Engine* offered = nullptr;
std::string answer;

const char* Answer(const nlohmann::json& value) {
    answer = value.dump();
    return answer.c_str();
}

// A camera found here also proves that an engine was offered, so callers test only the camera.
const engine::Camera* MainCamera() {
    engine::Node* node = offered ? offered->scene().Find("Main Camera") : nullptr;
    return node ? node->Get<engine::Camera>() : nullptr;
}

}  // namespace

void OfferStateToPage(engine::Engine& engine) {
    offered = &engine;
}

extern "C" {

// Each call uses up the tracked events, so the next one lists only newer ones.
EMSCRIPTEN_KEEPALIVE const char* lumatile_state() {
    answer = offered ? DumpGameState() : "null";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumatile_screen_point(float x, float y) {
    const engine::Camera* camera = MainCamera();
    if (!camera)
        return Answer(nullptr);
    engine::Vec2 at = camera->WorldToScreen({x, y}, offered->screenSize());
    return Answer({at.x, at.y});
}

EMSCRIPTEN_KEEPALIVE const char* lumatile_element(const char* name) {
    const engine::Camera* camera = MainCamera();
    engine::Node* node = camera ? offered->scene().Find(name) : nullptr;
    const engine::RectTransform* rect = node ? node->Get<engine::RectTransform>() : nullptr;
    if (!rect)
        return Answer(nullptr);
    // Layout runs before the size and position are read, so both fit the present screen size.
    engine::LayoutInterface(offered->scene(), offered->screenSize());
    engine::Vec2 size = engine::RectSize(*node);
    // Offset from the pivot to the centre: a 200 by 100 element with pivot (0, 0) gives (100, 50).
    engine::Vec2 centre{(0.5f - rect->pivot().x) * size.x, (0.5f - rect->pivot().y) * size.y};
    engine::Vec2 at = camera->WorldToScreen(node->TransformPoint(centre), offered->screenSize());
    return Answer({{"x", at.x},
                   {"y", at.y},
                   {"shown", node->activeInHierarchy()},
                   {"accepts", engine::AcceptsPresses(*node)}});
}
}
