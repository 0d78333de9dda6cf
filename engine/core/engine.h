// The engine: clocks, input, tweens, routines, the settings store, data files, randomness and the scene,
// stepped one frame at a time in a fixed order.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/desktop_services.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/input/touch.h"
#include "engine/net/http_client.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"
#include "engine/scene/texture.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class AudioOutput;

struct EngineConfig {
    Vec2 screenSize{720, 1280};
    std::filesystem::path dataDir;  // empty: an in-memory store and no data files (tests)
    uint64_t seed = 1;
};

class Engine {
  public:
    explicit Engine(const EngineConfig& config);
    ~Engine();

    // One frame of `realDt` seconds: queued main-thread work, input, Start and Update of behaviours in
    // tree order, tweens, routines and delayed calls, deferred destruction. Rendering is the backend's.
    // A frame after an idle sleep stands for `frameSteps` frames at the target rate (Clock::frameSteps).
    void Frame(float realDt, int frameSteps = 1);

    // Seconds from now in which no frame has anything to do as long as no input comes: 0 while anything
    // animates (a tween, a held finger, posted work, a routine waiting for frames or a condition, a
    // behaviour that asks for every frame), else the time until the first routine, delayed call or
    // behaviour (Behaviour::IdleSeconds) is due. A window may sleep that long.
    float IdleSeconds();

    // Replaces the scene; the old one's tweens and routines stop at once. Called during a frame (from a
    // button or a behaviour), the old scene stays alive until the frame ends, so the code that is running
    // in it finishes safely.
    Scene& LoadScene(std::string name);
    Scene& scene() { return *scene_; }

    // Runs fn on the main thread at the start of the next frame; safe to call from any thread.
    void Post(std::function<void()> fn);
    // Called (under a lock, from the posting thread) whenever work is posted: a sleeping window wakes
    // for it. Empty: nothing is called.
    void SetWakeUp(std::function<void()> wake);

    // Background state: while paused, frames do not advance the clocks.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    Clock clock;
    Random random;
    Input input;
    TweenManager tweens;
    RoutineRunner routines;
    SettingsStore& store() { return *store_; }
    DataFolder& data() { return data_; }
    // Writes the saved games off the main thread, in order with the store; its answers come each frame.
    FileWriter& files() { return files_; }
    // The web layer; its results arrive as posted work.
    net::HttpClient& http() { return *http_; }
    // Where sounds play; null keeps the game silent (headless runs, tests). Owned by the program.
    AudioOutput* audio = nullptr;

    // The browser and the clipboard; only a window back end fills them in.
    DesktopServices desktop;
    // Pictures from outside (downloaded icons); engine/sdl's InstallImageDecoder fills it in.
    ImageDecoder decodeImage;

    // Interface hit-testing hook run in the input step; the renderer's layout installs it.
    std::function<void(Engine&)> dispatchInterfaceInput;

  private:
    void DrainPosted();

    Vec2 screenSize_;
    bool applicationPaused_ = false;
    std::unique_ptr<SettingsStore> store_;
    DataFolder data_;
    FileWriter files_{store_.get()};  // ends before the store, with its queued work done
    std::unique_ptr<net::HttpClient> http_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Scene>> retired_;
    bool inFrame_ = false;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> wake_;
};

}  // namespace engine
