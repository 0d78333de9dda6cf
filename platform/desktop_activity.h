// The phone's activity on the desktop: every call is logged, a vibration shakes the view, the ad methods
// reach the ad sandbox, and reports reach the callback object on the main thread. A share puts its text on
// the clipboard; showing the leaderboards opens the game's own local leaderboard.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/native_activity.h"
#include "engine/core/engine.h"
#include "platform/ad_sandbox.h"
#include "platform/analytics_file_sink.h"

class DesktopActivity final : public OstraLib::NativeActivity {
  public:
    // The vibration the player sees: a small rattle of the "Main Camera", by whole screen pixels, that dies
    // away.
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kShakeStrength = 0.12f;  // world units, about 8 pixels of a 1280-pixel view

    explicit DesktopActivity(engine::Engine& engine, AdSandboxConfig ads = {});

    // Set by the scene set-up: a pop-up tip in the device language, and the local leaderboard screen.
    std::function<void(const std::string& chinese, const std::string& english)> popTip;
    std::function<void()> showLeaderboard;
    // The text of the last share, whether or not a clipboard took it.
    const std::string& lastShared() const { return lastShared_; }

    // Hands a report to the registered callback object at the start of the next frame, on the main
    // thread. Safe from any thread; dropped if the activity is gone by then.
    void Report(OstraLib::PluginEvent event, int network, std::string message);

  protected:
    OstraLib::NativeResult Invoke(std::string_view method, std::vector<OstraLib::NativeArg> args) override;

  private:
    void Shake();
    // facebookTrack(id[, map]): a line of the data folder's activity_events.jsonl.
    void TrackActivityEvent(const std::vector<OstraLib::NativeArg>& args) const;
    void Share(const std::vector<OstraLib::NativeArg>& args);

    engine::Engine& engine_;
    OstraLib::PluginCallback* listener_ = nullptr;
    engine::TweenPtr shake_;
    std::string lastShared_;
    AdSandbox sandbox_;
    std::shared_ptr<DesktopActivity*> self_;  // posted reports hold it weakly
};
