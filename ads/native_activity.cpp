// The bridge's registry, callback dispatch and call formatting.
#include "ads/native_activity.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace OstraLib {
namespace {

// Stands in until the platform registers its activity: no phone, so no effects and no answers.
class NoActivity final : public NativeActivity {
  protected:
    // Holds the pointer to the one registered activity and turns events into callback methods and
    // calls into log text. While no activity is registered, Instance() returns a NoActivity, whose
    // empty result makes Call<bool> answer false and Call<int32_t> answer 0, so callers need no
    // null check.
    NativeResult Invoke(std::string_view, std::vector<NativeArg>) override { return {}; }
};

// Not owned: SetInstance only stores the pointer, and the activity's destructor clears it.
NativeActivity* registered = nullptr;

// std::visit needs an overload for each type in NativeArg, so a type added there needs one here
// too.
struct ArgText {
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return fmt::format("{}", v); }
    std::string operator()(const std::string& v) const { return fmt::format("\"{}\"", v); }
    std::string operator()(const std::vector<int64_t>& v) const {
        return fmt::format("[{}]", fmt::join(v, ", "));
    }
    std::string operator()(const std::map<std::string, std::string>& v) const {
        std::string out;
        // The separator depends on out being empty, so only the first pair goes without one: a=1
        // and b=2 give {"a": "1", "b": "2"}, in key order.
        for (const auto& [key, value] : v)
            out += fmt::format("{}\"{}\": \"{}\"", out.empty() ? "" : ", ", key, value);
        return "{" + out + "}";
    }
    // Without this overload the pointer would convert to bool and be logged as true or false.
    std::string operator()(PluginCallback* v) const { return v ? "<callback>" : "null"; }
};

}  // namespace

void Deliver(PluginCallback& callback, PluginEvent event, int network, const std::string& message) {
    switch (event) {
        case PluginEvent::Opened:
            callback.onOpened(network, message);
            break;
        case PluginEvent::Closed:
            callback.onClosed(network, message);
            break;
        case PluginEvent::Rewarded:
            callback.onRewarded(network, message);
            break;
        case PluginEvent::Failed:
            callback.onFailed(network, message);
            break;
    }
}

// For example, "submitScore" with the string abc and the number 50 gives submitScore("abc", 50).
std::string FormatCall(std::string_view method, const std::vector<NativeArg>& args) {
    std::string out(method);
    out += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += std::visit(ArgText{}, args[i]);
    }
    return out + ')';
}

NativeActivity::~NativeActivity() {
    // The comparison matters when a newer activity has been registered before the old one is
    // destroyed: the old one must not clear its successor.
    if (registered == this)
        registered = nullptr;
}

NativeActivity* NativeActivity::Instance() {
    static NoActivity none;
    return registered ? registered : &none;
}

bool NativeActivity::Registered() {
    return registered != nullptr;
}

void NativeActivity::SetInstance(NativeActivity* activity) {
    registered = activity;
}

}  // namespace OstraLib
