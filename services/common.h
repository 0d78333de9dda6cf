// The support library's small shared services: the log and test switches, the language probe and the
// search for a scene object under a named parent.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace OstraLib {

struct Common {
    // The default locale's language name in US English, as the phone reports it ("Chinese", "English");
    // the desktop takes it from --lang or the environment.
    static inline std::string deviceLanguage = "English";
    // The on-screen ad log is on.
    static inline bool logOpen = false;
    // The test fetch of the ad record is allowed (remote setting "AdTest").
    static inline bool adTestOpen = false;

    // 1 when the device language is Chinese, in any region; else 0.
    static int isChineseLanguge() { return deviceLanguage == "Chinese" ? 1 : 0; }

    // Under `root`, the first active node named parentName (depth first); then, in it and all of its
    // descendants, inactive ones included, the first named name. Null when either is missing.
    static engine::Node* FindObject(engine::Node& root, std::string_view parentName, std::string_view name);
    // The same search from a given parent, itself included.
    static engine::Node* FindObject(engine::Node* parent, std::string_view name);
    static void Init() {}
    static void InitStore() {}
};

}  // namespace OstraLib
