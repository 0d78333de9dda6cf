// The one door to the phone: the app's own activity, whose methods are called by name with typed
// arguments, and the callback object through which it reports ad events back.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace OstraLib {

// What the activity reports; each report carries the ad network and a message. Implementations run on
// the main thread: activities deliver them there.
class PluginCallback {
  public:
    virtual ~PluginCallback() = default;
    virtual void onOpened(int network, const std::string& message) = 0;
    virtual void onClosed(int network, const std::string& message) = 0;
    virtual void onRewarded(int network, const std::string& message) = 0;
    virtual void onFailed(int network, const std::string& message) = 0;
};

enum class PluginEvent { Opened, Closed, Rewarded, Failed };

// Runs the callback method that matches the event.
void Deliver(PluginCallback& callback, PluginEvent event, int network, const std::string& message);

// One argument as the phone's side types it: boolean, int, long, float, string, long array, string map
// (a java.util.HashMap), or the callback object itself (setCallBackListener).
using NativeArg = std::variant<bool, int32_t, int64_t, float, std::string, std::vector<int64_t>,
                               std::map<std::string, std::string>, PluginCallback*>;
// A method's answer; monostate for methods that answer nothing.
using NativeResult = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;

// The exact argument types; anything else (double, size_t, a pointer taken for a bool, ...) does not
// compile, so a caller cannot send the phone a type it does not expect.
template <std::same_as<bool> B>
NativeArg ToNativeArg(B v) {
    return bool{v};
}
inline NativeArg ToNativeArg(int32_t v) {
    return v;
}
inline NativeArg ToNativeArg(int64_t v) {
    return v;
}
inline NativeArg ToNativeArg(float v) {
    return v;
}
inline NativeArg ToNativeArg(const char* v) {
    return std::string(v);
}
inline NativeArg ToNativeArg(std::string v) {
    return v;
}
inline NativeArg ToNativeArg(std::string_view v) {
    return std::string(v);
}
inline NativeArg ToNativeArg(std::vector<int64_t> v) {
    return v;
}
inline NativeArg ToNativeArg(std::map<std::string, std::string> v) {
    return v;
}
inline NativeArg ToNativeArg(PluginCallback* v) {
    return v;
}

// "method(arg, ...)" for the log: strings quoted, arrays in [], maps in {}.
std::string FormatCall(std::string_view method, const std::vector<NativeArg>& args);

class NativeActivity {
  public:
    virtual ~NativeActivity();

    // The activity the game talks to; without one registered, a silent one that answers nothing.
    static NativeActivity* Instance();
    // Whether a platform's activity is registered (the silent stand-in does not count).
    static bool Registered();
    // Registers the platform's activity (null: none); an activity unregisters itself when destroyed.
    static void SetInstance(NativeActivity* activity);

    // Calls a method by name: Call("StartShock", std::vector<int64_t>{1, 20}, int32_t{-1}). With a result
    // type, Call<bool>("isVideoReady", 4) answers it, or R{} when the method answers nothing of that type.
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) {
        NativeResult result = Invoke(method, {ToNativeArg(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) {
            const R* value = std::get_if<R>(&result);
            return value ? *value : R{};
        }
    }

  protected:
    virtual NativeResult Invoke(std::string_view method, std::vector<NativeArg> args) = 0;
};

}  // namespace OstraLib
