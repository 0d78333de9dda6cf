// The desktop stand-in for the phone's activity.
#include "platform/desktop_activity.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/camera.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

// Mostly sideways, a little up and down, never farther than the strength, fading to exactly nothing at
// t = 1.
engine::Vec3 ShakeOffset(float t) {
    // The reach shrinks linearly with t. At t = 0.0625 it is 0.12 * 0.9375 = 0.1125; the sideways
    // sine is then at its peak, giving x of about 0.101, and y is about 0.042. The factors 0.9 and
    // 0.4 keep the combined length below the reach, since sqrt(0.81 + 0.16) is about 0.985.
    float reach = DesktopActivity::kShakeStrength * (1 - t);
    return {0.9f * reach * std::sin(kTwoPi * 4 * t), 0.4f * reach * std::sin(kTwoPi * 3 * t), 0};
}

// The offset in whole screen pixels: every sprite of the world then moves by the same pixels, and the
// renderer moves the picture it drew instead of drawing the board again.
engine::Vec3 OnWholePixels(engine::Vec3 offset, float unitsPerPixel) {
    return {std::round(offset.x / unitsPerPixel) * unitsPerPixel,
            std::round(offset.y / unitsPerPixel) * unitsPerPixel, offset.z};
}

// The ad methods the sandbox answers: which kind each is about.
struct AdMethod {
    std::string_view name;
    AdKind kind;
};
constexpr AdMethod kReadyMethods[] = {
    {"isInterReady", AdKind::Inter}, {"isVideoReady", AdKind::Video}, {"isBannerReady", AdKind::Banner}};
constexpr AdMethod kShowMethods[] = {
    {"showInter", AdKind::Inter}, {"showVideo", AdKind::Video}, {"showBanner", AdKind::Banner}};

// Arguments that are credentials, by method and position: the log shows their length only.
struct SecretArg {
    std::string_view method;
    size_t index;
};
constexpr SecretArg kSecretArgs[] = {{"setChartboost", 1}};

// Masks a copy, so the arguments the call goes on to use stay intact. A ten-character string at
// index 1 of setChartboost is logged as "<10 characters hidden>"; an argument there that is not a
// string is left as it is. A new credential-bearing method needs its own entry in kSecretArgs.
std::string CallForLog(std::string_view method, const std::vector<OstraLib::NativeArg>& args) {
    for (const SecretArg& secret : kSecretArgs) {
        if (method != secret.method || secret.index >= args.size())
            continue;
        std::vector<OstraLib::NativeArg> shown = args;
        if (auto* text = std::get_if<std::string>(&shown[secret.index]))
            *text = fmt::format("<{} characters hidden>", text->size());
        return OstraLib::FormatCall(method, shown);
    }
    return OstraLib::FormatCall(method, args);
}

// No arguments, or a first one that is not an int32_t, counts as AD_NONE.
int NetworkArg(const std::vector<OstraLib::NativeArg>& args) {
    const int32_t* network = args.empty() ? nullptr : std::get_if<int32_t>(&args[0]);
    return network ? *network : OstraLib::AD_NONE;
}

}  // namespace

// Members are built in the order the class declares them, so self_ comes after sandbox_. The
// sandbox's callback goes through Report, which reads self_, and so must not run while the sandbox
// is still being constructed.
DesktopActivity::DesktopActivity(engine::Engine& engine, AdSandboxConfig ads)
    : engine_(engine),
      sandbox_(engine, std::move(ads),
               [this](OstraLib::PluginEvent event, int network, std::string message) {
                   Report(event, network, std::move(message));
               }),
      self_(std::make_shared<DesktopActivity*>(this)) {}

void DesktopActivity::Report(OstraLib::PluginEvent event, int network, std::string message) {
    engine_.Post(
        [alive = std::weak_ptr<DesktopActivity*>(self_), event, network, message = std::move(message)] {
            auto self = alive.lock();
            // The listener is read on delivery, not when the report was made: one replaced or
            // cleared in between takes effect for reports already queued.
            if (self && (*self)->listener_)
                OstraLib::Deliver(*(*self)->listener_, event, network, message);
        });
}

// Dispatches by name. Only the ready methods return a value; every other call, including a name
// not handled here, is logged and gets an empty result.
OstraLib::NativeResult DesktopActivity::Invoke(std::string_view method,
                                               std::vector<OstraLib::NativeArg> args) {
    engine::Log("--native {}", CallForLog(method, args));
    if (method == "StartShock") {
        Shake();
    } else if (method == "setCallBackListener") {
        auto* listener = args.empty() ? nullptr : std::get_if<OstraLib::PluginCallback*>(&args[0]);
        // A missing or wrongly typed argument unregisters the current listener.
        listener_ = listener ? *listener : nullptr;
    } else if (method == "facebookTrack") {
        TrackActivityEvent(args);
    } else if (method == "share") {
        Share(args);
    } else if (method == "showLeaderBoard") {
        if (showLeaderboard)
            showLeaderboard();
    } else if (method == "removeBanner") {
        sandbox_.RemoveBanner(NetworkArg(args));
    }
    for (const AdMethod& m : kReadyMethods)
        if (method == m.name)
            return sandbox_.Ready(m.kind, NetworkArg(args));
    for (const AdMethod& m : kShowMethods)
        if (method == m.name)
            sandbox_.Show(m.kind, NetworkArg(args));
    return {};
}

void DesktopActivity::TrackActivityEvent(const std::vector<OstraLib::NativeArg>& args) const {
    const std::string* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    if (!id)
        return;
    const auto* values =
        args.size() > 1 ? std::get_if<std::map<std::string, std::string>>(&args[1]) : nullptr;
    TrackingFiles(engine_.data()).WriteActivityEvent(*id, values);
}

// The desktop has no share sheet: the text goes to the clipboard, for the player to paste where they like.
void DesktopActivity::Share(const std::vector<OstraLib::NativeArg>& args) {
    // The text is the third of exactly three arguments; any other count, or a third argument that
    // is not a string, makes the call do nothing.
    const std::string* text = args.size() == 3 ? std::get_if<std::string>(&args[2]) : nullptr;
    if (!text)
        return;
    lastShared_ = *text;
    // The clipboard function is optional: when it is unset, copied is false and the player gets
    // the second tip.
    bool copied = engine_.desktop.setClipboardText && engine_.desktop.setClipboardText(*text);
    if (!popTip)
        return;
    if (copied)
        popTip("分享内容已复制到剪贴板", "Share text copied to the clipboard");
    else
        popTip("这里无法分享", "Sharing is not available here");
}

void DesktopActivity::Shake() {
    engine::Node* camera = engine_.scene().Find("Main Camera");
    if (!camera)
        return;
    // A shake still running goes back to rest first, so the next one starts and ends there too.
    if (shake_ && shake_->active())
        shake_->Kill(true);
    engine::Vec3 rest = camera->localPosition();
    auto* lens = camera->Get<engine::Camera>();
    engine::Engine& engine = engine_;
    shake_ = engine_.tweens.Value([] { return 0.0f; },
                                  [camera, rest, lens, &engine](float t) {
                                      engine::Vec3 offset = ShakeOffset(t);
                                      if (lens)
                                          offset =
                                              OnWholePixels(offset, lens->UnitsPerPixel(engine.screenSize()));
                                      camera->SetLocalPosition(rest + offset);
                                  },
                                  1.0f, kShakeSeconds, camera);
    shake_->SetEase(engine::Ease::Linear).SetUpdate(true);
}
