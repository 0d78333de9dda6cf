// Shared by the ad tests: a phone whose ad readiness the test sets, the ad singletons reset between tests,
// and a headless Main scene with the rewarded-video controller on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_bridge.h"
#include "ads/ad_host.h"
#include "ads/ad_request_timer.h"
#include "ads/ad_unit_code.h"
#include "ads/ading.h"
#include "ads/ads_manager.h"
#include "ads/application_monitor.h"
#include "ads/competitor_setup.h"
#include "ads/config_service.h"
#include "ads/configuration.h"
#include "ads/native_activity.h"
#include "ads/video_ad.h"
#include "ads/vorn_config_request.h"
#include "app/main_scene.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "play/game_controller.h"
#include "services/common.h"
#include "services/track_event.h"
#include "support/temp_dir.h"

// Answers true to the (method, network) pairs in `ready`, records every call as one line and keeps the
// callback object it is given.
class FakePhone : public OstraLib::NativeActivity {
  public:
    std::set<std::pair<std::string, int>> ready;
    std::vector<std::string> calls;
    OstraLib::PluginCallback* listener = nullptr;

    // The calls of these methods only, in order.
    std::vector<std::string> CallsOf(const std::set<std::string>& methods) const {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (methods.count(call.substr(0, call.find('('))))
                out.push_back(call);
        return out;
    }

  protected:
    OstraLib::NativeResult Invoke(std::string_view method, std::vector<OstraLib::NativeArg> args) override {
        calls.push_back(OstraLib::FormatCall(method, args));
        if (method == "setCallBackListener")
            listener = std::get<OstraLib::PluginCallback*>(args.at(0));
        const int32_t* network = args.empty() ? nullptr : std::get_if<int32_t>(&args[0]);
        if (method.rfind("is", 0) == 0)
            return network && ready.count({std::string(method), *network}) > 0;
        return {};
    }
};

// Process-wide ad state back to the start of a run, a fresh FakePhone registered, events captured.
class AdsTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        OstraLib::AdsManager::instance() = OstraLib::AdsManager();
        OstraLib::AdBridge::instance() = OstraLib::AdBridge();
        OstraLib::Ading::instance() = OstraLib::Ading();
        OstraLib::VideoAD::rewardCallback = nullptr;
        OstraLib::VideoAD::reliveCallback = nullptr;
        OstraLib::VideoAD::failRewardCallback = nullptr;
        OstraLib::VideoAD::callbackSetDone = false;
        OstraLib::VideoAD::videoIndex = OstraLib::AD_LUDO;
        OstraLib::ApplicationMonitor::adsLoaded = false;
        OstraLib::AdsManager::bannerAutoShow = true;
        OstraLib::ApplicationMonitor::bannerCountdown = 2;
        OstraLib::AdUnitCode::units.reset();
        ResetRemoteSettings();
        OstraLib::NativeActivity::SetInstance(&phone);
        previousSink_ =
            OstraLib::TrackEvent::SetSink([this](const OstraLib::TrackedEvent& e) { events.push_back(e); });
    }
    void TearDown() override {
        eng_.reset();
        OstraLib::AdHost::engine = nullptr;
        OstraLib::NativeActivity::SetInstance(nullptr);
        OstraLib::TrackEvent::SetSink(std::move(previousSink_));
    }

    // What the remote settings and the direct units may have changed, back to the built-in values.
    static void ResetRemoteSettings() {
        OstraLib::Configuration::InterShowPeriod = 60;
        OstraLib::Configuration::TouTiao_Inter = 1;
        OstraLib::Configuration::TouTiao_Video = 1;
        OstraLib::AdRequestTimer::adP1CheckTime = 45;
        OstraLib::AdRequestTimer::adP2CheckTime = 50;
        OstraLib::AdRequestTimer::adP3CheckTime = 55;
        OstraLib::AdRequestTimer::adP4CheckTime = 60;
        OstraLib::Common::adTestOpen = false;
        OstraLib::Common::logOpen = false;
        OstraLib::CompetitorSetup::isSetup = false;
        OstraLib::CompetitorSetup::firstInterLoaded = false;
        OstraLib::CompetitorSetup::firstVideoLoaded = false;
        OstraLib::CompetitorSetup::interLoadPriority = 2;
        OstraLib::CompetitorSetup::videoLoadPriority = 2;
        OstraLib::ConfigService::commandLineAddress.clear();
        OstraLib::ConfigService::noAddressLogged = false;
        OstraLib::ConfigService::timeout = std::chrono::milliseconds(10000);
        OstraLib::ConfigService::connectTimeout = std::chrono::milliseconds(5000);
        OstraLib::VornConfigRequest::Shutdown.clear();
        OstraLib::VornConfigRequest::MarketId.clear();
    }

    // A bare engine for draws and timers, without the game's scene.
    engine::Engine& BareEngine(uint64_t seed = 7) {
        engine::EngineConfig config;
        config.seed = seed;
        eng_ = std::make_unique<engine::Engine>(config);
        OstraLib::AdHost::engine = eng_.get();
        return *eng_;
    }
    // The game's Main scene; `register_` makes the phone the game talks to before the scene wakes.
    engine::Engine& LaunchGame(const std::function<void(engine::Engine&)>& register_ = {}) {
        GlobalValue::Gamemode = GameMode::Rectangle;
        GlobalValue::IsPlayingGame = false;
        OstraLib::Common::deviceLanguage = "English";
        engine::EngineConfig config;
        config.dataDir = dir_.path();
        config.seed = 7;
        eng_ = std::make_unique<engine::Engine>(config);
        if (register_)
            register_(*eng_);
        engine::InstallInterfaceInput(*eng_);
        BuildMainScene(*eng_);
        return *eng_;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            eng_->Frame(kFrame);
    }
    // Frames for this many seconds, and one more: timers finish on the first frame past their time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }
    engine::Engine& eng() { return *eng_; }

    // Networks switched on or off in the enable table.
    static void Enable(int type, bool on) { OstraLib::AdBridge::instance().SetAdEnable(type, on ? 1 : 0); }

    FakePhone phone;
    std::vector<OstraLib::TrackedEvent> events;

  private:
    TempDir dir_;
    std::unique_ptr<engine::Engine> eng_;
    OstraLib::TrackEvent::Sink previousSink_;
};
