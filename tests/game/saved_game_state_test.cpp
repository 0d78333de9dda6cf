// Saved games to rules states and back: files written by the game load into the same state and come
// out byte for byte, and damaged settings fall back to sane values.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "board/rules_random.h"
#include "board/saved_game_state.h"
#include "rules/apply.h"
#include "rules/piece_creator.h"

namespace {

// Reads in binary mode so that line ends arrive untouched, which the byte-for-byte comparison
// needs. A file that cannot be opened gives empty text here and no error of its own.
std::string ReadSaved(const char* name) {
    std::ifstream in(std::string(LUMATILE_SOURCE_DIR) + "/tests/data/saved/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// All the numbers differ from one another, so two fields swapped on the way into the state would
// show. The order test below checks these same values as literals; change both together.
SavedGameSettings Settings() {
    SavedGameSettings s;
    s.cap = 7;
    s.prices = {50, 100, 25};
    s.continued = true;
    s.score = 123;
    s.best = 456;
    s.coins = 78;
    return s;
}

TEST(SavedGameState, AFileTheGameWroteLoadsAndIsWrittenBackByteForByte) {
    std::string hexText = ReadSaved("HexGameData.json");
    std::optional<HexDataList> hex = HexDataListFromJson(hexText);
    ASSERT_TRUE(hex);
    // The saved record has no settings in it, so they are passed beside it; the written text is
    // compared with the file alone.
    rules::State hexState = StateFromSaved(*hex, Settings());
    EXPECT_EQ(hexState.board, rules::Board::Hexagon);
    EXPECT_EQ(hexState.piece.shape, hex->HexBlockData->BlockTypeIndex);
    EXPECT_EQ(ToJson(ToHexDataList(hexState)), hexText);

    std::string rectText = ReadSaved("RectGameData.json");
    std::optional<RectDataList> rect = RectDataListFromJson(rectText);
    ASSERT_TRUE(rect);
    rules::State rectState = StateFromSaved(*rect, Settings());
    EXPECT_EQ(rectState.board, rules::Board::Square);
    EXPECT_EQ(ToJson(ToRectDataList(rectState)), rectText);
}

TEST(SavedGameState, TheCellsAndThePieceKeepTheirOrderAndTheSettingsComeAlong) {
    rules::State state = StateFromSaved(*HexDataListFromJson(ReadSaved("HexGameData.json")), Settings());
    // The file is parsed a second time, so the expected values come from the record itself and not
    // from the state under test.
    const HexDataList record = *HexDataListFromJson(ReadSaved("HexGameData.json"));
    for (size_t id = 0; id < 63; ++id)
        EXPECT_EQ(state.number[id], record.HexGridDatas[id].Number) << "cell " << id;
    for (size_t k = 0; k < record.HexBlockData->NumberArray.size(); ++k)
        EXPECT_EQ(state.piece.numbers[k], record.HexBlockData->NumberArray[k]);
    EXPECT_EQ(state.piece.turn, 0);  // a restored piece comes in its first turn
    EXPECT_EQ(state.cap, 7);
    EXPECT_EQ(state.prices, (rules::Prices{50, 100, 25}));
    EXPECT_TRUE(state.continued);
    EXPECT_EQ(state.score, 123);
    EXPECT_EQ(state.best, 456);
    EXPECT_EQ(state.coins, 78);
}

TEST(SavedGameState, StatesThePlayReachesSurviveTheFile) {
    for (rules::Board board : {rules::Board::Hexagon, rules::Board::Square}) {
        // The fixed seed makes the play repeatable: the same pieces come in each run, and the
        // board reached is the same.
        SeededRandom random(9);
        rules::State state = rules::NewGame(board, 40, 0, random);
        rules::History history{state};
        // The drop argument runs through 0 to 4 five times in 25 moves, which fills the board
        // unevenly while the game is still expected to be open at the end.
        for (int move = 0; move < 25 && !state.gameOver; ++move)
            rules::ApplyInPlace(state, rules::Drop{move % 5}, history, random, nullptr);
        ASSERT_FALSE(state.gameOver);  // a game over deletes the file instead
        SavedGameSettings settings{state.cap,   state.prices, state.continued,
                                   state.score, state.best,   state.coins};
        // The state goes through the whole chain: record, JSON text, record again, then state. The
        // settings taken from the state fill in what the record does not carry.
        rules::State back =
            board == rules::Board::Hexagon
                ? StateFromSaved(*HexDataListFromJson(ToJson(ToHexDataList(state))), settings)
                : StateFromSaved(*RectDataListFromJson(ToJson(ToRectDataList(state))), settings);
        back.coinPoints = state.coinPoints;  // kept only while the game screen lives
        back.lastTarget = state.lastTarget;
        // The turn is cleared on the original, after it was written out, because a restored piece
        // starts in turn 0. What is left is compared as a whole.
        state.piece.turn = 0;
        EXPECT_EQ(back, state);
    }
}

TEST(SavedGameState, DamagedSettingsAndPieceRecordsFallBack) {
    struct Case {
        int cap, price;
        int wantCap, wantPrice;
    };
    // A cap of 1 to 10 is kept, 0 or less becomes 5, and 11 comes down to 10. The prices kept are
    // 25 doubled some number of times, such as 400 = 25 x 16 and 3200 = 25 x 128. A price of 75 is
    // a multiple of 25 but no doubling of it, so it falls back to 25, as 60, 0 and -50 do.
    const Case cases[] = {
        {5, 25, 5, 25},   {10, 3200, 10, 3200}, {0, 0, 5, 25},  {-3, -50, 5, 25},
        {11, 75, 10, 25}, {1, 50, 1, 50},       {9, 60, 9, 25}, {4, 400, 4, 400},
    };
    HexDataList record = InitHexDataList(63);
    for (const Case& c : cases) {
        SavedGameSettings settings;
        settings.cap = c.cap;
        // The same price goes into all three slots, so each slot has to apply the fallback.
        settings.prices = {c.price, c.price, c.price};
        rules::State state = StateFromSaved(record, settings);
        EXPECT_EQ(state.cap, c.wantCap) << c.cap;
        EXPECT_EQ(state.prices, (rules::Prices{c.wantPrice, c.wantPrice, c.wantPrice})) << c.price;
    }
    EXPECT_EQ(StateFromSaved(record, {}).piece.shape, 0);  // a fresh record has no piece
    record.HexBlockData = std::make_shared<const HexBlockData>(std::vector<int>{1, 2}, 3);
    EXPECT_EQ(StateFromSaved(record, {}).piece.shape, 0);  // two numbers for a four-cell shape
    record.HexBlockData = std::make_shared<const HexBlockData>(std::vector<int>{1, 2, 3, 4}, 3);
    EXPECT_EQ(StateFromSaved(record, {}).piece.shape, 3);
}

}  // namespace
