// The frame loop: events, one engine frame, drawing, and pacing to 60 frames a second; in a window it
// sleeps while nothing is due and skips frames that would show the same picture.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/sdl/backend.h"

namespace engine {

class Engine;

struct FrameLoopOptions {
    // Headless: every frame is 1/60 s of virtual time and none waits.
    bool headless = false;
    // Headless runs draw only what is read: every frame of a benchmark, none otherwise (a screenshot draws
    // its own after the loop).
    bool drawEveryFrame = true;
    // A window may sleep through idle time (Engine::IdleSeconds).
    bool sleepWhenIdle = true;
    std::optional<int64_t> frames;  // stop after this many frames
    // Runs before each frame; false ends the loop before that frame.
    std::function<bool(Engine&)> beforeFrame;
    // Keep each frame's CPU time (engine frame and drawing) and its time on the wall clock, which also
    // counts what the frame waited for (the disk, a lock).
    bool measure = false;
};

class FrameLoop {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    // The longest sleep: an idle window still looks at its clocks once a second.
    static constexpr float kLongestSleep = 1;

    FrameLoop(Engine& engine, Backend& backend, FrameLoopOptions options);

    // Until the window closes, the frame limit is reached or beforeFrame answers false.
    void Run();
    // For a loop driven from outside (the browser's animation frames): Start once, then one Step a
    // frame, which answers false once the window closed or beforeFrame answered false. Neither sleeps.
    void Start();
    bool Step();

    int64_t framesRun() const { return framesRun_; }  // engine frames, catch-up frames included
    const std::vector<double>& frameMs() const { return frameMs_; }
    const std::vector<double>& frameWallMs() const { return frameWallMs_; }

  private:
    // After an idle sleep: one frame stands for the frames the sleep replaced, before the events that
    // woke the window are read, so a touch never lands in a frame of several seconds.
    void CatchUp();

    Engine& engine_;
    Backend& backend_;
    FrameLoopOptions options_;
    double last_ = 0;
    double nominalFrames_ = 0;  // frames at the target rate still owed to the clocks that count frames
    int64_t framesRun_ = 0;
    bool releasedWhileIdle_ = false;  // the free memory went back since the game last had frames to run
    std::vector<double> frameMs_;
    std::vector<double> frameWallMs_;
};

}  // namespace engine
