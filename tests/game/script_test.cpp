// Scripted runs: parsing every command, the frames each command takes, settling, settings, the mode
// buttons and the state dump after real moves on both boards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/scene/camera.h"
#include "play/normal_game_controller.h"
#include "support/game_fixture.h"

namespace {

using ::testing::HasSubstr;
using Json = nlohmann::ordered_json;  // keeps the members in the order printed

// A script that does not parse is reported here with the parser's message and comes back as an
// empty list, so that a test which counts its commands fails at its own check too.
std::vector<ScriptCommand> ParseOk(std::string_view text) {
    ScriptError error;
    std::optional<std::vector<ScriptCommand>> commands = ParseScript(text, error);
    EXPECT_TRUE(commands) << error.message;
    return commands.value_or(std::vector<ScriptCommand>{});
}

TEST(ParseScript, EveryCommandWithItsArguments) {
    struct Case {
        const char* line;
        ScriptOp op;
        engine::Vec2 at, to;
        float seconds;
    };
    // Arguments a command does not take stay at zero. A drag without a time gets the default,
    // which is not the same as a drag with a written 0. Tabs and runs of spaces part the words
    // just as one space does.
    const Case cases[] = {
        {"down 1.5 -6", ScriptOp::Down, {1.5f, -6}, {}, 0},
        {"move -2 3.25", ScriptOp::Move, {-2, 3.25f}, {}, 0},
        {"up", ScriptOp::Up, {}, {}, 0},
        {"tap 0 -6", ScriptOp::Tap, {0, -6}, {}, 0},
        {"drag 0 -6 1 2", ScriptOp::Drag, {0, -6}, {1, 2}, kDefaultDragSeconds},
        {"drag 0 -6 1 2 0.5", ScriptOp::Drag, {0, -6}, {1, 2}, 0.5f},
        {"drag\t0  -6 1 2   0", ScriptOp::Drag, {0, -6}, {1, 2}, 0},
        {"wait 1.25", ScriptOp::Wait, {}, {}, 1.25f},
        {"wait 0", ScriptOp::Wait, {}, {}, 0},
        {"background 30", ScriptOp::Background, {}, {}, 30},
        {"settle", ScriptOp::Settle, {}, {}, 0},
        {"dump", ScriptOp::Dump, {}, {}, 0},
        {"quit", ScriptOp::Quit, {}, {}, 0},
        {"  settle  ", ScriptOp::Settle, {}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands = ParseOk(c.line);
        ASSERT_EQ(commands.size(), 1u) << c.line;
        const ScriptCommand& command = commands[0];
        EXPECT_EQ(command.op, c.op) << c.line;
        EXPECT_EQ(command.at, c.at) << c.line;
        EXPECT_EQ(command.to, c.to) << c.line;
        EXPECT_FLOAT_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.line, 1) << c.line;
    }
}

TEST(ParseScript, SizeNamesTheScreensPixels) {
    // The two sizes include 64 and 8192, the smallest and the largest a side may have.
    std::vector<ScriptCommand> commands = ParseOk("size 1280 720\nsize 64 8192\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].op, ScriptOp::Size);
    EXPECT_EQ(commands[0].size, (engine::Vec2{1280, 720}));
    EXPECT_EQ(commands[1].size, (engine::Vec2{64, 8192}));
}

TEST(ParseScript, PrefValuesTakeTheirTypeFromTheirSpelling) {
    struct Case {
        const char* line;
        PrefValue value;
    };
    // Digits with an optional minus make an int, and digits with one point make a float, even when
    // nothing follows the point. Whatever fits neither stays text, so a plus sign or a second
    // point turns a value into a string. The expected column fixes the type as well as the value.
    const Case cases[] = {
        {"pref IsTutorial 1", 1},
        {"pref Coins -30", -30},
        {"pref Volume 0.5", 0.5f},
        {"pref Volume -2.", -2.0f},
        {"pref Name night", std::string("night")},
        {"pref Big 1e5", std::string("1e5")},  // a number needs a point to be a float
        {"pref Version 1.2.3", std::string("1.2.3")},
        {"pref Plus +5", std::string("+5")},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands = ParseOk(c.line);
        ASSERT_EQ(commands.size(), 1u) << c.line;
        EXPECT_EQ(commands[0].op, ScriptOp::Pref);
        EXPECT_EQ(commands[0].value, c.value) << c.line;
    }
    EXPECT_EQ(ParseOk("pref HexBest 250")[0].key, "HexBest");
}

TEST(ParseScript, MenuNamesABoard) {
    // The script's word for the Rectangle mode is square, the same word the dump uses for it.
    EXPECT_EQ(ParseOk("menu hexagon")[0].mode, GameMode::Hexagon);
    EXPECT_EQ(ParseOk("menu square")[0].mode, GameMode::Rectangle);
}

TEST(ParseScript, KeyNamesAKey) {
    EXPECT_EQ(ParseOk("key Escape")[0].pressed, engine::Key::Escape);
    EXPECT_EQ(ParseOk("key Back")[0].pressed, engine::Key::Back);
    // A bare digit names the number key, not a key code.
    EXPECT_EQ(ParseOk("key 2")[0].pressed, engine::Key::Num2);
    EXPECT_EQ(ParseOk("key Enter")[0].pressed, engine::Key::Enter);
    EXPECT_EQ(ParseOk("key Space")[0].op, ScriptOp::Key);
}

TEST(ParseScript, SkipsBlankAndCommentLinesButCountsThem) {
    // Line by line: 1 is the note, 2 is empty, 3 holds spaces, 4 is the indented note, 5 is
    // settle, 6 is empty and 7 is dump. The carriage return is not part of the command's text, and
    // the last line needs no line end.
    std::vector<ScriptCommand> commands = ParseOk("# a game\r\n\r\n   \n\t# indented note\nsettle\r\n\ndump");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 5);
    EXPECT_EQ(commands[0].text, "settle");
    EXPECT_EQ(commands[1].line, 7);
    EXPECT_TRUE(ParseOk("").empty());
    EXPECT_TRUE(ParseOk("#dump\n").empty());
}

TEST(ParseScript, ABadLineFailsTheScriptNamingItsNumberAndText) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is only a part of the message, so the rest of the wording may change. Names are
    // matched with their case, and numbers must be finite. The limit on times keeps the frame
    // count in an int: 40000000 s at 60 frames a second would be 2.4 billion frames, over the int
    // limit of 2147483647.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Dump", "unknown command 'Dump'"},
        {"down 1", "down takes 2 arguments"},
        {"down 1 2 3", "not 3 arguments"},
        {"move x 2", "X of move is not a number: 'x'"},
        {"tap 1 nan", "Y of tap is not a number"},
        {"down inf 0", "X of down is not a number"},
        {"up 1 2", "up takes no arguments"},
        {"drag 0 -6 1", "drag takes 4 or 5 arguments"},
        {"drag 0 -6 1 2 0.3 9", "not 6 arguments"},
        {"drag 0 -6 one 2", "X2 of drag is not a number"},
        {"drag 0 -6 1 2 -0.1", "SECONDS of drag cannot be negative"},
        {"drag 0 -6 1 2 fast", "SECONDS of drag is not a number"},
        {"wait", "wait takes 1 argument"},
        {"wait soon", "SECONDS of wait is not a number"},
        {"wait -1", "cannot be negative"},
        {"background", "background takes 1 argument"},
        {"background -2", "SECONDS of background cannot be negative"},
        {"settle now", "settle takes no arguments"},
        {"dump all", "dump takes no arguments"},
        {"quit 0", "quit takes no arguments"},
        {"pref IsTutorial", "pref takes 2 arguments"},
        {"pref Name two words", "not 3 arguments"},
        {"pref Coins 99999999999", "integer out of range"},
        {"menu", "menu takes 1 argument"},
        {"menu circle", "menu is hexagon or square, not 'circle'"},
        {"menu Square", "not 'Square'"},
        // Times whose frame count would overflow and run no frames at all.
        {"wait 40000000", "SECONDS of wait cannot be over 86400"},
        {"wait 1e30", "cannot be over 86400"},
        {"drag 0 -6 1 2 1e30", "SECONDS of drag cannot be over 86400"},
        {"size 1280", "size takes 2 arguments (usage: size WIDTH HEIGHT)"},
        {"size 1280 720.5", "HEIGHT of size is a whole number of pixels from 64 to 8192, not '720.5'"},
        {"size 63 720", "WIDTH of size is a whole number of pixels from 64 to 8192, not '63'"},
        {"size 1280 8193", "HEIGHT of size"},
        {"size -720 1280", "WIDTH of size"},
        {"size 1e3 720", "not '1e3'"},
        {"size 99999999999 720", "not '99999999999'"},
        {"key", "key takes 1 argument"},
        {"key F5", "key is one of Escape, Back,"},
        {"key escape", "not 'escape'"},
    };
    for (const Case& c : cases) {
        // The bad line is the fourth, after a note, an empty line and a good command, so its
        // number shows that skipped lines count. The good commands around it do not rescue the
        // script: it fails as a whole.
        std::string text = std::string("# header\n\nsettle\n") + c.line + "\ndump\n";
        ScriptError error;
        EXPECT_FALSE(ParseScript(text, error)) << c.line;
        EXPECT_EQ(error.line, 4) << c.line;
        EXPECT_THAT(error.message, HasSubstr(std::string("line 4 (") + c.line + ")")) << c.line;
        EXPECT_THAT(error.message, HasSubstr(c.reason)) << c.line;
    }
}

TEST(ParseScript, TheLongestWaitIsADay) {
    ScriptError error;
    // The limit itself is allowed, for a wait and a drag alike. A day is 86400 x 60 = 5184000
    // frames.
    auto commands = ParseScript("wait 86400\ndrag 0 -6 1 2 86400\n", error);
    ASSERT_TRUE(commands) << error.message;
    EXPECT_EQ((*commands)[0].seconds, 86400.0f);
}

// A huge bad line is quoted once and cut short, so the message stays small.
TEST(ParseScript, ABadLineIsQuotedOnceAndCutAt200Bytes) {
    const std::string word(1'000'000, 'x');
    // The long word sits in a different place each time: as the command, as a number, as a board
    // name and as an argument too many. Each leads to a different reason, and none of them may
    // quote the word a second time.
    const std::string lines[] = {word, "move " + word + " 1", "menu " + word, "wait 1 " + word};
    for (const std::string& line : lines) {
        // Only the start of the line goes into the trace, so a failure does not print a million
        // characters.
        SCOPED_TRACE(line.substr(0, 12));
        ScriptError error;
        EXPECT_FALSE(ParseScript("settle\n" + line + "\n", error));
        EXPECT_EQ(error.line, 2);
        // The quoted part takes 200 bytes, which leaves less than 200 for the line number and the
        // reason.
        EXPECT_LT(error.message.size(), 400u);
        EXPECT_THAT(error.message, HasSubstr("line 2 (" + line.substr(0, 200) + "...)"));
    }
    // A line with multi-byte characters is cut between characters.
    ScriptError error;
    std::string wide = "x";
    for (int i = 0; i < 100; ++i)
        wide += "界";  // three bytes each: byte 200 falls inside the 67th
    // 1 + 66 x 3 = 199 bytes hold whole characters, and the next one would end at byte 202. The
    // cut therefore falls back to 199 instead of leaving a broken character at byte 200.
    EXPECT_FALSE(ParseScript(wide + "\n", error));
    std::string quoted = error.message.substr(error.message.find('(') + 1);
    EXPECT_EQ(quoted.substr(0, quoted.find("...")).size(), 199u);
}

TEST(LoadScript, AnUnreadableFileIsAnErrorOfTheWholeScript) {
    ScriptError error;
    EXPECT_FALSE(LoadScript("/nonexistent/run.txt", error));
    EXPECT_EQ(error.line, 0);
    EXPECT_THAT(error.message, HasSubstr("/nonexistent/run.txt: No such file"));
    // A folder, a device or a pipe is refused at once rather than read for ever or thrown at the caller.
    TempDir dir;
    // Opening a pipe to read waits until somebody opens it to write, and nobody does here. The
    // kind of file has to be known before the open, or this test would hang.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    // Reading /dev/zero has no end, so the device too must be turned away by its kind and not by
    // its content.
    const std::pair<std::filesystem::path, const char*> refused[] = {
        {dir.path(), "is a directory"}, {"/dev/zero", "is a device"}, {dir.path() / "pipe", "is a pipe"}};
    for (const auto& [file, reason] : refused) {
        EXPECT_FALSE(LoadScript(file, error));
        EXPECT_THAT(error.message, HasSubstr(reason));
    }
}

// Runs a script on a bare scene with a camera and records finger 0 in every frame.
class ScriptFrames : public ::testing::Test {
  protected:
    // An empty phase means that no finger was on the screen in that frame; the position then has
    // no meaning.
    struct Seen {
        std::optional<engine::TouchPhase> phase;
        engine::Vec2 position;
    };

    // The runner turns world points into pixels with the camera on the node of this name. Nothing
    // of the game itself is loaded, so every frame counted comes from the script.
    ScriptFrames() : eng_(engine::EngineConfig{}) {
        engine::Scene& scene = eng_.LoadScene("Script");
        camera_ = &scene.root().CreateChild("Main Camera").Add<engine::Camera>();
    }
    // The runner acts before each frame and the finger is read after it, so an entry shows what
    // that frame saw. The loop ends when the script is finished or has failed, and 10000 frames
    // stop one that would go on for ever. Engine, clock and output are shared by several runs in
    // one test; only the error is replaced.
    std::vector<Seen> Run(std::string_view text) {
        ScriptRunner runner(ParseOk(text), out_);
        std::vector<Seen> frames;
        while (runner.BeforeFrame(eng_) && frames.size() < 10000) {
            eng_.Frame(1.0f / 60);
            Seen seen;
            if (eng_.input.touchCount() > 0) {
                seen.phase = eng_.input.GetTouch(0).phase;
                seen.position = eng_.input.GetTouch(0).position;
            }
            frames.push_back(seen);
        }
        error_ = runner.error();
        return frames;
    }
    // Uses the screen size at the time of the call, so after a resize the result belongs to the
    // new screen.
    engine::Vec2 Screen(engine::Vec2 world) const { return camera_->WorldToScreen(world, eng_.screenSize()); }

    engine::Engine eng_;
    engine::Camera* camera_ = nullptr;
    std::ostringstream out_;
    std::optional<std::string> error_;
};

using Phase = engine::TouchPhase;

TEST_F(ScriptFrames, EachInputEventGetsItsOwnFrame) {
    // Down, move and up take a frame each and the tap takes two. The drag's 0.05 s are three
    // frames of moving between a press and a lift, so the script comes to 3 + 2 + 5 = 10 frames.
    std::vector<Seen> frames = Run("down 0 0\nmove 1 0\nup\ntap 2 2\ndrag -1 -1 2 5 0.05\n");
    std::vector<std::optional<Phase>> phases;
    for (const Seen& s : frames)
        phases.push_back(s.phase);
    EXPECT_EQ(phases, (std::vector<std::optional<Phase>>{
                          Phase::Began, Phase::Moved, Phase::Ended, Phase::Began, Phase::Ended, Phase::Began,
                          Phase::Moved, Phase::Moved, Phase::Moved, Phase::Ended}));
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames[0].position, Screen({0, 0}));
    EXPECT_EQ(frames[2].position, Screen({1, 0}));  // up lifts the finger where it was
    EXPECT_EQ(frames[3].position, Screen({2, 2}));
    // The drag from (-1, -1) to (2, 5) goes in three steps of (1, 2), so its moves reach (0, 1),
    // (1, 3) and (2, 5). The press is at the start, and the lift repeats the end point.
    EXPECT_EQ(frames[5].position, Screen({-1, -1}));
    EXPECT_EQ(frames[6].position, Screen({0, 1}));  // a third of the way
    EXPECT_EQ(frames[8].position, Screen({2, 5}));
    EXPECT_EQ(frames[9].position, Screen({2, 5}));
    EXPECT_FALSE(error_);
}

// A behaviour that notes the app's background and foreground notices with the frame they came in.
class PauseNotes : public engine::Behaviour {
  public:
    std::vector<std::pair<bool, int64_t>> notes;
    void OnApplicationPause(bool paused) override {
        notes.emplace_back(paused, engine()->clock.frameCount());
    }
};

TEST_F(ScriptFrames, BackgroundSendsTheAppAwayForItsFramesWithTheClocksStill) {
    // The listener is added before the run so that it is in the scene when the app goes away.
    auto& notes = eng_.scene().root().CreateChild("notes").Add<PauseNotes>();
    std::vector<Seen> frames = Run("wait 0.5\nbackground 2\nwait 0.5\n");
    // The two seconds away are still 120 turns of the loop, although the clock stands still in
    // them.
    EXPECT_EQ(frames.size(), 30u + 120u + 30u);
    ASSERT_EQ(notes.notes.size(), 2u);
    EXPECT_TRUE(notes.notes[0].first);
    EXPECT_FALSE(notes.notes[1].first);
    // Only the waits on either side count: 0.5 + 0.5 = 1 second.
    EXPECT_NEAR(eng_.clock.unscaledTime(), 1.0, 1e-3);  // the two seconds away did not count
    EXPECT_FALSE(eng_.applicationPaused());
}

TEST_F(ScriptFrames, WorldPointsBecomePixelsFromTheBottomLeft) {
    eng_.SetScreenSize({720, 1280});
    std::vector<Seen> frames = Run("tap 0 -10\n");
    ASSERT_FALSE(frames.empty());
    // World x 0 is the middle of the 720 pixel width and y -10 is the lower edge, where pixels
    // start at 0.
    EXPECT_EQ(frames[0].position, (engine::Vec2{360, 0}));
}

// The screen takes its new size at once, as a window does when its size changes, and the finger's world
// points land on the new screen's pixels from the next command on.
TEST_F(ScriptFrames, SizeResizesTheScreenForTheCommandsAfterIt) {
    eng_.SetScreenSize({720, 1280});
    std::vector<Seen> frames = Run("size 1280 720\ntap 0 -10\n");
    EXPECT_EQ(eng_.screenSize(), (engine::Vec2{1280, 720}));
    ASSERT_EQ(frames.size(), 3u);  // one frame for the size, two for the tap
    EXPECT_FALSE(frames[0].phase);
    // The middle is now 1280 / 2 = 640. The point is still on the lower edge, so the camera shows
    // the same height of the world on the wide screen.
    EXPECT_EQ(frames[1].position, (engine::Vec2{640, 0}));
    EXPECT_FALSE(error_);
}

TEST_F(ScriptFrames, TimeIsCountedInFramesOfTheVirtualClock) {
    EXPECT_EQ(Run("wait 0.5").size(), 30u);
    // A wait of no length takes no frame at all, unlike a drag of no length.
    EXPECT_EQ(Run("wait 0").size(), 0u);
    EXPECT_EQ(Run("drag 0 0 1 1").size(), 20u);   // down, 18 moves in 0.3 s, up
    EXPECT_EQ(Run("drag 0 0 1 1 0").size(), 3u);  // still one move
    // These commands finish before a frame is needed, and with nothing moving settle is done at
    // once. The script ends in the first call to the runner.
    EXPECT_EQ(Run("pref A 1\ndump\nsettle").size(), 0u);
}

TEST_F(ScriptFrames, SettleWaitsForTheLastTweenAndGivesUpAfterTwentySeconds) {
    engine::Node& thing = eng_.scene().root().CreateChild("Thing");
    eng_.tweens.Scale(thing, {2, 2}, 0.5f);
    // The tween's 0.5 s are 30 frames, and settle waits no longer than the tween runs.
    EXPECT_EQ(Run("settle").size(), 30u);
    EXPECT_FALSE(error_);

    // A tween of 60 s outlasts the limit. The 0.1 s wait adds 6 frames, which settle does not
    // count as its own.
    eng_.tweens.Scale(thing, {3, 3}, 60);
    EXPECT_EQ(Run("wait 0.1\nsettle\ndump").size(), size_t(6 + ScriptRunner::kSettleFrames));
    ASSERT_TRUE(error_);
    EXPECT_THAT(*error_, HasSubstr("line 2 (settle)"));
    EXPECT_THAT(*error_, HasSubstr("still busy after 20 s"));
    EXPECT_EQ(out_.str(), "");  // nothing after the failing command runs
}

TEST_F(ScriptFrames, QuitEndsTheScriptAtOnce) {
    // 0.1 s are 6 frames. The second of waiting after quit does not run, and ending this way is no
    // error.
    EXPECT_EQ(Run("wait 0.1\nquit\nwait 1").size(), 6u);
    EXPECT_FALSE(error_);
}

TEST_F(ScriptFrames, PrefWritesTheStoreWithTheValuesType) {
    // Coins is written twice, so the later line has to win.
    Run("pref Coins 120\npref Volume 0.25\npref Theme night\npref Coins 130");
    engine::SettingsStore& store = eng_.store();
    EXPECT_EQ(store.GetInt("Coins"), 130);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Theme"), "night");
    // Asking for an int where a float is stored gives the caller's default back and not a
    // converted number.
    EXPECT_EQ(store.GetInt("Volume", -1), -1);  // a float, not an int
}

TEST_F(ScriptFrames, WithoutACameraFingersCannotBePlaced) {
    // This engine has no scene loaded, so there is no camera to be found.
    engine::Engine bare(engine::EngineConfig{});
    ScriptRunner runner(ParseOk("\ntap 0 0"), out_);
    // The failure comes before any frame, so the run stops without having touched the screen.
    EXPECT_FALSE(runner.BeforeFrame(bare));
    ASSERT_TRUE(runner.error());
    EXPECT_THAT(*runner.error(), HasSubstr("line 2 (tap 0 0)"));
    EXPECT_THAT(*runner.error(), HasSubstr("Main Camera"));
}

// Runs scripts on the whole game.
class ScriptedGame : public GameFixture {
  protected:
    // Starts the program anew and plays the whole script. The output is kept for the length of the
    // test, so a second call returns the dumps of the first run as well, followed by its own;
    // tests that play in a loop look at the last two. A script that goes on is stopped after 20000
    // frames.
    std::vector<Json> Play(std::string_view text) {
        Launch();
        ScriptRunner runner(ParseOk(text), out_);
        for (int frames = 0; runner.BeforeFrame(eng()) && frames < 20000; ++frames)
            eng().Frame(kFrame);
        // The run's saved games are written before the test reads or clears the folder, as at its end.
        eng().files().Finish();
        error = runner.error();
        std::vector<Json> dumps;
        std::istringstream lines(out_.str());
        // Each dump is one line of JSON, so every line is parsed by itself.
        for (std::string line; std::getline(lines, line);)
            dumps.push_back(Json::parse(line));
        return dumps;
    }

    std::optional<std::string> error;

  private:
    std::ostringstream out_;
};

struct BoardShape {
    const char* line;    // the member naming a cell's line
    const char* height;  // the member placing it in its line
    bool topIsHighest;   // hexagon y grows upwards, square rows count down from the top
};
constexpr BoardShape kHexShape{"x", "y", true};
constexpr BoardShape kSquareShape{"line", "row", false};

// A status of 0 marks an empty cell and anything else a taken one.
int Occupied(const Json& dump) {
    int n = 0;
    for (const Json& cell : dump["cells"])
        n += cell["status"].get<int>() != 0;
    return n;
}

// Every occupied cell has only occupied cells above it in its line.
void ExpectStackedFromTheTop(const Json& dump, const BoardShape& shape) {
    std::map<int, std::map<int, bool>> lines;  // line -> height -> occupied
    for (const Json& cell : dump["cells"])
        lines[cell[shape.line].get<int>()][cell[shape.height].get<int>()] = cell["status"].get<int>() != 0;
    for (const auto& [line, heights] : lines) {
        std::vector<bool> fromTop;
        for (const auto& [height, occupied] : heights)
            fromTop.push_back(occupied);
        // The map gives the heights from low to high. For square rows that already runs from the
        // top down, but hexagon heights have to be turned round.
        if (shape.topIsHighest)
            std::reverse(fromTop.begin(), fromTop.end());
        // Sorted with greater means that all taken cells come before all empty ones. Taken, taken,
        // empty passes; taken, empty, taken has a gap and fails.
        EXPECT_TRUE(std::is_sorted(fromTop.begin(), fromTop.end(), std::greater<>())) << "line " << line;
    }
}

// Keeps duplicates but not places, so the numbers on the board can be compared with those of a
// piece wherever they landed.
std::multiset<int> Numbers(const Json& dump) {
    std::multiset<int> numbers;
    for (const Json& cell : dump["cells"])
        if (cell["status"].get<int>() != 0)
            numbers.insert(cell["number"].get<int>());
    return numbers;
}

// Index 0 means that there is no piece, so a real one starts at 1. Numbers and cells go in pairs,
// and each cell is a pair of coordinates.
void ExpectAPiece(const Json& piece) {
    ASSERT_TRUE(piece.is_object()) << piece;
    EXPECT_THAT(piece["BlockTypeIndex"].get<int>(), ::testing::AllOf(::testing::Ge(1), ::testing::Le(4)));
    EXPECT_THAT(piece["numbers"].size(), ::testing::AnyOf(3u, 4u));
    EXPECT_EQ(piece["cells"].size(), piece["numbers"].size());
    for (const Json& cell : piece["cells"])
        EXPECT_EQ(cell.size(), 2u);
}

// Holds for the first drop of a game on either board. No number may be lost or merged: the board
// has to gain exactly the piece's numbers, and the score stays 0. The history begins at 1 with the
// opening state, and the drop makes it 2.
void ExpectOneDropOnAnEmptyBoard(const std::vector<Json>& dumps, const char* mode, const BoardShape& shape) {
    ASSERT_EQ(dumps.size(), 2u);
    const Json& before = dumps[0];
    const Json& after = dumps[1];
    EXPECT_EQ(before["mode"], mode);
    ASSERT_EQ(before["cells"].size(), 63u);
    // A cell's place in the list is its id, so the cells can be looked up by index.
    for (size_t i = 0; i < 63; ++i)
        EXPECT_EQ(before["cells"][i]["id"], i);
    EXPECT_EQ(Occupied(before), 0);
    EXPECT_EQ(before["history"], 1);
    ExpectAPiece(before["piece"]);

    EXPECT_EQ(after["mode"], mode);
    EXPECT_EQ(Occupied(after), static_cast<int>(before["piece"]["numbers"].size()));
    std::vector<int> dropped = before["piece"]["numbers"];
    EXPECT_EQ(Numbers(after), std::multiset<int>(dropped.begin(), dropped.end()));
    ExpectStackedFromTheTop(after, shape);
    EXPECT_EQ(after["history"], 2);
    ExpectAPiece(after["piece"]);
    EXPECT_EQ(after["score"], 0);
    EXPECT_EQ(after["cap"], 5);
    EXPECT_EQ(after["gameOver"], false);
}

TEST_F(ScriptedGame, ADragOntoTheEmptyHexagonBoardLandsAtTheTop) {
    // The piece waits at (0, -6) and is let go over the board at (0, 2). Settling before each dump
    // lets the opening and the landing finish, so neither dump shows a board in motion.
    std::vector<Json> dumps = Play(
        "pref IsTutorial 1\nmenu hexagon\nsettle\ndump\n"
        "drag 0 -6 0 2\nsettle\ndump\n");
    EXPECT_FALSE(error);
    ExpectOneDropOnAnEmptyBoard(dumps, "hexagon", kHexShape);
}

TEST_F(ScriptedGame, ADragOntoTheEmptySquareBoardLandsAtTheTop) {
    std::vector<Json> dumps = Play(
        "pref IsTutorial 1\nmenu square\nsettle\ndump\n"
        "drag 0 -6 0 2\nsettle\ndump\n");
    EXPECT_FALSE(error);
    ExpectOneDropOnAnEmptyBoard(dumps, "square", kSquareShape);
}

TEST_F(ScriptedGame, ATapTurnsThePieceInTheDump) {
    std::vector<Json> dumps = Play("pref IsTutorial 1\nmenu hexagon\nsettle\ndump\ntap 0 -6\nsettle\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    // The expected cells are worked out from the first dump, so the test holds for whatever shape
    // comes first.
    std::vector<CustomPosition> turned;
    for (const Json& cell : dumps[0]["piece"]["cells"]) {
        int x = cell[0], y = cell[1];
        turned.push_back(CustomPosition::CreateCustomPosition(x, y).RotateLeft());
    }
    ASSERT_EQ(dumps[1]["piece"]["cells"].size(), turned.size());
    // The cells are compared in order, because cell i carries number i. The turn moves the cells
    // while the list of numbers stays as it was.
    for (size_t i = 0; i < turned.size(); ++i)
        EXPECT_EQ(dumps[1]["piece"]["cells"][i], Json::array({turned[i].x, turned[i].y})) << i;
    EXPECT_EQ(dumps[1]["piece"]["numbers"], dumps[0]["piece"]["numbers"]);
    // Turning the piece adds no history entry; only the opening state is there.
    EXPECT_EQ(dumps[1]["history"], 1);
}

TEST_F(ScriptedGame, PrefsWrittenBeforeTheGameStartsShowInTheDump) {
    // The settings have to come before the menu command, since entering the board is what uses
    // them.
    std::vector<Json> dumps = Play("pref HexBest 250\npref IsTutorial 1\nmenu hexagon\ndump\n");
    EXPECT_FALSE(error);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["best"], 250);
    EXPECT_EQ(dumps[0]["score"], 0);
    EXPECT_EQ(eng().store().GetInt("HexBest"), 250);
}

TEST_F(ScriptedGame, TheMenuHasNoBoardAndItsButtonsWorkOnlyThere) {
    // The mode buttons belong to the menu. Once the square board is open they are gone, so the
    // next menu command stops the run.
    std::vector<Json> dumps = Play("dump\nmenu square\ndump\nmenu hexagon\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);  // the second press fails before the last dump
    // The text is compared as a whole, which also fixes the order of the members and the way
    // numbers are written. A new player has 50 coins, every tool costs 25, and values that need a
    // running game are null.
    EXPECT_EQ(
        dumps[0].dump(),
        R"({"mode":"menu","cells":[],"piece":null,"score":0,"best":0,"cap":null,"history":0,"gameOver":false,)"
        R"("coins":50,"prices":{"hammer":25,"refresh":25,"withdraw":25},"giftProgress":0.0,"screens":["GameStartUI"],)"
        R"("continueSeconds":null,"rateCount":0,"inputBlocked":false,)"
        R"("interClock":0.0,"interTiming":null,"adBreak":false,"tracked":[]})");
    EXPECT_EQ(dumps[1]["mode"], "square");
    // An empty cell has the number -1. Line and row both start at 0, and the id fits nine cells to
    // a line: 1 x 9 + 1 = 10.
    EXPECT_EQ(dumps[1]["cells"][10],
              (Json{{"id", 10}, {"number", -1}, {"status", 0}, {"line", 1}, {"row", 1}}));
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, HasSubstr("line 4 (menu hexagon)"));
}

TEST_F(ScriptedGame, ClickPressesAButtonByItsSceneName) {
    // This launch is only there to have a store to write to; Play launches again and starts with
    // the 100 coins.
    Launch();
    eng().store().SetInt("TotalCoinCount", 100);  // the balance is read when the program starts
    std::vector<Json> dumps = Play(
        "pref IsTutorial 1\nmenu hexagon\nsettle\ndump\n"
        "drag 0 -6 0 2\nsettle\nclick RefreshBtn\nsettle\ndump\nclick ChuiziBtn\ndump\n");
    EXPECT_FALSE(error);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screens"], Json::array({"GameUI"}));
    // The refresh costs 25 of the 100 coins and doubles its own price to 50 for the next time.
    EXPECT_EQ(dumps[1]["coins"], 75);
    EXPECT_EQ(dumps[1]["prices"]["refresh"], 50);
    EXPECT_EQ(dumps[1]["history"], 2);  // a refresh adds no history entry
    EXPECT_EQ(dumps[2]["coins"], 75);   // the hammer pays only when it strikes
}

TEST_F(ScriptedGame, ClickOnAButtonThatIsNotShownStopsTheRun) {
    Play("dump\nclick ChuiziBtn\ndump\n");  // the tools are on the game screen, not on the menu
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, HasSubstr("line 2 (click ChuiziBtn)"));
}

TEST_F(ScriptedGame, NotEnoughCoinsOpenTheStore) {
    Launch();
    // The 10 coins are fewer than the 25 a refresh costs, so the click must take nothing and open
    // the store instead.
    eng().store().SetInt("TotalCoinCount", 10);
    std::vector<Json> dumps =
        Play("pref IsTutorial 1\nmenu square\nsettle\nclick RefreshBtn\nwait 0.5\ndump\n");
    EXPECT_FALSE(error);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["coins"], 10);
    // Only the store's presence in the list is checked, not its place or what else is open.
    EXPECT_NE(std::find(dumps[0]["screens"].begin(), dumps[0]["screens"].end(), "CoinStoreUI"),
              dumps[0]["screens"].end());
}

}  // namespace

// The lines of the occupied cells, one entry per cell.
std::multiset<int> OccupiedLines(const Json& dump, const BoardShape& shape) {
    std::multiset<int> lines;
    for (const Json& cell : dump["cells"])
        if (cell["status"].get<int>() != 0)
            lines.insert(cell[shape.line].get<int>());
    return lines;
}

// Moves every line by the same amount and keeps duplicates, so a drop beside the middle can be
// compared with one in the middle.
std::multiset<int> Shifted(const std::multiset<int>& lines, int by) {
    std::multiset<int> out;
    for (int line : lines)
        out.insert(line + by);
    return out;
}

// Each run starts the same game (the same first piece); the keys decide only the line it drops into.
TEST_F(ScriptedGame, ArrowKeysChooseTheLineAndSpaceOrUpDropsThere) {
    struct Case {
        const char* mode;
        BoardShape shape;
        const char* keys;
        int shift;  // lines right of the middle
    };
    // For each board the case without a shift has to come first. It records where the piece lands
    // in the middle, and the later cases are measured against that. Going left and right again
    // must cancel out to count as the middle.
    const Case cases[] = {
        {"hexagon", kHexShape, "key Left\nkey Right\nkey Space", 0},
        {"hexagon", kHexShape, "key Left\nkey Space", -1},
        {"hexagon", kHexShape, "key Right\nkey Right\nkey Up", 2},
        {"square", kSquareShape, "key Right\nkey Left\nkey Up", 0},
        {"square", kSquareShape, "key Left\nkey Space", -1},
        {"square", kSquareShape, "key Right\nkey Space", 1},
    };
    std::map<std::string, std::multiset<int>> middle;
    for (const Case& c : cases) {
        // Without clearing the folder the next case would go on with the saved game of the last
        // one, on a board that already holds a piece.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        std::vector<Json> dumps =
            Play(fmt::format("pref IsTutorial 1\nmenu {}\nsettle\ndump\n{}\nsettle\ndump\n", c.mode, c.keys));
        ASSERT_FALSE(error) << error.value_or("");
        ASSERT_GE(dumps.size(), 2u);
        // Earlier cases' dumps come first in the list, so this case's two are taken from the end.
        const Json& before = dumps[dumps.size() - 2];
        const Json& after = dumps.back();
        EXPECT_EQ(after["history"], 2) << c.keys;
        EXPECT_EQ(Occupied(after), static_cast<int>(before["piece"]["numbers"].size())) << c.keys;
        ExpectStackedFromTheTop(after, c.shape);
        std::multiset<int> lines = OccupiedLines(after, c.shape);
        // A piece can cover several lines, so the whole set of lines is kept and must move
        // together.
        if (c.shift == 0)
            middle[c.mode] = lines;
        else
            EXPECT_EQ(lines, Shifted(middle[c.mode], c.shift)) << c.mode << ": " << c.keys;
    }
}

TEST_F(ScriptedGame, ArrowKeysDoNothingWhileADialogIsUp) {
    // Escape brings up the pause screen, and the waits give it time to open and a drop time to
    // happen if one were started.
    std::vector<Json> dumps = Play(
        "pref IsTutorial 1\nmenu hexagon\nsettle\ndump\nkey Escape\nwait 1\n"
        "key Left\nkey Space\nwait 1\ndump\n");
    ASSERT_FALSE(error) << error.value_or("");
    ASSERT_EQ(dumps.size(), 2u);
    // The game screen stays in the list under the dialog, so the keys have to be held back by the
    // dialog and not by a missing board.
    EXPECT_EQ(dumps[1]["screens"], Json::array({"GameUI", "PauseUI"}));
    EXPECT_EQ(Occupied(dumps[1]), 0);
    EXPECT_EQ(dumps[1]["history"], 1);
    // The piece is compared with the one from before the dialog: it has not been dropped, turned
    // or replaced.
    EXPECT_EQ(dumps[1]["piece"], dumps[0]["piece"]);
}

// The first piece is three lines wide: over the outermost line a cell has no line under it.
TEST_F(ScriptedGame, AKeyDropThatDoesNotFitFliesBackAndTheKeysAimAfresh) {
    // The third part tells whether the aim was reset. Right and then Left come back to where they
    // started: from the middle the piece fits and lands, but from four lines to the left it would
    // fly back a second time.
    std::vector<Json> dumps = Play(
        "pref IsTutorial 1\nmenu hexagon\nsettle\ndump\n"
        "key Left\nkey Left\nkey Left\nkey Left\nkey Space\nsettle\ndump\n"
        "key Right\nkey Left\nkey Space\nsettle\ndump\n");
    ASSERT_FALSE(error) << error.value_or("");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(Occupied(dumps[1]), 0);
    EXPECT_EQ(dumps[1]["history"], 1);
    EXPECT_EQ(dumps[1]["piece"], dumps[0]["piece"]);
    // Input has to be open again once the piece is back, or the keys that follow would do nothing.
    EXPECT_FALSE(dumps[1]["inputBlocked"]);
    EXPECT_EQ(Occupied(dumps[2]), static_cast<int>(dumps[0]["piece"]["numbers"].size()));
    EXPECT_EQ(dumps[2]["history"], 2);
}

std::set<int> TakenCells(const Json& dump) {
    std::set<int> ids;
    for (const Json& cell : dump["cells"])
        if (cell["status"].get<int>() != 0)
            ids.insert(cell["id"].get<int>());
    return ids;
}

// After one drop the board holds a 4 at the top of line -1 and a 4 over a 1 in line 0, with a 1 in line 1
// (cells 26, 35 over 34, and 44). The first arrow press takes the first taken cell (the top of line -1); the
// next ones move from there.
TEST_F(ScriptedGame, WithTheHammerArmedTheArrowsMoveTheTargetAndSpaceOrEnterStrikes) {
    struct Case {
        const char* keys;
        std::set<int> taken;  // the taken cells after the strike
        int paid;
    };
    // Striking cell 26 leaves the other three, with nothing under it to move up. Down from there
    // leads to a free cell, where Enter takes no coins and leaves the board alone. The keys also
    // show that Space and Enter both strike.
    const Case cases[] = {
        {"key Left\nkey Space", {34, 35, 44}, 25},
        {"key Left\nkey Right\nkey Up\nkey Enter", {26, 35, 44}, 25},  // the top of line 0; the 1 rises
        {"key Left\nkey Down\nkey Enter", {26, 34, 35, 44}, 0},  // an empty cell: the hammer is put away
    };
    for (const Case& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        // The drop comes before the key 1 that arms the hammer, since the hammer needs taken cells
        // to aim at. The dump between them is the state each case is compared with.
        std::vector<Json> dumps = Play(fmt::format(
            "pref IsTutorial 1\nmenu hexagon\nsettle\ndrag 0 -6 0 2\nsettle\ndump\nkey 1\n{}\nsettle\ndump\n",
            c.keys));
        ASSERT_FALSE(error) << error.value_or("");
        ASSERT_GE(dumps.size(), 2u);
        const Json& before = dumps[dumps.size() - 2];
        const Json& after = dumps.back();
        // The cases name fixed cells, which are right only for this first piece. Checking the
        // start first shows a change in the pieces dealt as such, and not as a wrong strike.
        EXPECT_EQ(Numbers(before), (std::multiset<int>{4, 1, 4, 1})) << c.keys;
        EXPECT_EQ(TakenCells(before), (std::set<int>{26, 34, 35, 44})) << c.keys;
        EXPECT_EQ(TakenCells(after), c.taken) << c.keys;
        // The cost is measured against the balance just before, so the test does not depend on how
        // many coins a new player gets.
        EXPECT_EQ(after["coins"], before["coins"].get<int>() - c.paid) << c.keys;
        // The hammer is put away after a strike and after a miss alike, so the arrows go back to
        // aiming the piece.
        EXPECT_FALSE(NormalGameController::instance()->Tools().UsingChuiZiTool) << c.keys;
    }
}
