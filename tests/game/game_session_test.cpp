// The game session on its own, with no scene: a move refused while another plays, the saves of a decided
// and of a finished move, the withdraw history and the coin balance's one owner.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/game_session.h"
#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "engine/store/settings_store.h"
#include "support/gate.h"
#include "support/other_writer.h"
#include "support/rules_text.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kFile = "HexGameData.json";

class Session : public ::testing::Test {
  protected:
    // A hexagon game whose board is `lines` (rule-table notation), with the piece I3 [1, 2, 3] shown.
    void Begin(const char* lines, bool maySave = true) {
        store->SetInt(CommonConstants::TOTAL_COIN_COUNT, 100);
        CoinBalance::Load(*store);
        if (!files)
            files = std::make_unique<engine::FileWriter>(store.get());
        GameSession::Slot slot;
        slot.store = store.get();
        slot.data = &folder;
        slot.files = files.get();
        slot.file = kFile;
        slot.hexRecord = &record;
        slot.maySave = [maySave](const std::string&) { return maySave; };
        slot.notSaved = [this] { ++notSaved; };
        session.Begin(slot, rules_text::Board(rules::Board::Hexagon, lines));
        session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{1, 2, 3}, 1));
        session.Finish(true);
    }
    // The saved game once the writer is done with what was queued.
    std::optional<HexDataList> Saved() const {
        files->Finish();
        return SaveManager::GetHexData(folder, kFile);
    }
    // The settings store kept in a file, for tests that read what reached it.
    std::filesystem::path StoreInAFile() {
        files.reset();
        const std::filesystem::path file = dir.path() / "settings.db";
        store = engine::SettingsStore::Open(file);
        return file;
    }

    TempDir dir;
    engine::DataFolder folder{dir.path()};
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenInMemory();
    std::unique_ptr<engine::FileWriter> files;  // made by Begin for the store it finds
    HexDataList record;
    GameSession session;
    int notSaved = 0;
};

rules::DropInLines IntoLine(int line) {
    rules::DropInLines drop;
    drop.lines = {static_cast<int8_t>(line), static_cast<int8_t>(line), static_cast<int8_t>(line), -1};
    return drop;
}

TEST_F(Session, AMoveThatPlaysRefusesEveryOtherUntilItsEnd) {
    struct Case {
        const char* name;
        rules::Move move;
        bool plays;
    };
    const Case cases[] = {
        {"a drop", IntoLine(3), true},
        {"the hammer", rules::Hammer{rules_text::Cell(rules::Board::Hexagon, 0, 0)}, true},
        {"a refresh", rules::Refresh{}, true},
        {"a turn", rules::Turn{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin("4||||||");
        GameSession::Decision first = session.Play(c.move);
        ASSERT_TRUE(first.taken());
        EXPECT_EQ(session.MovePlaying(), c.plays);
        if (!c.plays)
            continue;
        rules::State decided = session.Game();
        for (const rules::Move& next : {rules::Move{IntoLine(5)}, rules::Move{rules::Refresh{}},
                                        rules::Move{rules::Turn{}}, rules::Move{rules::Withdraw{}}}) {
            GameSession::Decision refused = session.Play(next);
            EXPECT_TRUE(refused.movePlaying);
            EXPECT_TRUE(refused.events.empty());
        }
        EXPECT_EQ(session.Game().number, decided.number) << "nothing overwrote the playing move";
        session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{2, 2, 2}, 1));
        EXPECT_TRUE(session.Finish(true));
        EXPECT_FALSE(session.MovePlaying());
        EXPECT_TRUE(session.Play(IntoLine(5)).taken()) << "the move's end lets the next one in";
    }
}

TEST_F(Session, ADecidedMoveIsSavedAtOnceAndJoinsTheHistoryAtItsEnd) {
    Begin("||||||");
    ASSERT_EQ(session.History().size(), 1u);
    ASSERT_TRUE(session.Play(IntoLine(3)).taken());
    std::optional<HexDataList> saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(StateFromSaved(*saved, {}).number, session.Game().number);
    EXPECT_EQ(saved->HexBlockData->NumberArray, (std::vector<int>{1, 2, 3}))
        << "the used piece, marked spent";
    EXPECT_EQ(store->GetInt(CommonConstants::PieceSpentKey(true)), 1);
    EXPECT_EQ(session.History().size(), 1u);
    session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{4, 4, 4}, 1));
    session.Finish(true);
    EXPECT_EQ(store->GetInt(CommonConstants::PieceSpentKey(true)), 0);
    EXPECT_EQ(Saved()->HexBlockData->NumberArray, (std::vector<int>{4, 4, 4}));
    ASSERT_EQ(session.History().size(), 2u);
    EXPECT_EQ(session.History().back().number, session.Game().number);
}

// A kill right after the decision finds the move's counters in the store's file with its board: a writer
// left to catch up fell moves behind on a busy machine.
TEST_F(Session, ADecidedMovesCountersAreInTheStoresFileWithItsBoard) {
    const std::filesystem::path file = StoreInAFile();
    Begin("4||||||");
    ASSERT_TRUE(session.Play(rules::Refresh{}).taken());
    files->Finish();
    store->WaitForWrites();
    EXPECT_FALSE(store->HasPendingWrites());
    std::unique_ptr<engine::SettingsStore> onDisk = engine::SettingsStore::Open(file);
    EXPECT_EQ(onDisk->GetInt(CommonConstants::TOTAL_COIN_COUNT), 75);
    EXPECT_EQ(onDisk->GetInt(CommonConstants::Hex_CurrentRefreshTool_NeededCoin), 50);
}

TEST_F(Session, AGameThatMayNotBeSavedAnswersNotSavedAndLeavesTheFile) {
    ASSERT_TRUE(SaveManager::Save(folder, kFile, "kept"));
    Begin("||||||", false);
    GameSession::Decision drop = session.Play(IntoLine(3));
    ASSERT_TRUE(drop.taken());
    EXPECT_FALSE(drop.saved);
    EXPECT_FALSE(session.Finish(true));
    EXPECT_EQ(SaveManager::LoadForSavedData(folder, kFile).text, "kept");
}

TEST_F(Session, TheCoinsAreTheBalancesAlone) {
    Begin("4||||||");
    EXPECT_EQ(session.Game().coins, 100);
    CoinBalance::Add(*store, 25);  // a video of the coin store, outside any move
    EXPECT_EQ(session.Game().coins, 125);
    ASSERT_TRUE(session.Play(rules::Refresh{}).taken());
    EXPECT_EQ(CoinBalance::Get(), 100) << "the refresh's 25 were paid from the balance";
    EXPECT_EQ(store->GetInt(CommonConstants::TOTAL_COIN_COUNT), 100);
    EXPECT_EQ(session.Game().coins, 100);
}

TEST_F(Session, AWithdrawGoesBackOneMoveAndPlaysNothing) {
    Begin("||||||");
    session.Play(IntoLine(3));
    session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{4, 4, 4}, 1));
    session.Finish(true);
    GameSession::Decision withdraw = session.Play(rules::Withdraw{});
    ASSERT_TRUE(withdraw.taken());
    EXPECT_FALSE(session.MovePlaying());
    EXPECT_EQ(session.Game().number, rules_text::Board(rules::Board::Hexagon, "||||||").number);
    EXPECT_EQ(session.Play(rules::Withdraw{}).refused, rules::Refusal::NothingToWithdraw);
}

// A game being replaced (a restart) may still end its move in its last frame: it must not write over the
// new game's file or counters.
TEST_F(Session, AClosedSessionWritesNothing) {
    Begin("4||||||");
    ASSERT_TRUE(session.Play(IntoLine(0)).taken());
    files->Finish();
    std::string before = SaveManager::LoadForSavedData(folder, kFile).text;
    int score = store->GetInt(CommonConstants::CURRENT_HEX_POINTS);
    int spent = store->GetInt(CommonConstants::PieceSpentKey(true));
    session.Close();
    session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{4, 4, 4}, 1));
    EXPECT_FALSE(session.Finish(true));
    files->Finish();
    EXPECT_EQ(SaveManager::LoadForSavedData(folder, kFile).text, before);
    EXPECT_EQ(store->GetInt(CommonConstants::CURRENT_HEX_POINTS), score);
    EXPECT_EQ(store->GetInt(CommonConstants::PieceSpentKey(true)), spent);
}

// Nor does it take a new move: the old board may still read a touch in its last frame (the hammer armed
// there struck the cell under the pause dialog's restart, and the new game's hammer showed the old one's
// doubled price). Every move is answered as if one played, and nothing is paid.
TEST_F(Session, AClosedSessionTakesNoNewMove) {
    const std::pair<const char*, rules::Move> moves[] = {
        {"a drop", IntoLine(3)},
        {"the hammer", rules::Hammer{rules_text::Cell(rules::Board::Hexagon, 0, 0)}},
        {"a refresh", rules::Refresh{}},
        {"a turn", rules::Turn{}},
        {"a withdraw", rules::Withdraw{}},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        Begin("4||||||");
        ASSERT_TRUE(session.Play(IntoLine(5)).taken());
        session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{1, 2, 3}, 1));
        ASSERT_TRUE(session.Finish(true));
        rules::State before = session.Game();
        session.Close();
        GameSession::Decision refused = session.Play(move);
        EXPECT_TRUE(refused.movePlaying);
        EXPECT_TRUE(refused.events.empty());
        EXPECT_EQ(session.Game(), before);
        EXPECT_EQ(CoinBalance::Get(), 100);
        Begin("4||||||");
        EXPECT_FALSE(session.Play(move).movePlaying) << "a new game takes moves again";
    }
}

// What a kill would find on disk at each step while the writer stands in a sync: the store's file never
// holds a move's counters before the saved game holds its board, and the spent mark is in before the
// file with a spent piece.
TEST_F(Session, TheStoresFileNeverRunsAheadOfTheSavedGame) {
    const std::filesystem::path file = StoreInAFile();
    Gate gate;
    folder.SetFileLayer(SyncsThrough(gate));
    OtherWriter disk(file);
    struct OnDisk {
        std::optional<std::vector<int>> piece;  // the saved game's piece; nothing: no file yet
        std::string coins, refreshPrice, spent;
        bool operator==(const OnDisk&) const = default;
    };
    auto onDisk = [&] {
        std::optional<HexDataList> saved = SaveManager::GetHexData(folder, kFile);
        return OnDisk{saved ? std::optional(saved->HexBlockData->NumberArray) : std::nullopt,
                      disk.Value(CommonConstants::TOTAL_COIN_COUNT),
                      disk.Value(CommonConstants::Hex_CurrentRefreshTool_NeededCoin),
                      disk.Value(CommonConstants::PieceSpentKey(true))};
    };
    const std::vector<int> first{1, 2, 3}, next{4, 4, 4};

    Begin("4||||||");  // its save waits in the writer's first sync
    gate.WaitForArrivals(1);
    ASSERT_TRUE(session.Play(rules::Refresh{}).taken());
    EXPECT_EQ(store->GetInt(CommonConstants::TOTAL_COIN_COUNT), 75) << "the game sees the price paid at once";
    store->WaitForWrites();
    EXPECT_EQ(onDisk(), (OnDisk{std::nullopt, "100", "", ""})) << "the refresh's counters wait for its file";

    session.ShowPiece(std::make_shared<const BlockData>(next, 1));
    EXPECT_TRUE(session.Finish(true));
    EXPECT_EQ(files->Queued(), (std::vector<std::string>{kFile, kFile}))
        << "the file with the new piece took the place of the refresh's waiting one";

    gate.LetOne();  // the first save is written; the writer now stands in the last one's sync
    gate.WaitForArrivals(2);
    EXPECT_EQ(onDisk(), (OnDisk{first, "100", "", "1"}))
        << "the first board, marked spent before the next file, and still without the refresh's counters";

    gate.LetOne();
    files->Finish();
    store->WaitForWrites();
    EXPECT_EQ(onDisk(), (OnDisk{next, "75", "50", "0"}));
    EXPECT_EQ(notSaved, 0);
}

// The answer of a write comes on the main thread, a frame later; a game closed meanwhile hears nothing.
TEST_F(Session, AWriteTheDiskRefusesIsToldWhenItsAnswerComes) {
    ASSERT_TRUE(SaveManager::Save(folder, kFile, "kept"));
    engine::FileLayer full = engine::FileLayer::Posix();
    full.fsync = [](int) {
        errno = ENOSPC;
        return -1;
    };
    folder.SetFileLayer(full);
    Begin("4||||||");
    ASSERT_TRUE(session.Play(IntoLine(3)).saved) << "queued: the disk has not answered yet";
    EXPECT_EQ(notSaved, 0);
    files->Finish();
    EXPECT_EQ(notSaved, 2) << "the first save and the decided move's";
    EXPECT_EQ(SaveManager::LoadForSavedData(folder, kFile).text, "kept");

    session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{4, 4, 4}, 1));
    session.Finish(true);
    session.Close();
    files->Finish();
    EXPECT_EQ(notSaved, 2);
}

// A restart while the writer is held: the new game does not wait, and its file comes after the old
// game's writes, never under them.
TEST_F(Session, ANewGameIsSavedAfterTheWritesOfTheOneBefore) {
    Gate gate;
    folder.SetFileLayer(SyncsThrough(gate));
    Begin("4||||||");
    gate.WaitForArrivals(1);
    ASSERT_TRUE(session.Play(IntoLine(3)).taken());
    session.Close();
    Begin("||||||");
    EXPECT_EQ(files->Queued().size(), 2u) << "the new game's file replaced the old game's waiting one";
    gate.Open();
    std::optional<HexDataList> saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(StateFromSaved(*saved, {}).number, rules_text::Board(rules::Board::Hexagon, "||||||").number);
}

TEST_F(Session, NoPieceThatFitsEndsTheMoveAndTheGame) {
    Begin("4||||||");
    ASSERT_TRUE(session.Play(IntoLine(3)).taken());
    session.NoPieceFits(std::make_shared<const BlockData>(std::vector<int>{1, 2, 3}, 1));
    EXPECT_FALSE(session.MovePlaying());
    EXPECT_TRUE(session.Game().gameOver);
    EXPECT_EQ(session.Game().piece.shape, 0);
}

}  // namespace
