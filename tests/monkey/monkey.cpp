// The random player's run: the program set up as `lumatile --headless` sets it up, random commands fed
// through the script runner one at a time, and the checks after every frame.
#include "monkey/monkey.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "ads/ad_unit_code.h"
#include "ads/configuration.h"
#include "ads/link_settings.h"
#include "app/main_scene.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/state_dump.h"
#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/keys.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/ui.h"
#include "engine/sdl/asset_dir.h"
#include "engine/sdl/image_decoder.h"
#include "engine/store/settings_store.h"
#include "monkey/stuck_watch.h"
#include "platform/desktop_activity.h"
#include "play/normal_game_controller.h"
#include "rules/invariants.h"
#include "services/common.h"
#include "services/gif_image.h"
#include "services/track_event.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/gift_pickup_controller.h"
#include "ui/leaderboard_ui.h"
#include "ui/pop_tip_ui.h"
#include "ui/score_manager.h"

namespace {

namespace fs = std::filesystem;

// A game that takes no input for this long while its board stands still, with no dialog whose buttons
// answer, is stuck; time in the background, where its clocks stand still, does not count.
constexpr int kStuckFrames = 10 * ScriptRunner::kFramesPerSecond;
// Commands past this length stop the run: the random player never asks for so much.
constexpr int kCommandFrames = 30 * ScriptRunner::kFramesPerSecond;

constexpr std::array<engine::Vec2, 4> kSizes = {{{720, 1280}, {1080, 2340}, {90, 160}, {1280, 720}}};

// The settings a run starts from, as a setup script writes them before the program starts.
struct Start {
    engine::Vec2 size;
    bool chinese = false;
    int tutorialDone = 1;
    int theme = 0;
    int giftScore = 0;
    int coins = 50;
    // A nearly full board of either kind waits in the data folder, or none.
    std::optional<rules::Board> fullBoard;
};

class Player {
  public:
    explicit Player(const MonkeyRun& run) : run_(run), random_(run.seed) {}

    MonkeyResult Play() {
        Choose();
        fs::path data = run_.replayFolder / fmt::format("monkey-{}", run_.seed);
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data / "start");
        WriteStart(data);
        // The run plays in a copy: the start stays as it was, for the replay.
        fs::copy(data / "start", data / "played", fs::copy_options::recursive, ec);
        MonkeyResult result;
        result.replay = fmt::format(
            "(cd {0} && rm -rf replay && cp -r start replay && lumatile --headless --seed {1} --size {2}x{3} "
            "--lang {4} --data-dir replay --script script.txt)",
            data.string(), run_.seed, static_cast<int>(start_.size.x), static_cast<int>(start_.size.y),
            start_.chinese ? "zh" : "en");
        script_.open(data / "script.txt");
        int logSink =
            engine::AddLogSink(engine::LogLevel::Error, [this](engine::LogLevel, std::string_view line) {
                if (!failure_)
                    failure_ = fmt::format("an error line in the log: {}", line);
            });
        Launch(data / "played");
        // A second back press on the menu closes the program, and the run ends there as the replay does.
        for (int step = 0; step < run_.steps && !failure_ && !ButtonManager::QuitRequested; ++step) {
            std::string command = NextCommand();
            script_ << command << '\n' << std::flush;
            Perform(command);
            result.steps = step + 1;
            nlohmann::ordered_json state = GameStateJson();
            for (const auto& screen : state["screens"])
                result.screens.insert(screen.get<std::string>());
            if (failure_)
                failure_ = fmt::format("step {} ({}): {}", step + 1, command, *failure_);
        }
        engine::RemoveLogSink(logSink);
        // What the player saw last (when it broke), to hold against the replay's last dump.
        if (failure_ || run_.keep)
            std::ofstream(data / "dump.json") << DumpGameState() << '\n';
        eng_.reset();
        if (failure_) {
            result.ok = false;
            result.failure = *failure_;
        } else if (!run_.keep) {
            fs::remove_all(data, ec);
        }
        return result;
    }

  private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float Between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }

    void Choose() {
        start_.size = kSizes[static_cast<size_t>(Below(static_cast<int>(kSizes.size())))];
        start_.chinese = Chance(30);
        start_.tutorialDone = Chance(80) ? 1 : 0;
        start_.theme = Below(2);
        const int giftScores[] = {0, 1990, 2000};  // none, nearly and just unlocked
        start_.giftScore = giftScores[Below(3)];
        const int coins[] = {0, 50, 1000};
        start_.coins = coins[Below(3)];
        if (Chance(40))
            start_.fullBoard = Chance(50) ? rules::Board::Hexagon : rules::Board::Square;
    }

    // The settings and the saved game of the run, in the folder the program reads at its start.
    void WriteStart(const fs::path& folder) {
        std::ofstream setup(folder / "setup.txt");
        {
            std::unique_ptr<engine::SettingsStore> store =
                engine::SettingsStore::Open(folder / "start" / "settings.db");
            auto set = [&](const char* key, int value) {
                store->SetInt(key, value);
                setup << "pref " << key << ' ' << value << '\n';
            };
            set("IsTutorial", start_.tutorialDone);
            set("CurrentTheme", start_.theme);
            set("UnlockGiftScore", start_.giftScore);
            set("TotalCoinCount", start_.coins);
            // Prices a few uses in, which a saved game restores and a fresh game ignores.
            const std::pair<const char*, int rules::Prices::*> keys[] = {
                {CommonConstants::Hex_CurrentHammerTool_NeededCoin, &rules::Prices::hammer},
                {CommonConstants::Hex_CurrentRefreshTool_NeededCoin, &rules::Prices::refresh},
                {CommonConstants::Hex_CurrentWithdrawTool_NeededCoin, &rules::Prices::withdraw},
                {CommonConstants::Rect_CurrentHammerTool_NeededCoin, &rules::Prices::hammer},
                {CommonConstants::Rect_CurrentRefreshTool_NeededCoin, &rules::Prices::refresh},
                {CommonConstants::Rect_CurrentWithdrawTool_NeededCoin, &rules::Prices::withdraw},
            };
            for (size_t k = 0; k < std::size(keys); ++k) {
                int price = rules::kFirstPrice << Below(4);
                savedPrices_[k / 3].*keys[k].second = price;
                set(keys[k].first, price);
            }
        }
        if (!start_.fullBoard)
            return;
        rules::State game;
        game.board = *start_.fullBoard;
        // Every line filled from its top but for at most its last two cells; on a third of the boards at
        // most one, so that the game soon ends (or has ended) and offers its continue.
        int mostFree = Chance(33) ? 1 : 2;
        for (int line = 0; line < rules::kLines; ++line) {
            const auto& cells = rules::GeometryOf(game.board).fromTop[static_cast<size_t>(line)];
            int free = Below(mostFree + 1);
            for (int k = 0; k < rules::kLineCells - free; ++k)
                game.number[static_cast<size_t>(cells[static_cast<size_t>(k)])] =
                    static_cast<int8_t>(1 + Below(7));
        }
        game.piece.shape = 1;
        game.piece.numbers = {1, 2, 3, 0};
        engine::DataFolder files(folder / "start");
        bool hex = game.board == rules::Board::Hexagon;
        if (hex)
            SaveManager::SaveData(files, LoadManager::HexGameDataPath[0], ToHexDataList(game));
        else
            SaveManager::SaveData(files, LoadManager::RectGameDataPath[0], ToRectDataList(game));
    }

    // As the program starts headless: the ad sandbox with its defaults, this build's ad registrations, the
    // language, then the scene.
    void Launch(const fs::path& data) {
        OstraLib::Common::deviceLanguage = start_.chinese ? "Chinese" : "English";
        std::string error;
        OstraLib::AdUnitCode::units =
            OstraLib::LoadAdUnits(engine::FindAssetDir() / "config" / OstraLib::AdUnitCode::kFileName, error);
        // The dump lists the events tracked, as the program's does.
        OstraLib::TrackEvent::SetSink([](const OstraLib::TrackedEvent& event) { RecordTrackedEvent(event); });
        OstraLib::GifImage::readStreamingAsset = [](const std::string& name, size_t maxBytes) {
            return engine::ReadFileText(engine::FindStreamingAssetDir() / name, maxBytes);
        };
        if (std::optional<OstraLib::LinkSettings> links = OstraLib::LoadLinkSettings(
                engine::FindAssetDir() / "config" / OstraLib::LinkSettings::kFileName, error)) {
            OstraLib::Links() = *links;
            OstraLib::Configuration::LEADERBOARD_ID = links->leaderboards;
        }
        engine::EngineConfig config;
        config.screenSize = start_.size;
        config.dataDir = data;
        config.seed = run_.seed;
        eng_ = std::make_unique<engine::Engine>(config);
        activity_ = std::make_unique<DesktopActivity>(*eng_);
        activity_->popTip = [](const std::string& chinese, const std::string& english) {
            if (PopTipUI::instance)
                PopTipUI::instance->PopTip(OstraLib::Common::isChineseLanguge() ? chinese : english);
        };
        activity_->showLeaderboard = [] {
            if (LeaderboardUI::instance)
                LeaderboardUI::instance->Show(GlobalValue::Gamemode);
        };
        OstraLib::NativeActivity::SetInstance(activity_.get());
        engine::InstallImageDecoder(*eng_);
        engine::InstallInterfaceInput(*eng_);
        ButtonManager::QuitRequested = false;
        BuildMainScene(*eng_);
    }

    engine::Vec2 ViewHalf() const {
        engine::Vec2 screen = eng_->screenSize();
        return {10 * screen.x / screen.y, 10};
    }

    // A random command of the kinds a player's hand makes.
    std::string NextCommand() {
        engine::Vec2 half = ViewHalf();
        auto point = [&] {
            return fmt::format("{:.2f} {:.2f}", Between(-half.x, half.x), Between(-half.y, half.y));
        };
        int kind = Below(100);
        if (kind < 25) {
            if (std::optional<engine::Vec2> at = SomeButton())
                return fmt::format("tap {:.2f} {:.2f}", at->x, at->y);
            return "tap " + point();
        }
        if (kind < 35)
            return "tap " + point();
        if (kind < 60) {
            const float seconds[] = {0.05f, 0.1f, 0.3f, 0.5f, 2.0f};
            // Mostly over the board, where a drop lands.
            std::string to =
                Chance(70) ? fmt::format("{:.2f} {:.2f}", Between(-6, 6), Between(-2, 8)) : point();
            return fmt::format("drag 0 -6 {} {}", to, seconds[Below(5)]);
        }
        if (kind < 67)
            return fmt::format("tap {:.2f} {:.2f}", Between(-0.8f, 0.8f), Between(-6.6f, -5.4f));
        if (kind < 82) {
            const char* keys[] = {"Escape", "Back",  "1",  "2",    "3",     "R",    "Tab",
                                  "Left",   "Right", "Up", "Down", "Space", "Enter"};
            return fmt::format("key {}", keys[Below(13)]);
        }
        if (kind < 86)
            return fmt::format("background {:.1f}", Between(0.1f, 2));
        if (kind < 88) {
            // The window resized mid-game: to a phone's or a desktop's shape, or to any other.
            engine::Vec2 size = Chance(50)
                                    ? kSizes[static_cast<size_t>(Below(static_cast<int>(kSizes.size())))]
                                    : engine::Vec2{Between(64, 2400), Between(64, 2400)};
            return fmt::format("size {} {}", static_cast<int>(size.x), static_cast<int>(size.y));
        }
        return fmt::format("wait {:.1f}", Between(0.1f, 4));
    }

    // The centre of a button on the screen now, jittered within it, or none.
    std::optional<engine::Vec2> SomeButton() {
        std::vector<engine::Node*> buttons;
        engine::Visit(eng_->scene().root(), [&buttons](engine::Node& n) {
            if (!n.activeSelf())
                return false;
            if (n.Get<engine::Button>())
                buttons.push_back(&n);
            return true;
        });
        if (buttons.empty())
            return std::nullopt;
        engine::Node* button = buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))];
        engine::Vec2 at = button->position().xy();
        return engine::Vec2{at.x + Between(-0.2f, 0.2f), at.y + Between(-0.2f, 0.2f)};
    }

    void Perform(const std::string& command) {
        ScriptError error;
        std::optional<std::vector<ScriptCommand>> parsed = ParseScript(command, error);
        if (!parsed) {
            failure_ = "the random player wrote a bad command: " + error.message;
            return;
        }
        std::ostringstream out;
        ScriptRunner runner(std::move(*parsed), out);
        for (int frames = 0; !ButtonManager::QuitRequested && runner.BeforeFrame(*eng_) && !failure_;
             ++frames) {
            if (frames > kCommandFrames) {
                failure_ = "the command never ended";
                return;
            }
            eng_->Frame(1.0f / ScriptRunner::kFramesPerSecond);
            Check();
        }
        if (runner.error() && !failure_)
            failure_ = *runner.error();
    }

    // A press on a button there would reach it: it takes presses and nothing above it takes the tap.
    bool Answers(engine::Node& button) {
        if (!engine::AcceptsPresses(button))
            return false;
        // A gift box answers only while the boxes wait for a choice.
        if (button.name() == "GiftBox" &&
            !(GiftPickupController::instance && GiftPickupController::instance->enableOpenGift))
            return false;
        engine::Node* cameraNode = eng_->scene().Find("Main Camera");
        const engine::Camera* camera = cameraNode ? cameraNode->Get<engine::Camera>() : nullptr;
        if (!camera)
            return false;
        engine::Vec2 screen = camera->WorldToScreen(button.position().xy(), eng_->screenSize());
        return engine::HitTestButton(eng_->scene(), screen, eng_->screenSize()) == &button;
    }

    bool SomeButtonAnswers() {
        bool found = false;
        engine::Visit(eng_->scene().root(), [&](engine::Node& n) {
            if (found || !n.activeSelf())
                return false;
            if (n.Get<engine::Button>() && Answers(n))
                found = true;
            return !found;
        });
        return found;
    }

    // After every frame: the game is never stuck, and the numbers, the board and the saved game hold.
    void Check() {
        const NormalGameController* game = NormalGameController::instance();
        const ButtonManager* buttons = ButtonManager::instance();
        bool overGame = buttons && buttons->GameUI && buttons->GameUI->activeSelf() && !buttons->InputHeld();
        // On the game screen the game itself must come back to the player; anywhere else (the menu, a
        // dialog, the end of a game) some button must answer.
        bool fine = overGame && game && !game->GameEnded() ? GameInputFree() : SomeButtonAnswers();
        // A long cascade is no freeze: the board it plays changes with every pass.
        stuck_.Frame(fine, ShownBoard(), eng_->applicationPaused());
        if (stuck_.Stuck()) {
            failure_ = overGame ? fmt::format("stuck: the game took no input for {} s ({})",
                                              kStuckFrames / ScriptRunner::kFramesPerSecond,
                                              game->Session().MovePlaying() ? "a move plays"
                                                                            : "a look of the piece plays")
                                : "stuck: no button answers a press";
            return;
        }
        if (CoinBalance::Get() < 0)
            failure_ = fmt::format("the coin balance is {}", CoinBalance::Get());
        // A game counts from the frame its board is built: before that the session holds none yet.
        const NormalGridCreater* grids = NormalGridCreater::instance();
        if (!game || !grids || !grids->started()) {
            lastGame_ = nullptr;
            return;
        }
        const rules::State& state = game->Game();
        if (game != lastGame_)
            startPrices_ = grids->IsPlaying ? savedPrices_[ModeIndex(state)] : rules::Prices{};
        CheckPrices(state);
        if (game == lastGame_ && state.score < lastScore_)
            failure_ = fmt::format("the score fell from {} to {}", lastScore_, state.score);
        lastGame_ = game;
        lastScore_ = state.score;
        if (!game->Session().MovePlaying() && game->InputFree())
            CheckBoardAndFile(*game, state);
    }

    static size_t ModeIndex(const rules::State& state) {
        return state.board == rules::Board::Hexagon ? 0 : 1;
    }

    // Every tool's price is the one its game started with, doubled once for each use of the tool in that
    // game, and its button shows it: a fresh game starts each at the first price, a restored one at the
    // price it was left with.
    void CheckPrices(const rules::State& state) {
        const CoinManager* coins = CoinManager::Instance;
        if (!coins)
            return;
        struct Tool {
            const char* name;
            int price, start, uses, shown;
        };
        const Tool tools[] = {
            {"hammer", state.prices.hammer, startPrices_.hammer, coins->hammertimes,
             coins->currHammerNeededCoin},
            {"refresh", state.prices.refresh, startPrices_.refresh, coins->refreshtimes,
             coins->currRefreshNeededCoin},
            {"withdraw", state.prices.withdraw, startPrices_.withdraw, coins->withdrawtimes,
             coins->currWithdrawNeededCoin},
        };
        for (const Tool& tool : tools) {
            int expected = tool.start;
            for (int use = 0; use < tool.uses; ++use)
                expected = rules::NextPrice(expected);
            if (tool.price != expected || tool.shown != tool.price) {
                failure_ = fmt::format(
                    "the {} costs {} and its button shows {}, but the rules ask {}: {} uses in a "
                    "game that began at {}",
                    tool.name, tool.price, tool.shown, expected, tool.uses, tool.start);
                return;
            }
        }
        // What the game is left with is what it is restored with.
        savedPrices_[ModeIndex(state)] = state.prices;
    }

    // Between moves the board shows the session's game, and the saved game loads and holds it.
    void CheckBoardAndFile(const NormalGameController& game, const rules::State& state) {
        const NormalGridCreater* grids = NormalGridCreater::instance();
        if (!grids)
            return;
        bool hex = state.board == rules::Board::Hexagon;
        for (int id = 0; id < rules::kCells; ++id) {
            int shown = grids->NumberAt(id);
            int kept = state.number[static_cast<size_t>(id)];
            if (std::max(shown, 0) != std::max(kept, 0)) {
                failure_ = fmt::format("cell {} shows {} but the game holds {}", id, shown, kept);
                return;
            }
        }
        if (game.GameEnded() || game.GameOver)
            return;
        const std::string& file = hex ? LoadManager::HexGameDataPath[0] : LoadManager::RectGameDataPath[0];
        engine::DataFolder& folder = eng_->data();
        // What the writer still holds is written first: the file is checked, not the writer's pace.
        eng_->files().Finish();
        // One read: a file not there yet is no fault, one there that does not load is.
        bool absent = false;
        std::optional<rules::State> saved;
        auto take = [&](const auto& loaded) {
            absent = loaded.state == SavedGameState::Absent;
            if (loaded.data)
                saved = StateFromSaved(*loaded.data, {});
        };
        if (hex)
            take(SaveManager::LoadHex(folder, file));
        else
            take(SaveManager::LoadRect(folder, file));
        if (absent)
            return;
        if (!saved)
            failure_ = "the saved game does not load";
        else if (saved->number != state.number)
            failure_ = fmt::format("the saved game ({} cells taken) is not the last decided board ({})",
                                   Taken(*saved), Taken(state));
    }

    static std::vector<int> ShownBoard() {
        std::vector<int> cells;
        if (const NormalGridCreater* grids = NormalGridCreater::instance())
            for (int id = 0; id < rules::kCells; ++id)
                cells.push_back(grids->NumberAt(id));
        return cells;
    }

    static int Taken(const rules::State& state) {
        return static_cast<int>(
            std::count_if(state.number.begin(), state.number.end(), [](int8_t n) { return n > 0; }));
    }

    MonkeyRun run_;
    std::mt19937_64 random_;
    Start start_;
    std::ofstream script_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<DesktopActivity> activity_;
    std::optional<std::string> failure_;
    StuckWatch stuck_{kStuckFrames};
    const NormalGameController* lastGame_ = nullptr;
    int lastScore_ = 0;
    // The tools' prices each board's saved game holds (hexagon, square), and those the game now played
    // started with.
    std::array<rules::Prices, 2> savedPrices_;
    rules::Prices startPrices_;
};

}  // namespace

MonkeyResult RunMonkey(const MonkeyRun& run) {
    return Player(run).Play();
}
