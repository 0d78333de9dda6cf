// The platform layer on the desktop: the data folder players always had, the device's language, the
// renderer a window takes, the hints set before a window opens; a lost graphics device rebuilds every
// texture; going to the background writes the settings store out.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/platform.h"
#include "engine/store/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/window_pixels.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts them back.
class Environment {
  public:
    ~Environment() {
        for (auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void Set(const char* name, const char* value) {
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may not survive setenv. nullopt records that the variable was not set, which
        // differs from set but empty.
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// With XDG_DATA_HOME set, the folder lies directly in it; with it unset, the path is built from
// HOME through .local/share. Both point into the temporary folder, so the result does not depend
// on the account running the test.
TEST(Platform, TheDataFolderIsTheOneTheGameAlwaysUsed) {
    TempDir dir;
    Environment env;
    env.Set("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
    EXPECT_EQ(platform::DataFolder(), dir.path() / "xdg" / "lumatile");
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", dir.path().c_str());
    EXPECT_EQ(platform::DataFolder(), dir.path() / ".local" / "share" / "lumatile");
}

// LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG in the usual locale lookup, so they
// are cleared to let LANG decide. Territory and encoding are dropped: zh_TW.UTF-8 gives zh.
TEST(Platform, TheLanguageIsThePreferredLocales) {
    Environment env;
    env.Set("LANGUAGE", nullptr);
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(platform::PreferredLanguage(), "zh");
    env.Set("LANG", "en_GB.UTF-8");
    EXPECT_EQ(platform::PreferredLanguage(), "en");
}

TEST(Platform, TheDesktopTakesTheSoftwareRendererOnlyWithoutAGraphicsDevice) {
    Environment env;
    // A driver named in the caller's environment would decide the first check, as it does the
    // second, where LIBGL_ALWAYS_SOFTWARE is still set and yet the accelerated renderer is chosen.
    env.Set("SDL_RENDER_DRIVER", nullptr);
    env.Set("LIBGL_ALWAYS_SOFTWARE", "1");
    EXPECT_EQ(platform::ChooseRenderer(), platform::Renderer::Software);
    env.Set("SDL_RENDER_DRIVER", "opengl");  // a renderer asked for by name is tried
    EXPECT_EQ(platform::ChooseRenderer(), platform::Renderer::Accelerated);
}

TEST(Platform, TheBackKeyAndPortraitAreSetBeforeTheWindowOpens) {
    Environment env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    // Hints belong to the whole process. Clearing them makes sure the values checked below were
    // set by CreateBackend and not by an earlier test.
    SDL_ResetHints();
    BackendOptions options;
    options.size = {90, 160};
    options.sizeGiven = true;
    std::unique_ptr<Backend> window = CreateBackend(options);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait");
}

TEST(Platform, ALostGraphicsDeviceRebuildsEveryTextureAndTheNextFrameIsAFreshOnesPicture) {
    Environment env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    Engine engine(EngineConfig{});
    Scene& scene = engine.scene();
    scene.root().CreateChild("Main Camera").Add<Camera>().background = {0.2f, 0.3f, 0.4f, 1};
    auto& tile = scene.root().CreateChild("tile").Add<SpriteRenderer>();
    tile.sprite = "hex_tile";
    tile.size = {2.5f, 2.2f};
    tile.color = {0.9f, 0.5f, 0.3f, 1};
    BackendOptions options;
    options.size = {180, 320};
    options.sizeGiven = true;
    // One turn of the main loop: events first, so that a pushed reset is handled before the same
    // turn's Render. Nothing in the scene moves, so pictures from different frames can be compared
    // pixel by pixel.
    auto frame = [&](Backend& backend) {
        backend.PumpEvents(engine);
        engine.Frame(1.0f / 60);
        backend.Render(engine);
        return WindowPixels(backend);
    };
    std::vector<Uint32> fresh;
    {
        std::unique_ptr<Backend> first = CreateBackend(options);
        ASSERT_NE(first, nullptr);
        fresh = frame(*first);
    }
    std::unique_ptr<Backend> window = CreateBackend(options);
    ASSERT_NE(window, nullptr);
    // This frame gives the window its textures before the reset; without it there would be nothing
    // to rebuild.
    frame(*window);
    // The capture starts after both windows are set up, so the count of 2 stands for the two
    // events pushed below, one message for each.
    LogCapture log;
    for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        EXPECT_EQ(frame(*window), fresh);
    }
    EXPECT_EQ(log.Count("every one is made again"), 2);
}

// The saved game the writer has in hand, and the counters held for it, are on disk before the app is
// left in the background: the writer's work goes on only once the pause has begun.
TEST(Platform, GoingToTheBackgroundWritesTheSavedGameAndTheStoreOut) {
    // Tells the writer's job that the pause has reached the scene. A promise takes one value, so a
    // second pause in this test would throw.
    struct PauseSeen : Behaviour {
        std::promise<void>* seen = nullptr;
        void OnApplicationPause(bool paused) override {
            if (paused)
                seen->set_value();
        }
    };
    TempDir dir;
    EngineConfig config;
    config.dataDir = dir.path();
    Engine engine(config);
    std::promise<void> pausing;
    engine.scene().root().CreateChild("Pause").Add<PauseSeen>().seen = &pausing;
    // The job waits until OnApplicationPause has run, so the file cannot be on disk before the
    // pause begins. SetApplicationPaused therefore has to tell the scene before it waits for the
    // writer; the other way round the two would wait for each other forever.
    engine.files().Queue(
        "HexGameData.json",
        [&engine, begun = pausing.get_future().share()] {
            begun.wait();
            return engine.data().WriteAtomic("HexGameData.json", "{}");
        },
        true);
    engine.store().SetInt("TotalCoinCount", 123);
    engine.SetApplicationPaused(true);
    EXPECT_FALSE(engine.store().HasPendingWrites());
    EXPECT_TRUE(engine.data().Exists("HexGameData.json"));
    // Another process reading the file now finds the value.
    EXPECT_EQ(SettingsStore::Open(dir.path() / "settings.db")->GetInt("TotalCoinCount"), 123);
}

TEST(Platform, LogLinesCanGoThroughSdlsLogWithTheirLevel) {
    struct Line {
        SDL_LogPriority priority;
        std::string text;
    };
    std::vector<Line> lines;
    SDL_LogOutputFunction previousOutput = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previousOutput, &previousData);
    // SDL takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through the user data pointer.
    SDL_LogSetOutputFunction(
        [](void* into, int, SDL_LogPriority priority, const char* message) {
            static_cast<std::vector<Line>*>(into)->push_back({priority, message});
        },
        &lines);
    // Taking the current sink out first keeps it for later; LogThroughSdl then puts its own in
    // place.
    LogSink previousSink = SetLogSink({});
    platform::LogThroughSdl();
    LogWarning("store {} is locked", "settings.db");
    LogError("no renderer");
    // Sink and output function go back before the checks, because a failed ASSERT returns at once
    // and would leave SDL with a pointer to the local vector.
    SetLogSink(std::move(previousSink));
    SDL_LogSetOutputFunction(previousOutput, previousData);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, SDL_LOG_PRIORITY_WARN);
    EXPECT_EQ(lines[0].text, "store settings.db is locked");
    EXPECT_EQ(lines[1].priority, SDL_LOG_PRIORITY_ERROR);
}

}  // namespace
}  // namespace engine
