// The game's main scene on the hexagon board with the tutorial done, as the scene's benchmarks start.
#pragma once

#include "app/main_scene.h"
#include "engine/core/engine.h"
#include "services/track_event.h"
#include "ui/button_manager.h"

inline void StartHexagonBoard(engine::Engine& eng, int frames) {
    OstraLib::TrackEvent::SetSink(nullptr);
    BuildMainScene(eng);
    eng.store().SetInt("IsTutorial", 1);
    ButtonManager::instance()->ClickHexagonModeBtn();
    for (int i = 0; i < frames; ++i)
        eng.Frame(1.0f / 60);
}
