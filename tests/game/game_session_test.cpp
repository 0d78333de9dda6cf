// The game session on its own, with no scene: a move refused while another plays, the saves of a decided
// and of a finished move, the withdraw history and the coin balance's one owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/game_session.h"
#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"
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
        GameSession::Slot slot;
        slot.store = store.get();
        slot.data = &folder;
        slot.file = kFile;
        slot.hexRecord = &record;
        slot.maySave = [maySave](const std::string&) { return maySave; };
        session.Begin(slot, rules_text::Board(rules::Board::Hexagon, lines));
        session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{1, 2, 3}, 1));
        session.Finish(true);
    }
    std::optional<HexDataList> Saved() const { return SaveManager::GetHexData(folder, kFile); }

    TempDir dir;
    engine::DataFolder folder{dir.path()};
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenInMemory();
    HexDataList record;
    GameSession session;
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
    const std::filesystem::path file = dir.path() / "settings.db";
    store = engine::SettingsStore::Open(file);
    Begin("4||||||");
    ASSERT_TRUE(session.Play(rules::Refresh{}).taken());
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
    std::string before = SaveManager::LoadForSavedData(folder, kFile).text;
    int score = store->GetInt(CommonConstants::CURRENT_HEX_POINTS);
    int spent = store->GetInt(CommonConstants::PieceSpentKey(true));
    session.Close();
    session.ShowPiece(std::make_shared<const BlockData>(std::vector<int>{4, 4, 4}, 1));
    EXPECT_FALSE(session.Finish(true));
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

TEST_F(Session, NoPieceThatFitsEndsTheMoveAndTheGame) {
    Begin("4||||||");
    ASSERT_TRUE(session.Play(IntoLine(3)).taken());
    session.NoPieceFits(std::make_shared<const BlockData>(std::vector<int>{1, 2, 3}, 1));
    EXPECT_FALSE(session.MovePlaying());
    EXPECT_TRUE(session.Game().gameOver);
    EXPECT_EQ(session.Game().piece.shape, 0);
}

}  // namespace
