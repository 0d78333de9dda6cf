#include "engine/sdl/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/engine.h"
#include "engine/sdl/platform.h"

namespace engine {
namespace {

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

FrameLoop::FrameLoop(Engine& engine, Backend& backend, FrameLoopOptions options)
    : engine_(engine), backend_(backend), options_(std::move(options)) {}

void FrameLoop::CatchUp() {
    double slept = backend_.NowSeconds() - last_ - kFrameSeconds;
    if (slept <= 0)
        return;
    nominalFrames_ += slept / kFrameSeconds;
    // Rounded, with the rest carried: the clocks stay within half a frame of the time slept.
    int steps = static_cast<int>(std::lround(nominalFrames_));
    nominalFrames_ -= steps;
    engine_.Frame(static_cast<float>(slept), steps);
    ++framesRun_;
    last_ += slept;
}

void FrameLoop::Run() {
    // Work posted from another thread (a web answer, the audio device) ends an idle sleep.
    engine_.SetWakeUp([this] { backend_.WakeUp(); });
    Start();
    for (int64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        if (!options_.headless && options_.sleepWhenIdle && !backend_.NeedsFrame()) {
            float idle = engine_.IdleSeconds();
            if (idle > kFrameSeconds) {
                // What the last scenes freed goes back to the system once as the game settles.
                if (!std::exchange(releasedWhileIdle_, true))
                    platform::ReleaseFreeMemory();
                backend_.WaitEvents(std::min(idle, kLongestSleep));
                CatchUp();
            } else {
                releasedWhileIdle_ = false;
            }
        }
        if (!Step())
            break;
        if (!options_.headless) {
            // Keeps a window without vertical sync from spinning a core; an event cuts the wait short.
            double spent = backend_.NowSeconds() - last_;
            if (spent < kFrameSeconds)
                backend_.WaitEvents(kFrameSeconds - spent);
        }
    }
    engine_.SetWakeUp({});
}

void FrameLoop::Start() {
    last_ = backend_.NowSeconds();
}

bool FrameLoop::Step() {
    if (!backend_.PumpEvents(engine_))
        return false;
    if (options_.beforeFrame && !options_.beforeFrame(engine_))
        return false;
    float dt = kFrameSeconds;
    if (!options_.headless) {
        double now = backend_.NowSeconds();
        // A hitch (a dragged window, a busy machine) does not jump animations forward.
        dt = static_cast<float>(std::clamp(now - last_, 0.0, 0.1));
        last_ = now;
    }
    double cpu = options_.measure ? ThreadCpuSeconds() : 0;
    double wall = options_.measure ? backend_.NowSeconds() : 0;
    engine_.Frame(dt);
    ++framesRun_;
    if (!options_.headless || options_.drawEveryFrame)
        backend_.Render(engine_);
    if (options_.measure) {
        frameMs_.push_back((ThreadCpuSeconds() - cpu) * 1000);
        frameWallMs_.push_back((backend_.NowSeconds() - wall) * 1000);
    }
    return true;
}

}  // namespace engine
