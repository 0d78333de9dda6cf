// A headless game on the virtual clock: the scene "Main" over a temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/main_scene.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/ui_layout.h"
#include "engine/store/data_folder.h"
#include "play/game_controller.h"
#include "services/common.h"
#include "services/track_event.h"
#include "support/temp_dir.h"
#include "ui/button_manager.h"

class GameFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        GlobalValue::Gamemode = GameMode::Rectangle;
        GlobalValue::IsPlayingGame = false;
        OstraLib::Common::deviceLanguage = "English";
        previousSink_ =
            OstraLib::TrackEvent::SetSink([this](const OstraLib::TrackedEvent& e) { events.push_back(e); });
        // A new log clock starts the flood limit afresh: lines that earlier tests of this process
        // repeated are not held back from this one.
        previousLogClock_ = engine::SetLogClock(nullptr);
    }
    void TearDown() override {
        eng_.reset();
        engine::SetLogClock(std::move(previousLogClock_));
        OstraLib::TrackEvent::SetSink(std::move(previousSink_));
    }

    // Starts (or restarts, keeping the data folder) the program at the given screen size.
    engine::Engine& Launch(engine::Vec2 screen = {720, 1280}) {
        eng_.reset();
        engine::EngineConfig config;
        config.screenSize = screen;
        config.dataDir = dir.path();
        config.seed = 7;
        eng_ = std::make_unique<engine::Engine>(config);
        eng_->data().SetFileLayer(fileLayer);
        engine::InstallInterfaceInput(*eng_);
        BuildMainScene(*eng_);
        return *eng_;
    }
    // Presses a mode button and lets the game screen start.
    void StartMode(GameMode mode) {
        if (mode == GameMode::Hexagon)
            ButtonManager::instance()->ClickHexagonModeBtn();
        else
            ButtonManager::instance()->ClickRectModeBtn();
        Step(1);
    }
    // Each frame waits for the files it queued, so a test reads what the frame saved (the writer's own
    // order is tested on its own, with a writer the test holds).
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            eng_->Frame(kFrame);
            eng_->files().Finish();
        }
    }
    engine::Engine& eng() { return *eng_; }

    TempDir dir;
    // The data folder's system calls in every launch; a test replaces steps of it to make them fail.
    engine::FileLayer fileLayer = engine::FileLayer::Posix();
    std::vector<OstraLib::TrackedEvent> events;

  private:
    std::unique_ptr<engine::Engine> eng_;
    OstraLib::TrackEvent::Sink previousSink_;
    std::function<double()> previousLogClock_;
};
