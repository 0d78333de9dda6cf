// Kills the real program at random moments of play many times: the saved game is always readable and is
// the state before a move, the board the move decided with the piece it used, or the state after it;
// never lost. The moments are counted in moves played (a dump waits for the saved game's writer, which
// writes off the main thread during a move), so the test holds on a loaded or slow machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/game_data.h"
#include "engine/store/settings_store.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kScriptSeed = 20240611;
constexpr int kMoves = 25;
constexpr int kKills = 24;
const char* const kGameFile = "HexGameData.json";

// Drags from the slot to random points over the board, now and then turning the piece first; a dump
// after the start and after every move.
std::string MakeScript(int moves) {
    std::mt19937 random(kScriptSeed);
    std::uniform_real_distribution<float> x(-3.3f, 3.3f);
    std::uniform_real_distribution<float> y(-2, 3);
    std::bernoulli_distribution turn(0.3);
    std::string script = "pref IsTutorial 1\nmenu hexagon\nsettle\ndump\n";
    for (int i = 0; i < moves; ++i) {
        if (turn(random))
            script += "tap 0 -6\nsettle\n";
        float toX = x(random);
        float toY = y(random);
        script += fmt::format("drag 0 -6 {:.2f} {:.2f} 0.1\nsettle\ndump\n", toX, toY);
    }
    return script;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The complete lines of a run's output; a line cut short by the kill does not count.
std::vector<Json> Dumps(const fs::path& out) {
    std::string text = ReadFile(out);
    std::vector<Json> dumps;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        dumps.push_back(Json::parse(text.substr(start, end - start)));
    return dumps;
}

// Starts the program headless and small (drawing is not under test) over `dataDir`, its output in `out`;
// -errno when it cannot be started.
pid_t Start(const fs::path& binary, const fs::path& dataDir, const fs::path& out,
            const std::vector<std::string>& extra) {
    std::vector<std::string> args = {binary.string(), "--headless", "--size",     "90x160",
                                     "--seed",        "11",         "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -rc;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

size_t CompleteLines(const fs::path& out) {
    std::string text = ReadFile(out);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Lets the child play until it has written `dumps` dumps, then on for `delay` of real time, then kills it;
// true when the kill ended it. Counting dumps instead of time keeps the kill inside the game however busy or
// slow the machine is; the delay only picks the moment inside the move.
bool KillAt(pid_t pid, const fs::path& out, size_t dumps, std::chrono::microseconds delay) {
    int status = 0;
    while (CompleteLines(out) < dumps) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        sched_yield();
    }
    Clock::time_point deadline = Clock::now() + delay;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        sched_yield();
    }
    kill(pid, SIGKILL);
    status = WaitFor(pid);
    return WIFSIGNALED(status);
}

bool HasTemporaries(const fs::path& dataDir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            return true;
    return false;
}

// The saved game holds exactly the board of `board` and the waiting piece of `piece` (two dumps).
bool SameGame(const HexDataList& saved, const Json& board, const Json& piece) {
    const Json& cells = board["cells"];
    if (saved.HexGridDatas.size() != cells.size() || !saved.HexBlockData || piece["piece"].is_null())
        return false;
    for (size_t i = 0; i < cells.size(); ++i)
        if (saved.HexGridDatas[i].Number != cells[i]["number"] ||
            saved.HexGridDatas[i].GridStatus != cells[i]["status"])
            return false;
    return saved.HexBlockData->BlockTypeIndex == piece["piece"]["BlockTypeIndex"] &&
           Json(saved.HexBlockData->NumberArray) == piece["piece"]["numbers"];
}

// A played-through game whose every dump shows a game still going on, with its run time.
struct Reference {
    std::string script;
    std::vector<Json> states;  // after the start, then after each move
    std::chrono::microseconds runTime{};
};

bool GoingOn(const Json& dump) {
    return !dump["piece"].is_null() && !dump["gameOver"].get<bool>();
}

class KillTest : public ::testing::Test {
  protected:
    // Every run of the test starts the same program, even if the build replaces it meanwhile.
    void SetUp() override {
        std::error_code ec;
        fs::copy_file(LUMATILE_BINARY, binary, ec);
        ASSERT_FALSE(ec) << LUMATILE_BINARY << ": " << ec.message();
        fs::permissions(binary, fs::perms::owner_all, ec);
        ASSERT_FALSE(ec) << ec.message();
    }

    // Plays the script to its end on a fresh data folder.
    std::vector<Json> Play(const std::string& script, const std::string& name,
                           std::chrono::microseconds& took) {
        fs::path file = dir.path() / (name + ".txt");
        std::ofstream(file) << script;
        fs::path data = dir.path() / name;
        Clock::time_point start = Clock::now();
        pid_t pid = Start(binary, data, dir.path() / (name + ".out"), {"--script", file.string()});
        EXPECT_GT(pid, 0) << std::strerror(-pid);
        int status = pid > 0 ? WaitFor(pid) : 0;
        took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        lastExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return Dumps(dir.path() / (name + ".out"));
    }

    // The game ends once the board is full, and the end deletes the saved game; only the moves before
    // that are played in the runs that get killed.
    Reference MakeReference() {
        Reference ref;
        std::chrono::microseconds took{};
        std::vector<Json> dumps = Play(MakeScript(kMoves), "probe", took);
        size_t going = 0;
        while (going < dumps.size() && GoingOn(dumps[going]))
            ++going;
        int moves = std::min(kMoves, static_cast<int>(going) - 1);
        ref.script = MakeScript(moves);
        ref.states = Play(ref.script, "reference", ref.runTime);
        EXPECT_EQ(lastExit, 0);
        EXPECT_EQ(ref.states.size(), static_cast<size_t>(moves + 1));
        // The program's end waits for the writer: the last state is on disk.
        std::optional<HexDataList> saved =
            HexDataListFromJson(ReadFile(dir.path() / "reference" / kGameFile));
        EXPECT_TRUE(saved && !ref.states.empty() && SameGame(*saved, ref.states.back(), ref.states.back()))
            << "the saved game at the end is not the last state";
        EXPECT_TRUE(ref.states.size() <= dumps.size() &&
                    std::equal(ref.states.begin(), ref.states.end(), dumps.begin()))
            << "the same script and seed played another game";
        return ref;
    }

    TempDir dir;
    fs::path binary = dir.path() / "lumatile";
    int lastExit = 0;
};

TEST_F(KillTest, TheSavedGameSurvivesEveryKillWhole) {
    Reference ref = MakeReference();
    ASSERT_GE(ref.states.size(), 6u) << "too few moves to kill in between";
    fs::path script = dir.path() / "kill.txt";
    std::ofstream(script) << ref.script;

    std::mt19937 random(kScriptSeed);
    // A kill comes after a random number of dumps (never after the last one), then a random part of one
    // move's time.
    std::uniform_int_distribution<size_t> dumpsBefore(0, ref.states.size() - 2);
    const int64_t moveTime = ref.runTime.count() / static_cast<int64_t>(ref.states.size());
    std::uniform_int_distribution<int64_t> moment(0, moveTime);
    int killedMidGame = 0;
    for (int k = 0; k < kKills; ++k) {
        size_t dumps = dumpsBefore(random);
        std::chrono::microseconds delay(moment(random));
        SCOPED_TRACE(fmt::format("kill {} after {} dumps and {} µs", k, dumps, delay.count()));
        fs::path data = dir.path() / fmt::format("kill-{}", k);
        fs::path out = dir.path() / fmt::format("kill-{}.out", k);
        pid_t pid = Start(binary, data, out, {"--script", script.string()});
        ASSERT_GT(pid, 0) << std::strerror(-pid);
        bool killed = KillAt(pid, out, dumps, delay);

        std::vector<Json> seen = Dumps(out);
        ASSERT_LE(seen.size(), ref.states.size());
        size_t done = seen.size();
        if (killed && done < ref.states.size())
            ++killedMidGame;
        // The first dump follows the first save, so from then on there must be a game.
        fs::path game = data / kGameFile;
        if (done > 0) {
            ASSERT_TRUE(fs::exists(game));
        }
        if (fs::exists(game)) {
            std::string error;
            std::optional<HexDataList> saved = HexDataListFromJson(ReadFile(game), &error);
            ASSERT_TRUE(saved) << error;
            // Killed during move `done`: the file holds the state before it, the board it decided with the
            // piece it used (while it plays), or the state after it.
            const Json& before = ref.states[done == 0 ? 0 : done - 1];
            const Json& after = ref.states[std::min(done, ref.states.size() - 1)];
            bool fromBefore = SameGame(*saved, before, before);
            EXPECT_TRUE(fromBefore || SameGame(*saved, after, before) || SameGame(*saved, after, after))
                << "saved " << ReadFile(game) << "\nafter " << done << " dumps";
            // No move is paid twice: the board from before a move never comes with that move's score. The
            // move's board comes with its score, or with the one before when the kill came in the moment
            // the store takes to write what was set after the file.
            int score = engine::SettingsStore::Open(data / "settings.db")->GetInt("CurrHex");
            if (fromBefore)
                EXPECT_EQ(score, before["score"]) << "after " << done << " dumps";
            else
                EXPECT_TRUE(score == after["score"] || score == before["score"])
                    << score << " after " << done << " dumps";
        }

        pid_t again = Start(binary, data, dir.path() / "restart.out", {"--frames", "1"});
        ASSERT_GT(again, 0) << std::strerror(-again);
        int status = WaitFor(again);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_FALSE(HasTemporaries(data));
        if (done > 0) {
            EXPECT_TRUE(HexDataListFromJson(ReadFile(game)));
        }
    }
    EXPECT_GE(killedMidGame, kKills / 2) << "most kills should come while the game is being played";
}

}  // namespace
