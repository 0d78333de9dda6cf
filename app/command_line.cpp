// The command line: options, their checks and the usage text.
#include "app/command_line.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/net/url_policy.h"

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "usage: lumatile [options]\n"
           "  --headless            run without a window (virtual clock, 1/60 s per frame)\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     write the last frame as PNG when the run ends\n"
           "  --size WxH            screen size in pixels (default 720x1280 headless; fits the desktop "
           "windowed)\n"
           "  --data-dir DIR        folder of the saved games and settings (default "
           "$XDG_DATA_HOME/lumatile)\n"
           "  --seed N              seed of the random source\n"
           "  --lang zh|en          interface language (default: the desktop's language)\n"
           "  --mode hexagon|square start on that board, as if its menu button had been pressed\n"
           "  --script FILE         play the commands of FILE (README: Scripted runs), then end\n"
           "  --ads FILE            the ad sandbox's networks from FILE (README: Ad sandbox)\n"
           "  --config-url URL      base address of the configuration service (https, or http to 127.0.0.1)\n"
           "  --bench-frames N      headless: run N frames and print p50, p99 and max CPU time per frame\n"
           "  --simulate N          play N games per board with a greedy player through the rules alone (no\n"
           "                        window) and print their figures; --seed and --mode apply\n"
           "  --verbose             show every log line, not only warnings and errors\n"
           "  --help                show this text\n"
           "keys:\n"
           "  Esc (or the phone's back key)  one step back: closes a dialog, pauses the game, continues\n"
           "                        from the pause; on the menu a second press within 2 s quits\n"
           "  1, 2, 3               on the game screen: the hammer, refresh and withdraw buttons\n"
           "  R, Tab                on the game screen: turn the piece\n"
           "  Left, Right           on the game screen: move the piece over the next line, with its landing\n"
           "                        preview (the first press counts from the middle line)\n"
           "  Up, Space             on the game screen: drop the piece over the line it hovers over\n"
           "  arrows, Space, Enter  with the hammer waiting for a cell: move the target, strike it\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--verbose") {
            cl.verbose = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames" || arg == "--bench-frames" || arg == "--simulate") {
            auto v = value();
            int64_t n = 0;
            if (!v || !ParseNumber(*v, n) || n < 0 || (arg != "--frames" && n > INT32_MAX)) {
                if (v)
                    error = std::string(arg) + " needs a count, not '" + std::string(*v) + "'";
                return std::nullopt;
            }
            if (arg == "--frames")
                cl.frames = n;
            else if (arg == "--simulate")
                cl.simulate = n;
            else
                cl.benchFrames = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v)
                return std::nullopt;
            cl.screenshot = std::string(*v);
        } else if (arg == "--size") {
            auto v = value();
            if (!v)
                return std::nullopt;
            size_t x = v->find('x');
            if (x == std::string_view::npos || !ParseNumber(v->substr(0, x), cl.width) ||
                !ParseNumber(v->substr(x + 1), cl.height) || cl.width < 64 || cl.height < 64 ||
                cl.width > 8192 || cl.height > 8192) {
                error = "--size needs WxH between 64 and 8192, not '" + std::string(*v) + "'";
                return std::nullopt;
            }
            cl.sizeGiven = true;
        } else if (arg == "--script") {
            auto v = value();
            if (!v)
                return std::nullopt;
            cl.script = std::string(*v);
        } else if (arg == "--ads") {
            auto v = value();
            if (!v)
                return std::nullopt;
            cl.ads = std::string(*v);
        } else if (arg == "--config-url") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (std::string why = engine::net::UrlRefusal(*v); !why.empty()) {
                error = "--config-url " + std::string(*v) + ": " + why;
                return std::nullopt;
            }
            cl.configUrl = std::string(*v);
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v)
                return std::nullopt;
            cl.dataDir = std::string(*v);
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !ParseNumber(*v, cl.seed)) {
                if (v)
                    error = "--seed needs a number, not '" + std::string(*v) + "'";
                return std::nullopt;
            }
            cl.seedGiven = true;
        } else if (arg == "--lang") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (*v != "zh" && *v != "en") {
                error = "--lang is zh or en, not '" + std::string(*v) + "'";
                return std::nullopt;
            }
            cl.lang = std::string(*v);
        } else if (arg == "--mode") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (*v != "hexagon" && *v != "square") {
                error = "--mode is hexagon or square, not '" + std::string(*v) + "'";
                return std::nullopt;
            }
            cl.mode = std::string(*v);
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    if (cl.dataDir.empty())
        cl.dataDir = DefaultDataDir();
    return cl;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lumatile";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lumatile";
    return std::filesystem::current_path() / "lumatile-data";
}
