// The program: command line, engine, back end, the scene "Main" and the frame loop.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <vector>

#include "ads/ad_unit_code.h"
#include "ads/config_service.h"
#include "ads/configuration.h"
#include "ads/link_settings.h"
#include "app/command_line.h"
#include "app/main_scene.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/simulate.h"
#include "app/state_dump.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/render/ui_layout.h"
#include "engine/sdl/asset_dir.h"
#include "engine/sdl/asset_files.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/frame_loop.h"
#include "engine/sdl/image_decoder.h"
#include "engine/sdl/platform.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/store/file_text.h"
#include "engine/store/instance_lock.h"
#include "platform/ad_sandbox_config.h"
#include "platform/analytics_file_sink.h"
#include "platform/desktop_activity.h"
#include "services/common.h"
#include "services/gif_image.h"
#include "services/track_event.h"
#include "ui/button_manager.h"
#include "ui/leaderboard_ui.h"
#include "ui/pop_tip_ui.h"

#ifdef __EMSCRIPTEN__
#include "app/web/browser_page.h"
#include "engine/web/browser_loop.h"
#endif

namespace {

// --lang, else the locale variables (LANG and the ones above it), else the device's preferred locale.
std::string DeviceLanguage(const std::string& lang) {
    if (lang == "zh")
        return "Chinese";
    if (lang == "en")
        return "English";
    std::string language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v && language.empty())
            language = v;
    if (language.empty())
        language = engine::platform::PreferredLanguage();
    return language.rfind("zh", 0) == 0 ? "Chinese" : "English";
}

// The frame time at quantile q of times sorted from the shortest.
double AtQuantile(const std::vector<double>& sorted, double q) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
}

// The first frame rasterises what the screen shows and is reported apart.
void PrintFrameTimes(std::vector<double> ms, engine::Vec2 size, int64_t wholeRepaints) {
    if (ms.empty())
        return;
    double first = ms.front();
    double laterMax = ms.size() > 1 ? *std::max_element(ms.begin() + 1, ms.end()) : 0;
    std::sort(ms.begin(), ms.end());
    std::printf(
        "frames %zu at %dx%d: p50 %.3f ms, p99 %.3f ms, max %.3f ms CPU per frame; first %.3f ms, "
        "max after it %.3f ms; %lld whole-screen repaints\n",
        ms.size(), static_cast<int>(size.x), static_cast<int>(size.y), AtQuantile(ms, 0.5),
        AtQuantile(ms, 0.99), ms.back(), first, laterMax, static_cast<long long>(wholeRepaints));
}

// The same frames on the wall clock, waits included: a frame over 16.7 ms misses the next picture at 60 a
// second.
void PrintWallFrameTimes(std::vector<double> ms) {
    if (ms.empty())
        return;
    auto over = [&ms](double limit) {
        return std::count_if(ms.begin(), ms.end(), [&](double m) { return m > limit; });
    };
    long long late = over(1000.0 / 60);
    long long twice = over(2000.0 / 60);
    std::sort(ms.begin(), ms.end());
    std::printf(
        "wall per frame: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms; %lld over 16.7 ms, %lld over "
        "33.3 ms\n",
        AtQuantile(ms, 0.5), AtQuantile(ms, 0.9), AtQuantile(ms, 0.99), ms.back(), late, twice);
}

// The ad sandbox's behaviour: --ads FILE (a bad one stops the run), else the data folder's file (a bad one
// is logged and the defaults play), else the defaults.
std::optional<AdSandboxConfig> AdSandboxBehaviour(const CommandLine& cl) {
    std::string error;
    if (!cl.ads.empty()) {
        std::optional<AdSandboxConfig> config = LoadAdSandboxConfig(cl.ads, error);
        if (!config)
            std::fprintf(stderr, "lumatile: %s: %s\n", cl.ads.c_str(), error.c_str());
        return config;
    }
    std::filesystem::path file = cl.dataDir / AdSandboxConfig::kFileName;
    engine::FileText text = engine::ReadFileText(file, engine::kJsonSettingLimit);
    if (text.problem == engine::ReadProblem::Absent)
        return AdSandboxConfig{};
    if (!text.ok())
        error = text.reason;
    else if (std::optional<AdSandboxConfig> config = ParseAdSandboxConfig(text.text, error))
        return config;
    engine::LogWarning("{}: {}; the ad sandbox plays its defaults", file.string(), error);
    return AdSandboxConfig{};
}

// A configuration file that ships with the game (the ad registrations, the identifiers and addresses),
// read and parsed; without it the game starts without them (logged).
template <class T>
std::optional<T> ShippedConfig(std::string_view fileName,
                               std::optional<T> (*parse)(std::string_view, std::string&)) {
    engine::AssetFiles config = engine::AssetFiles::OfThisBuild().Under("config");
    engine::FileText text = config.Read(fileName, engine::kJsonSettingLimit);
    std::string error = text.reason;
    std::optional<T> parsed = text.ok() ? parse(text.text, error) : std::nullopt;
    if (!parsed)
        engine::LogWarning("{}: {}", config.Describe(fileName), error);
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<CommandLine> parsed = ParseCommandLine(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "lumatile: %s\nRun with --help for more information.\n", error.c_str());
        return 2;
    }
    const CommandLine& cl = *parsed;
#ifdef __EMSCRIPTEN__
    engine::SyncDataFolderWithPage();  // before anything writes
#endif
    if (cl.help || cl.version) {
        std::printf("%s", cl.help ? UsageText().c_str() : (VersionText() + "\n").c_str());
        return 0;
    }
    // A simulation plays through the rules alone and touches no data folder, so any number may run at once
    // (two at a time compare builds).
    if (cl.simulate)
        return RunSimulation(cl, std::cout);
    // A second game on the same folder would write over the first's settings and saved games.
    std::optional<engine::InstanceLock> instance;
    if (!cl.dataDir.empty()) {
        instance.emplace(engine::InstanceLock::Take(cl.dataDir));
        if (instance->outcome == engine::InstanceLock::Outcome::Taken) {
            std::fprintf(stderr,
                         "lumatile: the data folder %s is in use (%s); one game at a time may use it\n",
                         cl.dataDir.c_str(), instance->reason.c_str());
            return 1;
        }
    }
#ifdef __ANDROID__
    engine::platform::LogThroughSdl();  // a phone has no terminal: its system log reads SDL's
#endif
    engine::SetLogLevel(cl.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::LogFileSession logFile(cl.dataDir);
    if (instance && !instance->reason.empty())
        engine::LogWarning("data folder: {}; a second game on it would not be stopped", instance->reason);
    // A bad script stops the run before anything starts.
    std::optional<ScriptRunner> script;
    if (!cl.script.empty()) {
        ScriptError scriptError;
        std::optional<std::vector<ScriptCommand>> commands = LoadScript(cl.script, scriptError);
        if (!commands) {
            std::fprintf(stderr, "lumatile: %s: %s\n", cl.script.c_str(), scriptError.message.c_str());
            return 2;
        }
        script.emplace(std::move(*commands), std::cout);
    }
    std::optional<AdSandboxConfig> ads = AdSandboxBehaviour(cl);
    if (!ads)
        return 2;
    OstraLib::Common::deviceLanguage = DeviceLanguage(cl.lang);
    OstraLib::AdUnitCode::units = ShippedConfig(OstraLib::AdUnitCode::kFileName, OstraLib::ParseAdUnits);
    OstraLib::ConfigService::commandLineAddress = cl.configUrl;
    OstraLib::GifImage::readStreamingAsset = [](const std::string& name, size_t maxBytes) {
        return engine::AssetFiles::MadeByThisBuild().Read(name, maxBytes);
    };
    if (std::optional<OstraLib::LinkSettings> links =
            ShippedConfig(OstraLib::LinkSettings::kFileName, OstraLib::ParseLinkSettings)) {
        OstraLib::Links() = *links;
        OstraLib::Configuration::LEADERBOARD_ID = links->leaderboards;
    }
    TrackingFiles trackingFiles(cl.dataDir);
    OstraLib::TrackEvent::SetServices(trackingFiles.Services());
    OstraLib::TrackEvent::SetSink([trackingFiles](const OstraLib::TrackedEvent& event) {
        trackingFiles.Write(event);
        RecordTrackedEvent(event);
    });

    engine::BackendOptions options;
    options.headless = cl.headless || cl.benchFrames.has_value();
    options.size = {static_cast<float>(cl.width), static_cast<float>(cl.height)};
    options.sizeGiven = cl.sizeGiven;
    std::unique_ptr<engine::Backend> backend = engine::CreateBackend(options);
    if (!backend) {
        std::fprintf(stderr, "lumatile: no display could be opened (try --headless)\n");
        return 1;
    }
    engine::EngineConfig config;
    config.screenSize = options.size;
    config.dataDir = cl.dataDir;
    config.seed = cl.seedGiven ? cl.seed : std::random_device{}();
    engine::Engine eng(config);
#ifdef __EMSCRIPTEN__
    engine::FirstTouchAudio audio(eng);
#else
    // A headless run never opens the sound device; without one the game is simply silent.
    std::optional<engine::BackgroundAudio> audio;
    if (!options.headless)
        audio.emplace(eng);
#endif
    DesktopActivity activity(eng, std::move(*ads));
    activity.popTip = [](const std::string& chinese, const std::string& english) {
        if (PopTipUI::instance)
            PopTipUI::instance->PopTip(OstraLib::Common::isChineseLanguge() ? chinese : english);
    };
    activity.showLeaderboard = [] {
        if (LeaderboardUI::instance)
            LeaderboardUI::instance->Show(GlobalValue::Gamemode);
    };
    OstraLib::NativeActivity::SetInstance(&activity);
    backend->InstallDesktopServices(eng);
    engine::InstallImageDecoder(eng);
    backend->PumpEvents(eng);  // learns the real window size before the scene fits itself to it
    engine::InstallInterfaceInput(eng);
    BuildMainScene(eng);
    engine::Log("data folder: {}", cl.dataDir.string());
    engine::Log("assets: {}", engine::FindAssetDir().string());
    if (!cl.mode.empty()) {
        if (ButtonManager* buttons = ButtonManager::instance()) {
            if (cl.mode == "hexagon")
                buttons->ClickHexagonModeBtn();
            else
                buttons->ClickRectModeBtn();
        }
    }

    engine::FrameLoopOptions loopOptions;
    loopOptions.headless = options.headless;
    loopOptions.drawEveryFrame = cl.benchFrames.has_value();
    loopOptions.frames = cl.frames;
    if (cl.benchFrames)
        loopOptions.frames = *cl.benchFrames;
    loopOptions.measure = cl.benchFrames.has_value();
    // A script counts its time in frames, as a hand on the screen would keep the window busy: a window
    // playing one runs every frame instead of sleeping through idle time.
    loopOptions.sleepWhenIdle = !script;
    // The menu's second back press ends the run like closing the window.
    loopOptions.beforeFrame = [&script](engine::Engine& e) {
        if (ButtonManager::QuitRequested)
            return false;
        return !script || script->BeforeFrame(e);
    };
    engine::FrameLoop loop(eng, *backend, std::move(loopOptions));
#ifdef __EMSCRIPTEN__
    OfferStateToPage(eng);
    engine::RunInBrowser(loop);
#endif
    loop.Run();
    // A headless run drew nothing it did not have to: the screenshot is the state the run ended in.
    if (options.headless && !cl.benchFrames && !cl.screenshot.empty())
        backend->Render(eng);
    if (cl.benchFrames) {
        PrintFrameTimes(loop.frameMs(), eng.screenSize(), backend->WholeRepaints());
        PrintWallFrameTimes(loop.frameWallMs());
    }
    if (!cl.screenshot.empty() && !backend->SaveScreenshot(cl.screenshot)) {
        std::fprintf(stderr, "lumatile: could not write %s\n", cl.screenshot.c_str());
        return 1;
    }
    if (script && script->error()) {
        std::fprintf(stderr, "lumatile: %s: %s\n", cl.script.c_str(), script->error()->c_str());
        return 1;
    }
    return 0;
}
