// What a desktop offers the game beyond its window: the web browser and the clipboard.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Empty unless the window back end installs them, so headless runs and tests never open a page or touch
// the clipboard. Each answers whether the desktop took the request.
struct DesktopServices {
    std::function<bool(const std::string& url)> openUrl;
    std::function<bool(const std::string& text)> setClipboardText;
};

}  // namespace engine
