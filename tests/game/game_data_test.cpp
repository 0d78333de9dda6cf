// The saved-game text: its exact form, and damaged files that must count as no saved game.
#include <gtest/gtest.h>

#include <string>

#include "board/game_data.h"
#include "board/save_manager.h"
#include "support/temp_dir.h"

namespace {

// Turns game records into text and back, and checks that the reader gives either a whole game or
// nothing with a reason. The damage tests begin with a text known to parse and spoil one spot of
// it, so a refusal can be put down to that spot. The last test takes the same rules through a data
// folder and SaveManager. The helper here joins copies of one cell with commas between them, none
// at the ends, to spell out a full board.
std::string Cells(const std::string& cell, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + cell;
    return out;
}

TEST(GameData, FreshHexagonRecordInTheFileForm) {
    HexDataList fresh = InitHexDataList(63);
    fresh.HexBlockData = std::make_shared<HexBlockData>(std::vector<int>{2, 1, 3}, 1);
    // Spelled out by hand, key order included, so a renamed, moved or added field fails here. An
    // untouched cell is written as number -1 with status 0.
    std::string expected = "{\"Items\":{\"HexGridDatas\":[" + Cells("{\"Number\":-1,\"GridStatus\":0}", 63) +
                           "],\"HexBlockData\":{\"BlockTypeIndex\":1,\"NumberArray\":[2,1,3]}}}";
    EXPECT_EQ(ToJson(fresh), expected);
}

TEST(GameData, SquareRecordRoundTrips) {
    RectDataList game = InitRectDataList(63);
    // The constructor takes the status first and the number second, the reverse of the order in
    // the text: (1, 9) is written as Number 9, GridStatus 1.
    game.GridDatas[0] = GridData(1, 9);
    // Index 62 is the last of the 63 cells, so filling both ends shows a cell dropped or shifted
    // at either one.
    game.GridDatas[62] = GridData(1, 1);
    game.BlockDatas = std::make_shared<BlockData>(std::vector<int>{4, 4, 2, 1}, 4);
    std::string text = ToJson(game);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_NE(text.find("\"GridDatas\":[{\"Number\":9,\"GridStatus\":1}"), std::string::npos);
    auto back = RectDataListFromJson(text);
    ASSERT_TRUE(back);
    // Writing the parsed game again and comparing texts covers every written field without naming
    // each one.
    EXPECT_EQ(ToJson(*back), text);
}

TEST(GameData, DamagedTextIsRefusedWithAReason) {
    std::string good = ToJson([] {
        HexDataList g = InitHexDataList(63);
        g.HexBlockData = std::make_shared<HexBlockData>(std::vector<int>{1, 2, 3, 4}, 3);
        return g;
    }());
    // Changes the first match only. If the pattern is absent, find gives npos and replace throws,
    // so a changed file form cannot quietly turn a damaged case into the good text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string cases[] = {
        "",
        "not json",
        good.substr(0, good.size() / 2),  // cut off mid-write
        "{\"Items\":{}}",
        replaced("{\"Number\":-1,\"GridStatus\":0},", ""),                                 // 62 cells
        replaced("{\"Number\":-1,\"GridStatus\":0}", "{\"Number\":10,\"GridStatus\":1}"),  // a bomb
        replaced("{\"Number\":-1,\"GridStatus\":0}", "{\"Number\":3,\"GridStatus\":2}"),
        replaced("{\"Number\":-1,\"GridStatus\":0}", "{\"Number\":3,\"GridStatus\":0}"),
        replaced("{\"Number\":-1,\"GridStatus\":0}", "{\"Number\":\"3\",\"GridStatus\":1}"),
        replaced("\"BlockTypeIndex\":3", "\"BlockTypeIndex\":5"),
        replaced("\"BlockTypeIndex\":3", "\"BlockTypeIndex\":-1"),
        replaced("[1,2,3,4]", "[1,2,3]"),  // four-cell shape, three numbers
        replaced("[1,2,3,4]", "[1,2,3,0]"),
        replaced("[1,2,3,4]", "[1,2,3,10]"),
    };
    // Without this, a reader that refused everything would pass the whole loop below.
    ASSERT_TRUE(HexDataListFromJson(good));
    for (const std::string& text : cases) {
        // A new string for each case, so a reason left by the one before cannot stand in for a
        // missing one.
        std::string error;
        EXPECT_FALSE(HexDataListFromJson(text, &error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty());
    }
}

// Only integer-typed JSON values inside int's range are numbers of a game; a float, a boolean or a value
// beyond int is damage, never a number squeezed into an int (1e10 into an int is undefined behaviour).
TEST(GameData, NumbersMustBeIntegersOfIntsRange) {
    HexDataList g = InitHexDataList(63);
    // Status 1 and number 1 put the digit 1 in both fields of the first cell, the digit that the
    // cases below swap for a bad value.
    g.HexGridDatas[0] = HexGridData(1, 1);
    g.HexBlockData = std::make_shared<HexBlockData>(std::vector<int>{1, 2, 3}, 1);
    const std::string good = ToJson(g);
    ASSERT_TRUE(HexDataListFromJson(good));
    struct Case {
        const char* from;
        const char* what;  // the field the reason names
    };
    const Case fields[] = {
        {"{\"Number\":1,", "Number"},
        {"\"GridStatus\":1}", "GridStatus"},
        {"\"BlockTypeIndex\":1", "BlockTypeIndex"},
        {"[1,2,3]", "a piece number"},
    };
    // Several of these would turn back into the valid 1 under a careless conversion: 4294967297
    // and -4294967295 both leave 1 when cut to 32 bits, true converts to 1, and 1.9 truncates to
    // 1. Such a reader would accept the text, so the test would notice.
    const char* values[] = {"1e10", "18446744073709551616", "4294967297", "-4294967295", "true", "1.9", "1.0",
                            "null"};
    for (const Case& field : fields) {
        for (const char* value : values) {
            std::string text = good;
            std::string from = field.from;
            std::string to = from;
            // Only the first 1 of the pattern changes: with the value true, "GridStatus":1}
            // becomes "GridStatus":true}, and the JSON around it stays well formed.
            to.replace(to.find('1'), 1, value);
            text.replace(text.find(from), from.size(), to);
            SCOPED_TRACE(to);
            std::string error;
            EXPECT_FALSE(HexDataListFromJson(text, &error));
            // Checking the named field proves the refusal came from the swapped value and not from
            // some other part of the text.
            EXPECT_NE(error.find(field.what), std::string::npos) << error;
        }
    }
}

TEST(SaveManager, DamagedFileCountsAsNoGameAndNeverThrows) {
    TempDir dir;
    engine::DataFolder folder(dir.path());
    // Written through the folder itself, because SaveData takes a record and could not produce
    // this cut-off text.
    ASSERT_TRUE(folder.WriteAtomic("HexGameData.json", "{\"Items\":{\"HexGridDatas\":[1,2,3]"));
    EXPECT_FALSE(SaveManager::GetHexData(folder, "HexGameData.json"));
    EXPECT_FALSE(SaveManager::GetRectData(folder, "RectGameData.json"));  // absent
    HexDataList g = InitHexDataList(63);
    g.HexBlockData = std::make_shared<HexBlockData>(std::vector<int>{5, 5, 5}, 1);
    // Saves over the damaged file, so a bad file must not block the next save.
    ASSERT_TRUE(SaveManager::SaveData(folder, "HexGameData.json", g));
    auto loaded = SaveManager::GetHexData(folder, "HexGameData.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->HexBlockData->NumberArray, (std::vector<int>{5, 5, 5}));
    SaveManager::Delete(folder, "HexGameData.json");
    EXPECT_FALSE(folder.Exists("HexGameData.json"));
}

}  // namespace
