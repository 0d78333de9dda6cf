/*
 * Turns argv into a CommandLine with CLI11. Describe declares the options and binds them to a
 * CommandLine and a scratch Counts; the validators above it refuse bad text during parsing.
 * ParseCommandLine then copies the scratch values over, so that an absent option can be told from
 * one given its default value. UsageText runs the same Describe on throwaway objects, which keeps
 * the printed help in step with what is parsed.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include "app/script.h"
#include "engine/core/version.h"
#include "engine/net/url_policy.h"
#include "engine/sdl/platform.h"

namespace {

// Printed under the options as the help's footer. The explanations start at column 26, the same
// width Describe gives the formatter, so change both together.
constexpr const char* kKeys =
    "Keys:\n"
    "  Esc, the back key       one step back: closes a dialog, pauses the game, continues from the\n"
    "                          pause; on the menu a second press within 2 s quits\n"
    "  F11, Alt+Enter          full screen (the phone's shape in the middle) and back\n"
    "  1, 2, 3                 on the game screen: the hammer, refresh and withdraw buttons\n"
    "  R, Tab                  on the game screen: turn the piece\n"
    "  Left, Right             on the game screen: move the piece over the next line, with its\n"
    "                          landing preview (the first press counts from the middle line)\n"
    "  Up, Space               on the game screen: drop the piece over the line it hovers over\n"
    "  arrows, Space, Enter    with the hammer waiting for a cell: move the target, strike it";

// Help in the usual form, "-h, --help", which help2man turns into the man page's options.
class HelpFormatter : public CLI::Formatter {
  public:
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        std::string name = CLI::Formatter::make_option_name(option, positional);
        // The search resumes two characters on, past the comma and the space just put in;
        // otherwise it would find the same comma for ever. "-h,--help" becomes "-h, --help".
        for (size_t at = name.find(','); at != std::string::npos; at = name.find(',', at + 2))
            name.replace(at, 1, ", ");
        return name;
    }
};

// A check of an option's text that adds nothing to the help (the type name says what is wanted).
CLI::Validator Check(std::function<std::string(std::string&)> check) {
    // CLI11 takes an empty string from the check as acceptance and any other text as the error
    // message.
    return CLI::Validator(std::move(check), "");
}

// A whole number from 0 to `most`.
CLI::Validator Count(uint64_t most) {
    return Check([most](std::string& text) {
        // The tests run in this order so that std::stoull never throws. Only digits get through,
        // which also keeps out "-1", a text stoull would wrap round. The largest 64-bit number has
        // 20 digits, and texts of equal length compare like numbers, so "18446744073709551616" is
        // refused before it is converted.
        bool fits = !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == text.npos &&
                    (text.size() < 20 || text <= "18446744073709551615") && std::stoull(text) <= most;
        return fits ? std::string() : fmt::format("needs a number from 0 to {}, not '{}'", most, text);
    });
}

// One of `words`.
CLI::Validator OneOf(std::vector<std::string> words) {
    // The list is captured by copy, because the validator lives on in the app after this call has
    // returned.
    return Check([words](std::string& text) {
        if (std::find(words.begin(), words.end(), text) != words.end())
            return std::string();
        // For zh and en, the text "fr" gives "is zh or en, not 'fr'".
        return fmt::format("is {}, not '{}'", fmt::join(words, " or "), text);
    });
}

// WxH, each side from kMinScreenSide to kMaxScreenSide pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x, so "720x1280" gives 720 and 1280, while "720x12x80" fails because its
    // second half is not all digits.
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    auto number = [](std::string_view digits, int& out) {
        // Four digits at most keeps atoi far from overflow; a sign or a space is refused as well.
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != digits.npos)
            return false;
        out = std::atoi(std::string(digits).c_str());
        // The output is written before the range is tested, so after a failure width or height may
        // hold a refused value. Callers must look at the result first.
        return out >= kMinScreenSide && out <= kMaxScreenSide;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// What options hold until parsing has succeeded and they are copied into the command line: the counts that
// may be absent, the size before it is split, the paths.
struct Counts {
    int64_t frames = 0;
    int64_t simulate = 0;
    int benchFrames = 0;
    std::string size;
    std::string screenshot, dataDir, script, ads;
};

// The options, bound to the fields of `cl` or `counts`.
void Describe(CLI::App& app, CommandLine& cl, Counts& counts) {
    // CLI11 keeps references to the bound fields and writes to them while parsing, so cl and
    // counts must outlive every use of app.
    app.description(
        "A number-merge puzzle: drag numbered pieces into the seven lines of a hexagon or a square board;\n"
        "three equal numbers or more merge into a higher one, and nines make a bomb.");
    app.footer(kKeys);
    app.set_help_flag("-h,--help", "show this text and exit");
    app.set_version_flag("--version", VersionText(), "show the version and exit");
    auto formatter = std::make_shared<HelpFormatter>();
    formatter->column_width(26);
    app.formatter(formatter);
    app.add_flag("--headless", cl.headless, "run without a window (virtual clock, 1/60 s per frame)");
    // The limit matches the field's type, so any accepted count fits into int64_t.
    app.add_option("--frames", counts.frames, "stop after N frames")->type_name("N")->check(Count(INT64_MAX));
    app.add_option("--screenshot", counts.screenshot, "write the last frame as PNG when the run ends")
        ->type_name("FILE");
    app.add_option("--size", counts.size,
                   "screen size in pixels (default 720x1280 headless; fits the desktop\n"
                   "windowed)")
        ->type_name("WxH")
        ->check(Check([](std::string& text) {
            // Only a check: the two numbers are thrown away, and ParseCommandLine splits the text
            // again once the whole line has been accepted.
            int w = 0, h = 0;
            return ParseSize(text, w, h) ? std::string()
                                         : fmt::format("needs WxH between {} and {}, not '{}'",
                                                       kMinScreenSide, kMaxScreenSide, text);
        }));
    app.add_option("--data-dir", counts.dataDir,
                   "folder of the saved games, settings and log (default\n"
                   "$XDG_DATA_HOME/lumatile)")
        ->type_name("DIR");
    app.add_option("--seed", cl.seed, "seed of the random source")->type_name("N")->check(Count(UINT64_MAX));
    app.add_option("--lang", cl.lang, "interface language (default: the desktop's language)")
        ->type_name("zh|en")
        ->check(OneOf({"zh", "en"}));
    app.add_option("--mode", cl.mode, "start on that board, as if its menu button had been pressed")
        ->type_name("hexagon|square")
        ->check(OneOf({"hexagon", "square"}));
    app.add_option("--script", counts.script, "play the commands of FILE (README: Scripted runs), then end")
        ->type_name("FILE");
    app.add_option("--ads", counts.ads, "the ad sandbox's networks from FILE (README: Ad sandbox)")
        ->type_name("FILE");
    // UrlRefusal's answer serves directly as the check's result: empty accepts the address,
    // anything else is the reason shown to the user.
    app.add_option("--config-url", cl.configUrl,
                   "base address of the configuration service (https, or http to a\n"
                   "loopback address)")
        ->type_name("URL")
        ->check(Check([](std::string& url) { return engine::net::UrlRefusal(url); }));
    app.add_option("--bench-frames", counts.benchFrames,
                   "headless: run N frames and print p50, p99 and max CPU time per frame")
        ->type_name("N")
        ->check(Count(INT32_MAX));
    app.add_option("--simulate", counts.simulate,
                   "play N games per board with a greedy player through the rules alone (no\n"
                   "window) and print their figures; --seed and --mode apply")
        ->type_name("N")
        ->check(Count(INT32_MAX));
    app.add_flag("--verbose", cl.verbose, "show every log line, not only warnings and errors");
}

}  // namespace

std::string UsageText() {
    CommandLine cl;
    Counts counts;
    CLI::App app;
    app.name("lumatile");
    Describe(app, cl, counts);
    return app.help();
}

std::string VersionText() {
    return fmt::format("lumatile {}", engine::kVersion);
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    Counts counts;
    CLI::App app;
    app.name("lumatile");
    Describe(app, cl, counts);
    try {
        // CLI11 reports help, version and usage errors by throwing. The help and version
        // exceptions derive from ParseError, so their handlers must come before the general one,
        // or --help would end as a usage error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Returns before the copying below, so the caller should act on help or version first:
        // dataDir, for one, is still empty.
        cl.help = true;
        return cl;
    } catch (const CLI::CallForVersion&) {
        cl.version = true;
        return cl;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return std::nullopt;
    }
    // The count tells "--frames 0", which stores 0, from no option at all, which leaves the
    // optional empty. The same goes for the next two.
    if (app.count("--frames"))
        cl.frames = counts.frames;
    if (app.count("--simulate"))
        cl.simulate = counts.simulate;
    if (app.count("--bench-frames"))
        cl.benchFrames = counts.benchFrames;
    cl.sizeGiven = app.count("--size") > 0;
    // The result can be ignored because the option's check has already accepted this text. Without
    // --size, the defaults of 720 and 1280 stay.
    if (cl.sizeGiven)
        ParseSize(counts.size, cl.width, cl.height);
    // The seed is 0 both by default and after "--seed 0"; this flag tells them apart.
    cl.seedGiven = app.count("--seed") > 0;
    cl.screenshot = counts.screenshot;
    cl.script = counts.script;
    cl.ads = counts.ads;
    // The platform's folder is asked for only when no path was given, so a caller always gets a
    // folder chosen here after a normal parse.
    cl.dataDir =
        counts.dataDir.empty() ? engine::platform::DataFolder() : std::filesystem::path(counts.dataDir);
    return cl;
}
