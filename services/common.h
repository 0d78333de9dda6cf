// Device facts the support library asks the phone for.
#pragma once

#include <string>

namespace OstraLib {

struct Common {
    // The default locale's language name in US English, as the phone reports it ("Chinese", "English").
    static inline std::string deviceLanguage = "English";
    // 1 when the device language is Chinese, in any region; else 0.
    static int isChineseLanguge() { return deviceLanguage == "Chinese" ? 1 : 0; }
};

}  // namespace OstraLib
