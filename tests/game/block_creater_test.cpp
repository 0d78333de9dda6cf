// The piece creator: piece numbers, layout and look, the first piece and its save, replacing the piece
// and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/cell_templates.h"
#include "board/game_data.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "engine/core/log.h"
#include "play/normal_game_controller.h"
#include "rules/piece_shapes.h"
#include "support/game_fixture.h"

namespace {

using Counts = std::array<int, 7>;

// Bounding-box centre of the given points.
engine::Vec2 Centre(const std::vector<engine::Vec2>& points) {
    // Starting from opposite infinities lets the first point set both corners. The result is the
    // middle of the extremes, not the mean: x values 0, 0 and 3 give 1.5, not 1. An empty list
    // would give NaN, so callers pass pieces that have cells.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    engine::Vec2 low{kInf, kInf}, high{-kInf, -kInf};
    for (engine::Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return (low + high) * 0.5f;
}

// Positions come out in child order, which is the order of the cells the piece was built from. The
// layout tests rely on that when they compare entry k with cell k.
std::vector<engine::Vec2> LocalPositions(const engine::Node& holder) {
    std::vector<engine::Vec2> out;
    for (const auto& cell : holder.children())
        out.push_back(cell->localPosition().xy());
    return out;
}

std::vector<engine::Vec2> WorldPositions(const engine::Node& holder) {
    std::vector<engine::Vec2> out;
    for (const auto& cell : holder.children())
        out.push_back(cell->position().xy());
    return out;
}

int HexCells(int shape) {
    return CountCells(HexagonShapeTable::GetShapes(HexagonShapeTable::GetBlockType(shape)));
}

int RectCells(int shape) {
    return RectangleShapeTable::GetStructCount(RectangleShapeTable::GetBlockType(shape));
}

std::vector<int> FirstNumbers(int count) {
    std::vector<int> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(i);
    return out;
}

// --- The touch area: a pure function of its arguments. ---

TEST(PieceTouchArea, ReachesFurtherBelowThanAbove) {
    struct Case {
        engine::Vec2 finger;
        bool hit;
    };
    // The slot lies at (0, -6), so these points bracket the edges of the box. Sideways it reaches
    // just past 1.336 and stops short of 1.34. Upwards -4.67 hits and -4.6 misses, about 1.33
    // above the slot, while downwards -9.5 hits and -9.51 misses, 3.5 below it.
    const Case cases[] = {
        {{1.336f, -9.5f}, true}, {{0, -4.6f}, false}, {{-1.336f, -6}, true}, {{-1.34f, -6}, false},
        {{1.34f, -6}, false},    {{0, -4.67f}, true}, {{0, -9.51f}, false},  {{0, -6}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockCreater::IsClickBlock(c.finger, BlockCreater::BlockCentralPoints), c.hit)
            << c.finger.x << "," << c.finger.y;
}

// --- Layout of a piece in its own object, without a scene. ---

class PieceLayout : public ::testing::Test {
  protected:
    // No scene supplies the cell factories here, so they are set by hand before any piece is
    // built. The body runs after the members are initialised, so the creator reference below is
    // already bound.
    PieceLayout() {
        creator.HexagonBlockObj = MakeHexPieceCell;
        creator.RectangleBlockObj = MakeRectPieceCell;
    }
    // Must stay declared before the creator reference, whose initialiser adds the component to
    // this node. The node owns the pieces built under it, so several can live side by side in one
    // test.
    engine::Node root{"root"};
    BlockCreater& creator = root.Add<BlockCreater>();
};

TEST_F(PieceLayout, HexagonCellsOnTheLatticeCentredOnTheirBoundingBox) {
    for (int shape = 1; shape <= 4; ++shape) {
        engine::Node& holder = root.CreateChild("piece" + std::to_string(shape));
        auto cells = HexagonShapeTable::GetCustomPositionStructs(
            HexagonShapeTable::GetShapes(HexagonShapeTable::GetBlockType(shape)));
        creator.CreateHexBlock(holder, cells, FirstNumbers(static_cast<int>(cells.size())));
        ASSERT_EQ(holder.childCount(), cells.size());
        std::vector<engine::Vec2> at = LocalPositions(holder);
        engine::Vec2 centre = Centre(at);
        EXPECT_NEAR(centre.x, 0, 1e-5) << shape;
        EXPECT_NEAR(centre.y, 0, 1e-5) << shape;
        // Relative placement follows the board lattice.
        for (size_t k = 1; k < cells.size(); ++k) {
            // One step in x moves a cell 2.05 right and 1.175 up, half of the 2.35 that a step in
            // y moves it. From (0,1) to (1,0), dx is 1 and dy is -1, so the second cell lies 2.05
            // to the right and 1.175 lower.
            float dx = static_cast<float>(cells[k].x - cells[0].x),
                  dy = static_cast<float>(cells[k].y - cells[0].y);
            EXPECT_NEAR(at[k].x - at[0].x, dx * 2.05f, 1e-5);
            EXPECT_NEAR(at[k].y - at[0].y, dx * 1.175f + dy * 2.35f, 1e-5);
        }
        // Cells are created at scale zero, and the growth in a running game brings them to full
        // size. Their positions can be checked already, since a node's own scale does not move it.
        for (const auto& cell : holder.children())
            EXPECT_EQ(cell->localScale(), (engine::Vec2{0, 0}));
    }
    // I3: the middle cell on the origin; VSquare4: the origin lies between cells.
    engine::Node& i3 = *root.child(0);
    EXPECT_NEAR(i3.child(1)->localPosition().x, 0, 1e-5);
    EXPECT_NEAR(i3.child(1)->localPosition().y, 0, 1e-5);
    for (engine::Vec2 p : LocalPositions(*root.child(3)))
        EXPECT_GT(p.Length(), 1.0f);
}

TEST_F(PieceLayout, SquareCellsCentredOnTheMatrixInEveryOrientation) {
    for (int shape = 1; shape <= 4; ++shape)
        for (const ShapeMatrix& m : *BlockCreater::GetBlockStructs(shape)) {
            engine::Node& holder = root.CreateChild("piece");
            creator.CreateBlock(holder, m, FirstNumbers(CountCells(m)));
            std::vector<ArrayIndex> cells = GetArrayIndexList(m);
            std::vector<engine::Vec2> at = LocalPositions(holder);
            ASSERT_EQ(at.size(), cells.size());
            // Centred on the whole matrix, not on the cells.
            float rows = static_cast<float>(m.size()), cols = static_cast<float>(m[0].size());
            // Here x is the column and y the row counted from the top, hence the reversed sign. In
            // [0 1 0] [1 1 1], with 2 rows and 3 columns, the upper cell (1,0) lands at (0, 1.325)
            // and the lower left one (0,1) at (-2.65, -1.325). The cells' own bounding box does
            // not enter into it.
            for (size_t k = 0; k < cells.size(); ++k) {
                EXPECT_NEAR(at[k].x, (static_cast<float>(cells[k].x) - (cols - 1) / 2) * 2.65f, 1e-5);
                EXPECT_NEAR(at[k].y, ((rows - 1) / 2 - static_cast<float>(cells[k].y)) * 2.65f, 1e-5);
            }
        }
}

TEST_F(PieceLayout, NumberMapFollowsTheCellsInChildOrder) {
    engine::Node& holder = root.CreateChild("piece");
    const ShapeMatrix& lz4 = BlockCreater::GetBlockStructs(3)->front();
    // The number 4 comes twice on purpose. The map is keyed by the cell's node, so equal numbers
    // still get an entry each, and its size must be four.
    creator.CreateBlock(holder, lz4, {4, 9, 2, 4});
    ASSERT_EQ(creator.tempBlockNumberDic.size(), 4u);
    const int expected[] = {4, 9, 2, 4};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(creator.tempBlockNumberDic.at(holder.child(k)), expected[k]);
        EXPECT_EQ(holder.child(k)->child(0)->Get<engine::TextMesh>()->text, std::to_string(expected[k]));
    }
    // Building the next piece starts a fresh map.
    engine::Node& next = root.CreateChild("next");
    // The first piece is still alive under the root, so its cells can be looked up by address. A
    // map that was added to instead of restarted would hold seven entries and still find them.
    creator.CreateBlock(next, BlockCreater::GetBlockStructs(1)->front(), {1, 2, 3});
    EXPECT_EQ(creator.tempBlockNumberDic.size(), 3u);
    EXPECT_EQ(creator.tempBlockNumberDic.count(holder.child(0)), 0u);
}

// --- The creator inside a running game. ---

class PieceCreator : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
    }
    // These look the instance up on each call and keep nothing, so they stay right in a test that
    // launches the game a second time. They dereference it unchecked, so call them once a mode has
    // started.
    static NormalBlockCreater& creator() { return *NormalBlockCreater::instance(); }
    static NormalGameController& controller() { return *NormalGameController::instance(); }
    static NormalGridCreater& grids() { return *NormalGridCreater::instance(); }
    // The helpers below follow the running mode through this one test. The restore test has to
    // choose its file before it starts a mode, so it goes by the test parameter instead.
    static bool Hex() { return GlobalValue::Gamemode == GameMode::Hexagon; }
    static const char* File() { return Hex() ? "HexGameData.json" : "RectGameData.json"; }
    // Null has two causes: there is no current block, as after the end of the game, or the block
    // is still there but its object was dropped. Tests that must tell these apart look at the
    // block itself.
    static engine::Node* PieceObj() {
        if (Hex())
            return creator().CurrentHexBlock ? creator().CurrentHexBlock->BlockObj : nullptr;
        return creator().CurrentBlock ? creator().CurrentBlock->BlockObj : nullptr;
    }
    // Gives the address of the creator's own record, not a copy. Tests compare addresses to see
    // whether a piece was replaced, and the record outlives a dropped piece object.
    static const BlockData* PieceRecord() {
        return Hex() ? creator().CurrentHexBlockData.get() : creator().CurrentBlockData.get();
    }
    static size_t HistorySize() { return controller().WithdrawHistory().size(); }
    static int Cells(int shape) { return Hex() ? HexCells(shape) : RectCells(shape); }
    // The saved game once the writes queued so far are done.
    nlohmann::json ReadSave() {
        eng().files().Finish();
        engine::FileText text = eng().data().Read(File());
        EXPECT_TRUE(text.ok()) << File() << ": " << text.reason;
        // A failed read is reported above and yields a null document instead of a parse error on
        // empty text. The callers' at() then throws on it, which ends the test as a failure.
        return text.ok() ? nlohmann::json::parse(text.text) : nlohmann::json();
    }
    // Occupies the board so that line i keeps free[i] free cells (the lowest ones).
    static void SetFreeCounts(const Counts& free) {
        // The board is changed in a copy, and the game sees nothing of it until TakeGame hands the
        // copy back. The current piece and the rest of the state go back as they were.
        rules::State game = controller().Game();
        auto put = [&game](int id, bool isFree) {
            // A free cell holds -1. An occupied one gets 1 to 8 by its id, so id 7 gets 8 and id 8
            // gets 1 again; no filler is ever a 9.
            game.number[static_cast<size_t>(id)] = static_cast<int8_t>(isFree ? -1 : 1 + id % 8);
        };
        if (Hex()) {
            std::array<int, 7> seen{};
            for (HexagonGridType& cell : grids().HexagonGridList) {
                // The key's x runs from -3 to 3 and is shifted to an index from 0 to 6. The
                // counter passes the first free[line] cells of each line as free and fills the
                // later ones, so the result depends on the order of the list.
                size_t line = static_cast<size_t>(cell.CustomKey.x + 3);
                put(cell.GridID, seen[line]++ < free[line]);
            }
        } else {
            // The free cells sit at the high end of the column numbers. A count of 2 frees those
            // from 7 up, and a count of 0 asks for 9 or more, which fills the line.
            for (GridType& cell : grids().GridList)
                put(cell.GridID, GridType::GetColumnNum(cell.GridID) >=
                                     9 - free[static_cast<size_t>(GridType::GetRowNum(cell.GridID))]);
        }
        controller().TakeGame(game);
    }
};

TEST_F(PieceCreator, NumbersStayUnderTheCapAndNeverComeThreeTimes) {
    StartMode(GameMode::Hexagon);
    std::set<int> seen;
    bool twoPairs = false;
    for (int draw = 0; draw < 2000; ++draw) {
        // The second argument is an exclusive cap: with 5, the numbers run from 1 to 4.
        std::vector<int> numbers = creator().GetRandomNumbers(4, 5);
        ASSERT_EQ(numbers.size(), 4u);
        std::array<int, 10> times{};
        for (int n : numbers) {
            // The bounds are asserted before the number is used as an index, so a wrong draw stops
            // the test instead of writing outside the ten counters. Slot 0 stays unused.
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 4);
            ++times[static_cast<size_t>(n)];
            seen.insert(n);
        }
        EXPECT_LE(*std::max_element(times.begin(), times.end()), 2);
        // Counts how many numbers came exactly twice. For 1, 1, 2, 2 two counters hold 2, which
        // shows that the limit applies to each number and not to the piece as a whole.
        twoPairs |= std::count(times.begin(), times.end(), 2) == 2;  // e.g. 1, 1, 2, 2
    }
    EXPECT_TRUE(twoPairs);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    std::set<int> high;
    // The draws are random, so 1,500 numbers are taken to make it practically certain that each
    // value from 1 to 9 turns up. The same goes for the 2,000 draws above.
    for (int draw = 0; draw < 500; ++draw)
        for (int n : creator().GetRandomNumbers(3, 10))
            high.insert(n);
    EXPECT_EQ(high, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// With a cap of 2 just the number 1 is allowed, and at most twice, so four numbers cannot be found
// within the rule. With a cap of 0 there is no candidate at all. Both fall back to ones, giving up
// the limit of two so that the draw can end.
TEST_F(PieceCreator, ADamagedCapStillEndsTheDraw) {
    StartMode(GameMode::Hexagon);
    // A damaged cap leaves no allowed number; the draw still ends.
    EXPECT_EQ(creator().GetRandomNumbers(4, 2), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(creator().GetRandomNumbers(3, 0), (std::vector<int>{1, 1, 1}));
}

class PieceCreatorInMode : public PieceCreator, public ::testing::WithParamInterface<GameMode> {};

// The result becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores, so keep spaces and punctuation out of it.
std::string BoardName(const ::testing::TestParamInfo<GameMode>& board) {
    return board.param == GameMode::Hexagon ? "Hexagon" : "Square";
}

INSTANTIATE_TEST_SUITE_P(BothBoards, PieceCreatorInMode,
                         ::testing::Values(GameMode::Hexagon, GameMode::Rectangle), BoardName);

TEST_P(PieceCreatorInMode, NewGameSavesTheEmptyBoardAndTheFirstPieceAtOnce) {
    StartMode(GetParam());
    // Tells a fresh game from a continued one: it is false here and true after the restore test
    // loads a saved piece.
    EXPECT_FALSE(creator().IsPlaying);
    const BlockData* record = PieceRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_GE(record->BlockTypeIndex, 1);
    EXPECT_LE(record->BlockTypeIndex, 4);
    ASSERT_NE(PieceObj(), nullptr);
    EXPECT_EQ(PieceObj()->childCount(), static_cast<size_t>(Cells(record->BlockTypeIndex)));
    for (int n : record->NumberArray) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
    }

    nlohmann::json items = ReadSave().at("Items");
    const nlohmann::json& cells = items.at(Hex() ? "HexGridDatas" : "GridDatas");
    ASSERT_EQ(cells.size(), 63u);
    for (const auto& cell : cells)
        EXPECT_EQ(cell, (nlohmann::json{{"Number", -1}, {"GridStatus", 0}}));
    const nlohmann::json& piece = items.at(Hex() ? "HexBlockData" : "BlockDatas");
    EXPECT_EQ(piece.at("BlockTypeIndex").get<int>(), record->BlockTypeIndex);
    EXPECT_EQ(piece.at("NumberArray").get<std::vector<int>>(), record->NumberArray);

    // The first save starts the withdraw history with the game and its piece.
    ASSERT_EQ(HistorySize(), 1u);
    const rules::Piece& first = controller().WithdrawHistory()[0].piece;
    EXPECT_EQ(first.shape, record->BlockTypeIndex);
    // The rules' piece keeps its numbers in storage that can be longer than the piece. Just the
    // first CellCount entries belong to it, so the comparison stops there.
    EXPECT_EQ(std::vector<int>(first.numbers.begin(),
                               first.numbers.begin() + first.CellCount(controller().Game().board)),
              record->NumberArray);
}

TEST_P(PieceCreatorInMode, RestoredGameRebuildsTheSavedPiece) {
    // Hexagon T3 (0,1) (1,0) (1,1): the two nines are neighbours. Square T1 [0 1 0] [1 1 1]: cells 0 and
    // 2 are neighbours in the bottom row.
    const bool hex = GetParam() == GameMode::Hexagon;
    const int shape = hex ? 2 : 4;
    const std::vector<int> numbers = hex ? std::vector<int>{9, 3, 9} : std::vector<int>{2, 5, 2, 7};
    if (hex) {
        HexDataList game = InitHexDataList(63);
        game.HexBlockData = std::make_shared<HexBlockData>(numbers, shape);
        ASSERT_TRUE(SaveManager::SaveData(eng().data(), "HexGameData.json", game));
    } else {
        RectDataList game = InitRectDataList(63);
        game.BlockDatas = std::make_shared<BlockData>(numbers, shape);
        ASSERT_TRUE(SaveManager::SaveData(eng().data(), "RectGameData.json", game));
    }
    // SetUp has already launched once, before this save was written. The loaded game is filled at
    // launch, so a second launch is needed to bring the file in, and it must come before the mode
    // starts.
    Launch();
    auto loaded = [&] {
        return hex ? LoadManager::Instance()->HexGameDataList.HexBlockData.get()
                   : LoadManager::Instance()->RectGameDataList.BlockDatas.get();
    };
    // Kept for its address alone. The save after the restore may put another record in its place,
    // so later checks call loaded() again rather than read through this pointer.
    const BlockData* fromFile = loaded();
    StartMode(GetParam());
    EXPECT_TRUE(creator().IsPlaying);

    // The piece gets a record of its own; the save after the restore writes the same piece into the
    // loaded game.
    const BlockData* record = PieceRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record, fromFile);
    ASSERT_NE(loaded(), nullptr);
    EXPECT_EQ(loaded()->BlockTypeIndex, shape);
    EXPECT_EQ(loaded()->NumberArray, numbers);
    EXPECT_EQ(record->BlockTypeIndex, shape);
    EXPECT_EQ(record->NumberArray, numbers);

    engine::Node* piece = PieceObj();
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->childCount(), numbers.size());
    const char* nine = hex ? CellSprites::HexNoNine : CellSprites::RectNoNine;
    const char* normal = hex ? CellSprites::HexNormal : CellSprites::RectNormal;
    for (size_t k = 0; k < numbers.size(); ++k) {
        engine::Node& cell = *piece->child(k);
        auto* tile = cell.Get<engine::SpriteRenderer>();
        auto* label = cell.child(0)->Get<engine::TextMesh>();
        EXPECT_EQ(label->text, std::to_string(numbers[k]));
        EXPECT_EQ(label->sorting.layer, "Piece");
        EXPECT_EQ(label->sorting.order, 2);
        EXPECT_EQ(tile->sorting.layer, "Piece");
        EXPECT_LT(tile->sorting.order, label->sorting.order);
        // A nine has a sprite of its own and is drawn in white, which leaves the sprite's colours
        // unchanged. Other numbers share one sprite tinted from the table at number minus one, so
        // a 3 takes entry 2.
        if (numbers[k] == 9) {
            EXPECT_EQ(tile->sprite, nine);
            EXPECT_EQ(tile->color, (engine::Color{1, 1, 1, 1}));
            EXPECT_EQ(label->color, GameController::NoNineColor);
        } else {
            EXPECT_EQ(tile->sprite, normal);
            EXPECT_EQ(tile->color, GlobalValue::GridSpriteColors[static_cast<size_t>(numbers[k] - 1)]);
            EXPECT_EQ(label->color, GameController::CurrTextColor);
        }
    }

    // Only the strips between the equal neighbours show.
    std::vector<std::pair<size_t, size_t>> shown;  // (cell, strip)
    if (hex) {
        const auto& block = *creator().CurrentHexBlock;
        EXPECT_EQ(*block.CustomPositions, HexagonShapeTable::GetCustomPositionStructs(
                                              HexagonShapeTable::GetShapes(HexagonBlockType::T3)));
        // Each cell has a strip per side, and a shared edge is lit from both cells. Cell 2 at
        // (1,1) lies up and to the right of cell 0 at (0,1), so cell 0 shows its right-up strip
        // and cell 2 its left-down one. The 3 in cell 1 shows none.
        for (size_t k = 0; k < block.BoundaryRenderersList.size(); ++k)
            for (size_t d = 0; d < 6; ++d)
                if (block.BoundaryRenderersList[k][d]->visible)
                    shown.emplace_back(k, d);
        EXPECT_EQ(shown, (std::vector<std::pair<size_t, size_t>>{{0, size_t(BoundaryDirection::RightUp)},
                                                                 {2, size_t(BoundaryDirection::LeftDown)}}));
        EXPECT_EQ(block.BoundaryRenderersList[0][size_t(BoundaryDirection::RightUp)]->color,
                  GlobalValue::NineBoundaryColor);
    } else {
        const auto& block = *creator().CurrentBlock;
        EXPECT_EQ(block.CurrentStructIndex, 0);
        EXPECT_EQ(block.Numbers, numbers);
        // The four strips are indexed left, up, right, down. Cells 0 and 2 lie side by side in the
        // bottom row, so strip 2 of the first and strip 0 of the second show. They take the colour
        // of the number 2, entry 1 of the table.
        for (size_t k = 0; k < block.BoundaryRenderersList.size(); ++k)
            for (size_t d = 0; d < 4; ++d)
                if (block.BoundaryRenderersList[k][d]->visible)
                    shown.emplace_back(k, d);
        EXPECT_EQ(shown, (std::vector<std::pair<size_t, size_t>>{{0, 2}, {2, 0}}));  // right, left
        EXPECT_EQ(block.BoundaryRenderersList[0][2]->color, GlobalValue::GridSpriteColors[1]);
    }

    // A turn draws them again for the turned piece: the equal pair now meets the other way.
    controller().TakeKey(engine::Key::R);
    Step(20);
    // Takes either block type: the inner size is read from the block, six strips on the hexagon
    // and four on the square.
    auto shownNow = [](const auto& block) {
        std::vector<std::pair<size_t, size_t>> out;
        for (size_t k = 0; k < block.BoundaryRenderersList.size(); ++k)
            for (size_t d = 0; d < block.BoundaryRenderersList[k].size(); ++d)
                if (block.BoundaryRenderersList[k][d]->visible)
                    out.emplace_back(k, d);
        return out;
    };
    // A tap turns the piece clockwise and the cells keep their order. What pointed right-up from
    // cell 0 now points right-down on the hexagon, and what pointed right now points down on the
    // square.
    if (hex)
        EXPECT_EQ(shownNow(*creator().CurrentHexBlock),
                  (std::vector<std::pair<size_t, size_t>>{{0, size_t(BoundaryDirection::RightDown)},
                                                          {2, size_t(BoundaryDirection::LeftUp)}}));
    else
        EXPECT_EQ(shownNow(*creator().CurrentBlock),
                  (std::vector<std::pair<size_t, size_t>>{{0, 3}, {2, 1}}));  // down, up
    EXPECT_EQ(controller().Game().piece.turn, 1);
}

// The kept game turns the piece by the rules while the board turns its cells: after every tap the rules'
// turn is the one whose cells the board shows, for every shape.
TEST_P(PieceCreatorInMode, TheKeptTurnIsTheTurnTheBoardShows) {
    StartMode(GetParam());
    const rules::Board board = Hex() ? rules::Board::Hexagon : rules::Board::Square;
    for (int shape = 1; shape <= 4; ++shape) {
        // MakePiece places a chosen shape without a draw, so each of the four is tested and none
        // is left to chance.
        creator().MakePiece(shape, std::vector<int>(static_cast<size_t>(Cells(shape)), 1));
        Step(20);
        // Seven taps go past a full round on both boards, six sixths on the hexagon and four
        // quarters on the square, so the step back to the first turn is covered too.
        for (int tap = 1; tap <= 7; ++tap) {
            controller().TakeKey(engine::Key::R);
            Step(20);
            std::vector<std::pair<int, int>> cells;
            if (Hex())
                for (const CustomPosition& at : *creator().CurrentHexBlock->CustomPositions)
                    cells.emplace_back(at.x, at.y);
            else
                for (const ArrayIndex& at : creator().CurrentBlock->SubBlockPosition)
                    cells.emplace_back(at.x, at.y);
            // Asserted first because the lookup below searches the turns of this shape. With
            // another shape in the kept game, comparing turn numbers would mean nothing.
            ASSERT_EQ(controller().Game().piece.shape, shape);
            EXPECT_EQ(controller().Game().piece.turn, rules::TurnWithCells(board, shape, cells))
                << "shape " << shape << " after " << tap << " taps";
        }
    }
}

TEST_P(PieceCreatorInMode, PieceSitsInTheSlotAndGrowsInOverAQuarterSecond) {
    StartMode(GetParam());
    engine::Node* slot = creator().BlockCenter;
    EXPECT_EQ(slot->position().xy(), BlockCreater::BlockCentralPoints);
    // The first piece has had one frame of its growth.
    engine::Node* first = PieceObj();
    // The growth takes 15 frames, a quarter second at 60 a second. One has passed since the mode
    // started, so 13 more make 14 and the cells are still short of full size; the next frame
    // completes it. Pieces made in the loop below start from zero and need 14 and 1.
    Step(13);
    EXPECT_LT(first->child(0)->localScale().x, 1);
    Step(1);
    EXPECT_EQ(first->child(0)->localScale(), (engine::Vec2{1, 1}));

    const float size = Hex() ? GlobalValue::HexNormalSize : GlobalValue::rectNormalSize;
    for (int shape = 1; shape <= 4; ++shape) {
        creator().MakePiece(shape, FirstNumbers(Cells(shape)));
        engine::Node* piece = PieceObj();
        ASSERT_NE(piece, nullptr);
        // The holder carries the board's piece size and the cells carry the growth, so the holder
        // has its final scale from the start.
        EXPECT_EQ(piece->localScale(), (engine::Vec2{size, size}));
        EXPECT_NEAR(piece->position().x, 0, 1e-5);
        EXPECT_NEAR(piece->position().y, -6, 1e-5);
        // A hexagon T4 sits a quarter cell below the centre of its bounding box.
        bool t4 = Hex() && shape == 3;
        engine::Vec2 centre = Centre(WorldPositions(*piece));
        EXPECT_NEAR(centre.x, 0, 1e-4) << shape;
        // The holder itself stays on the slot, so the shift shows in the cells alone. A quarter of
        // the 2.35 cell step is 0.5875, and world positions include the holder's scale, hence the
        // factor size.
        EXPECT_NEAR(centre.y, -6 - (t4 ? 0.5875f * size : 0), 1e-4) << shape;
        Step(14);
        for (const auto& cell : piece->children())
            EXPECT_LT(cell->localScale().x, 1) << shape;
        Step(1);
        for (const auto& cell : piece->children())
            EXPECT_EQ(cell->localScale(), (engine::Vec2{1, 1})) << shape;
    }
    // Only the last piece is left in the slot.
    EXPECT_EQ(slot->childCount(), 1u);
}

TEST_P(PieceCreatorInMode, DrawnShapeAlwaysFitsTheBoard) {
    StartMode(GetParam());
    // Two lines with two free cells each: hexagon T3 and VSquare4 fit, square L3 and LZ4.
    SetFreeCounts({2, 2, 0, 0, 0, 0, 0});
    // The numbers are shape indices. Two lines of two free cells leave no row of three, which
    // rules out the square T1, for example.
    const std::set<int> fitting = Hex() ? std::set<int>{2, 4} : std::set<int>{2, 3};
    std::set<int> drawn;
    // Refreshing replaces the piece without placing it, so the same four cells stay free for all
    // 40 draws. That is enough for both fitting shapes to come up, as the check after the loop
    // expects.
    for (int move = 0; move < 40; ++move) {
        creator().ReFreshBlock(false);
        ASSERT_FALSE(controller().GameOver);
        const BlockData* record = PieceRecord();
        EXPECT_TRUE(fitting.count(record->BlockTypeIndex)) << record->BlockTypeIndex;
        drawn.insert(record->BlockTypeIndex);
        EXPECT_EQ(PieceObj()->childCount(), static_cast<size_t>(Cells(record->BlockTypeIndex)));
        EXPECT_EQ(ReadSave().at("Items").at(Hex() ? "HexBlockData" : "BlockDatas").at("BlockTypeIndex"),
                  record->BlockTypeIndex);
    }
    EXPECT_EQ(drawn, fitting);
    // One entry from the first save of the new game and one for each of the 40 refreshes, which
    // were not made by a tool.
    EXPECT_EQ(HistorySize(), 41u);
    Step(1);
    EXPECT_EQ(creator().BlockCenter->childCount(), 1u);
}

TEST_P(PieceCreatorInMode, FullBoardEndsTheGameWithoutAPieceOrASave) {
    StartMode(GetParam());
    SetFreeCounts({0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(eng().data().Exists(File()));
    // With the old file removed, a save made during the refresh would show as the file existing
    // again. The assertion before it proves that the name is the one the game writes to.
    SaveManager::Delete(eng().data(), File());
    const BlockData* before = PieceRecord();
    creator().ReFreshBlock(false);
    EXPECT_TRUE(controller().GameOver);
    EXPECT_EQ(PieceObj(), nullptr);
    // At the end of the game the block goes along with its object, while the last record stays, as
    // the next check shows. Dropping the piece object alone leaves the block in place.
    EXPECT_EQ(Hex() ? creator().CurrentHexBlock.get() != nullptr : creator().CurrentBlock.get() != nullptr,
              false);
    EXPECT_EQ(PieceRecord(), before);
    EXPECT_FALSE(eng().data().Exists(File()));
    EXPECT_EQ(HistorySize(), 1u);
    Step(1);
    EXPECT_EQ(creator().BlockCenter->childCount(), 0u);
}

TEST_P(PieceCreatorInMode, RefreshByToolSavesWithoutHistoryAndFreesTheToolsLater) {
    StartMode(GetParam());
    std::vector<std::string> lines;
    // The sink writes into the local list, so the previous sink has to be put back before the test
    // returns. Log lines after that would otherwise go to a destroyed vector.
    engine::LogSink previous =
        engine::SetLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    ButtonManager& buttons = *ButtonManager::instance();
    // Locked by hand, since the test calls the refresh directly and not through a tool button.
    // Without this the check for the unlocking would pass from the start.
    buttons.SetToolButtonsInteractable(false);
    auto refreshButton = [&] { return buttons.GameToolButtons->Get<engine::CanvasGroup>()->interactable; };

    creator().ReFreshBlock(true);
    const BlockData* refreshed = PieceRecord();
    EXPECT_EQ(HistorySize(), 1u);
    EXPECT_EQ(ReadSave().at("Items").at(Hex() ? "HexBlockData" : "BlockDatas").at("NumberArray"),
              refreshed->NumberArray);
    // The tools come free on the 17th frame after the refresh, two frames after the new piece's 15
    // frames of growth end.
    Step(16);
    EXPECT_FALSE(refreshButton());
    Step(1);
    EXPECT_TRUE(refreshButton());

    creator().ReFreshBlock(false);
    EXPECT_EQ(HistorySize(), 2u);
    EXPECT_NE(PieceRecord(), refreshed);  // replaced, never edited
    engine::SetLogSink(std::move(previous));

    auto count = [&](const char* text) { return std::count(lines.begin(), lines.end(), std::string(text)); };
    // The hexagon refresh logs its flag, one line for each of the two calls, and the square one
    // logs neither.
    EXPECT_EQ(count("isUseTool : True"), Hex() ? 1 : 0);
    EXPECT_EQ(count("isUseTool : False"), Hex() ? 1 : 0);
}

TEST_P(PieceCreatorInMode, ReplacingThePieceForgetsEveryReferenceToTheOldOne) {
    StartMode(GetParam());
    engine::Node* old = PieceObj();
    // The controller's references are pointed at the old piece by hand, without playing a move.
    // Any of them left set would point to a destroyed node or block once the piece is replaced.
    controller().LastBlockObj = old;
    controller().CurrBlockObj = old;
    if (Hex())
        controller().CurrentChosenHexBlock = creator().CurrentHexBlock.get();
    else
        controller().CurrentChosenBlock = creator().CurrentBlock.get();
    creator().ReFreshBlock(true);
    // Read before the next frame: the old node is marked for destruction at once, and after one
    // step the slot holds just the new piece.
    EXPECT_TRUE(old->pendingDestroy());
    EXPECT_NE(PieceObj(), old);
    EXPECT_EQ(controller().LastBlockObj, nullptr);
    EXPECT_EQ(controller().CurrBlockObj, nullptr);
    EXPECT_EQ(controller().CurrentChosenHexBlock, nullptr);
    EXPECT_EQ(controller().CurrentChosenBlock, nullptr);
    Step(1);
    ASSERT_EQ(creator().BlockCenter->childCount(), 1u);
    EXPECT_EQ(creator().BlockCenter->child(0), PieceObj());
}

TEST_P(PieceCreatorInMode, DroppedPieceObjectGoesButItsRecordStaysUntilTheNextPiece) {
    StartMode(GetParam());
    engine::Node* old = PieceObj();
    const BlockData* record = PieceRecord();
    creator().DropCurrentPieceObject();
    EXPECT_TRUE(old->pendingDestroy());
    EXPECT_EQ(PieceObj(), nullptr);
    EXPECT_TRUE(Hex() ? creator().CurrentHexBlock != nullptr : creator().CurrentBlock != nullptr);
    EXPECT_EQ(PieceRecord(), record);
    Step(1);
    EXPECT_EQ(creator().BlockCenter->childCount(), 0u);
    // The refresh has no old object to destroy here and must still fill the slot, so a dropped
    // piece does not block the next one.
    creator().ReFreshBlock(false);
    EXPECT_NE(PieceObj(), nullptr);
    EXPECT_EQ(creator().BlockCenter->childCount(), 1u);
}

}  // namespace
