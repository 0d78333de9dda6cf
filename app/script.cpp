// The script parser: splits lines into words and checks each command's arguments.
#include "app/script.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/number_text.h"
#include "engine/store/file_text.h"

namespace {

// Turns script text into a list of checked commands, or into one error for the first line that
// does not fit. ParseScript takes the text line by line, Words splits a line into views, and a
// LineParser made for that line writes the arguments into a ScriptCommand. Checks answer an empty
// optional for "fits" and otherwise the reason, which ParseScript wraps with the line number and
// the quoted line. The words are views into the script text, so that text must outlive the
// parsing; the finished commands own their strings.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Messages quote at most this much of a line, and less of one word inside the reason, so a huge line
// cannot flood the terminal.
constexpr size_t kQuotedLine = 200;
constexpr size_t kQuotedWord = 40;

// The text cut at `max` bytes, on a character boundary, with "..." when something was cut.
std::string Cut(std::string_view text, size_t max) {
    if (text.size() <= max)
        return std::string(text);
    // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
    // would split a character, so it moves back: with max 40 and a three-byte character at bytes
    // 39 to 41, end becomes 39 and the whole character goes. The dots come on top of max.
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "...";
}

// A finite number: "inf" and "nan" are no coordinates or times.
bool ParseNumber(std::string_view text, float& out) {
    std::optional<float> value = engine::ParseFloat(text);
    if (!value || !std::isfinite(*value))
        return false;
    out = *value;
    return true;
}

// Checks one line's words and fills in the command; answers the reason when they do not fit.
class LineParser {
  public:
    // Keeps a reference to the command, which must outlive the parser, and fills it in place.
    // After an error the command may be half filled, so the caller has to drop it.
    LineParser(std::vector<std::string_view> words, ScriptCommand& command)
        : words_(std::move(words)), command_(command) {}

    // Needs at least one word. Names match exactly, case included, and the chosen method sets the
    // op and checks the argument count before it reads an argument.
    std::optional<std::string> Parse() {
        std::string_view name = words_[0];
        if (name == "down")
            return Point(ScriptOp::Down);
        if (name == "move")
            return Point(ScriptOp::Move);
        if (name == "tap")
            return Point(ScriptOp::Tap);
        if (name == "up")
            return Bare(ScriptOp::Up);
        if (name == "settle")
            return Bare(ScriptOp::Settle);
        if (name == "dump")
            return Bare(ScriptOp::Dump);
        if (name == "quit")
            return Bare(ScriptOp::Quit);
        if (name == "drag")
            return Drag();
        if (name == "wait")
            return Wait();
        if (name == "background")
            return Background();
        if (name == "size")
            return Size();
        if (name == "pref")
            return Pref();
        if (name == "menu")
            return Menu();
        if (name == "click")
            return Click();
        if (name == "key")
            return KeyPress();
        return fmt::format("unknown command '{}'", Cut(name, kQuotedWord));
    }

  private:
    // Guards the indexing of words_: the argument readers do no bounds check, so this has to pass
    // first. The command's own name is not counted, so "tap 1" has one argument and gives "tap
    // takes 2 arguments (usage: tap X Y), not 1 argument".
    std::optional<std::string> Count(size_t min, size_t max, std::string_view usage) const {
        size_t given = words_.size() - 1;
        if (given >= min && given <= max)
            return std::nullopt;
        return fmt::format("{} takes {} (usage: {}), not {} argument{}", words_[0], Expected(min, max), usage,
                           given, given == 1 ? "" : "s");
    }
    // The "or" wording names just the two ends, which suits a range of neighbours such as drag's 4
    // or 5.
    static std::string Expected(size_t min, size_t max) {
        if (min == max)
            return min == 0 ? "no arguments" : fmt::format("{} argument{}", min, min == 1 ? "" : "s");
        return fmt::format("{} or {} arguments", min, max);
    }
    // `index` counts from the command's name at 0, so 1 is the first argument.
    std::optional<std::string> Number(size_t index, std::string_view what, float& out) const {
        if (ParseNumber(words_[index], out))
            return std::nullopt;
        return fmt::format("{} of {} is not a number: '{}'", what, words_[0],
                           Cut(words_[index], kQuotedWord));
    }
    // Both limits are inclusive: 0 and kMaxScriptSeconds pass. The value is already in `out` when
    // a limit refuses it.
    std::optional<std::string> Seconds(size_t index, float& out) const {
        if (auto bad = Number(index, "SECONDS", out))
            return bad;
        if (out < 0)
            return fmt::format("SECONDS of {} cannot be negative: '{}'", words_[0],
                               Cut(words_[index], kQuotedWord));
        if (out > kMaxScriptSeconds)
            return fmt::format("SECONDS of {} cannot be over {}: '{}'", words_[0], kMaxScriptSeconds,
                               Cut(words_[index], kQuotedWord));
        return std::nullopt;
    }

    // For commands without arguments, whose usage text is just their name.
    std::optional<std::string> Bare(ScriptOp op) {
        command_.op = op;
        return Count(0, 0, words_[0]);
    }
    std::optional<std::string> Point(ScriptOp op) {
        command_.op = op;
        if (auto bad = Count(2, 2, fmt::format("{} X Y", words_[0])))
            return bad;
        if (auto bad = Number(1, "X", command_.at.x))
            return bad;
        return Number(2, "Y", command_.at.y);
    }
    std::optional<std::string> Drag() {
        command_.op = ScriptOp::Drag;
        if (auto bad = Count(4, 5, "drag X1 Y1 X2 Y2 [SECONDS]"))
            return bad;
        // Pairs each argument's name for messages with the field it fills, in the order the words
        // come, so the loop reads word i + 1 into entry i.
        const std::pair<const char*, float*> points[] = {
            {"X1", &command_.at.x}, {"Y1", &command_.at.y}, {"X2", &command_.to.x}, {"Y2", &command_.to.y}};
        for (size_t i = 0; i < 4; ++i)
            if (auto bad = Number(i + 1, points[i].first, *points[i].second))
                return bad;
        // The default goes in first and stays when the fifth argument is left out. Six words are
        // the name and five arguments, so the duration is word 5.
        command_.seconds = kDefaultDragSeconds;
        return words_.size() == 6 ? Seconds(5, command_.seconds) : std::nullopt;
    }
    std::optional<std::string> Wait() {
        command_.op = ScriptOp::Wait;
        if (auto bad = Count(1, 1, "wait SECONDS"))
            return bad;
        return Seconds(1, command_.seconds);
    }
    std::optional<std::string> Background() {
        command_.op = ScriptOp::Background;
        if (auto bad = Count(1, 1, "background SECONDS"))
            return bad;
        return Seconds(1, command_.seconds);
    }
    std::optional<std::string> Size() {
        command_.op = ScriptOp::Size;
        if (auto bad = Count(2, 2, "size WIDTH HEIGHT"))
            return bad;
        const std::pair<const char*, float*> sides[] = {{"WIDTH", &command_.size.x},
                                                        {"HEIGHT", &command_.size.y}};
        for (size_t i = 0; i < 2; ++i) {
            std::string_view text = words_[i + 1];
            int pixels = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), pixels);
            // from_chars stops at the first character that does not fit, so "800px" yields 800
            // with `end` short of the text's end. Comparing `end` refuses that and "800.5" too,
            // while `ec` catches text without digits and numbers too big for an int.
            if (ec != std::errc() || end != text.data() + text.size() || pixels < kMinScreenSide ||
                pixels > kMaxScreenSide)
                return fmt::format("{} of size is a whole number of pixels from {} to {}, not '{}'",
                                   sides[i].first, kMinScreenSide, kMaxScreenSide, Cut(text, kQuotedWord));
            *sides[i].second = static_cast<float>(pixels);
        }
        return std::nullopt;
    }
    std::optional<std::string> Pref() {
        command_.op = ScriptOp::Pref;
        if (auto bad = Count(2, 2, "pref KEY VALUE"))
            return bad;
        command_.key = std::string(words_[1]);
        std::string_view text = words_[2];
        int integer = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), integer);
        // Tells "12" from "12abc". It also holds for an integer too large for int, because
        // from_chars still consumes the digits; such a value is an error rather than a string.
        bool whole = end == text.data() + text.size();
        float real = 0;
        // The order decides the stored type: "12" is an int, "1.5" a float, and "1e5" a string
        // because it has no point. Text with a point that is no finite number, such as "a.b",
        // stays a string as well.
        if (whole && ec == std::errc())
            command_.value = integer;
        else if (whole && ec == std::errc::result_out_of_range)
            return fmt::format("VALUE of pref is an integer out of range: '{}'", Cut(text, kQuotedWord));
        else if (text.find('.') != std::string_view::npos && ParseNumber(text, real))
            command_.value = real;
        else
            command_.value = std::string(text);
        return std::nullopt;
    }
    // The script's word "square" stands for GameMode::Rectangle.
    std::optional<std::string> Menu() {
        command_.op = ScriptOp::Menu;
        if (auto bad = Count(1, 1, "menu hexagon|square"))
            return bad;
        if (words_[1] == "hexagon")
            command_.mode = GameMode::Hexagon;
        else if (words_[1] == "square")
            command_.mode = GameMode::Rectangle;
        else
            return fmt::format("menu is hexagon or square, not '{}'", Cut(words_[1], kQuotedWord));
        return std::nullopt;
    }

    // The name is not checked here; the runner looks the button up when the command's turn comes.
    // Words are split at blanks, so a name with a space fails the count.
    std::optional<std::string> Click() {
        command_.op = ScriptOp::Click;
        if (auto bad = Count(1, 1, "click NAME"))
            return bad;
        command_.key = std::string(words_[1]);
        return std::nullopt;
    }

    std::optional<std::string> KeyPress() {
        command_.op = ScriptOp::Key;
        if (auto bad = Count(1, 1, "key NAME"))
            return bad;
        std::optional<engine::Key> key = engine::KeyFromName(words_[1]);
        if (!key)
            return fmt::format("key is one of {}, not '{}'", engine::KeyNames(), Cut(words_[1], kQuotedWord));
        command_.pressed = *key;
        return std::nullopt;
    }

    std::vector<std::string_view> words_;
    ScriptCommand& command_;
};

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a newline the rest is the last line and the loop ends. A newline at the very end
        // leaves empty text, so it adds no extra line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and remarks are skipped, so the number matches the line in
        // the file.
        ++number;
        // A "\r\n" ending would otherwise leave '\r' on the last word, and "quit\r" would be an
        // unknown command.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string_view> words = Words(line);
        // '#' opens a remark only at the start of the first word; after a command it counts as an
        // argument.
        if (words.empty() || words[0].front() == '#')
            continue;
        ScriptCommand command;
        command.line = number;
        // The words point into `line`, so subtracting their addresses gives offsets. For "  tap 1
        // 2  " the start is 2 and the length 7, which drops the outer blanks. This must come
        // before `words` is moved into the parser.
        command.text = Cut(line.substr(words[0].data() - line.data(),
                                       words.back().data() + words.back().size() - words[0].data()),
                           kQuotedLine);
        if (std::optional<std::string> bad = LineParser(std::move(words), command).Parse()) {
            error = {number, fmt::format("line {} ({}): {}", number, command.text, *bad)};
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

std::optional<std::vector<ScriptCommand>> LoadScript(const std::filesystem::path& file, ScriptError& error) {
    engine::FileText text = engine::ReadFileText(file, engine::kScriptLimit);
    if (!text.ok()) {
        error = {0, fmt::format("cannot read the script {}: {}", file.string(), text.reason)};
        return std::nullopt;
    }
    return ParseScript(text.text, error);
}
