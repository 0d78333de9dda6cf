// The piece creator: numbers and layout of a piece, the first piece of a game, the replacement after
// every move and the no-move test that ends the game.
#include "board/block_creater.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board/cell_look.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/rules_random.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "rules/piece_creator.h"

namespace {

// The piece shapes, by their index.
constexpr std::array<int, 4> kShapes = {1, 2, 3, 4};
// Where a piece cell sits for each step along its lattice's columns and rows: the square's rows run
// down, the hexagon's columns climb half a cell.
constexpr BlockCreater::Lattice kRectLattice{{2.65f, 0}, {0, -2.65f}};
constexpr BlockCreater::Lattice kHexLattice{{2.05f, 1.175f}, {0, 2.35f}};
// A T4 piece's bounding box is centred on its arms; a quarter cell lower looks centred on the slot.
constexpr float kT4Drop = 0.5875f;
constexpr float kGrowTime = 0.25f;
constexpr float kToolButtonsDelay = 0.28f;

// One piece cell's look: the nine has its own plate; every other number tints the template's tile.
void ShowPieceCell(engine::Node& cell, int number, const char* nineSprite) {
    auto* tile = cell.Get<engine::SpriteRenderer>();
    auto* label = cell.child(0)->Get<engine::TextMesh>();
    if (number == 9) {
        tile->sprite = nineSprite;
        tile->color = {1, 1, 1, 1};
        label->color = GlobalValue::NoNineColor;
    } else {
        tile->color = GlobalValue::GridSpriteColors.at(static_cast<size_t>(number - 1));
        label->color = GlobalValue::CurrTextColor;
    }
    label->text = std::to_string(number);
}

rules::Board RulesBoard() {
    return GlobalValue::Hexagon() ? rules::Board::Hexagon : rules::Board::Square;
}

std::vector<int> NumbersOf(const rules::Piece& piece) {
    int count = piece.CellCount(RulesBoard());
    return {piece.numbers.begin(), piece.numbers.begin() + count};
}

int CellCount(int shapeIndex) {
    if (GlobalValue::Hexagon())
        return CountCells(HexagonShapeTable::GetShapes(HexagonShapeTable::GetBlockType(shapeIndex)));
    return RectangleShapeTable::GetStructCount(RectangleShapeTable::GetBlockType(shapeIndex));
}

}  // namespace

engine::Node& BlockCreater::CreateBlock(engine::Node& holder, const ShapeMatrix& matrix,
                                        const std::vector<int>& numbers) {
    std::vector<std::pair<int, int>> cells;
    for (ArrayIndex cell : GetArrayIndexList(matrix))
        cells.emplace_back(cell.x, cell.y);
    return LayOutPiece(holder, RectangleBlockObj, cells, kRectLattice, numbers, CellSprites::RectNoNine);
}

engine::Node& BlockCreater::CreateHexBlock(engine::Node& holder, const std::vector<CustomPosition>& cells,
                                           const std::vector<int>& numbers) {
    std::vector<std::pair<int, int>> at;
    for (const CustomPosition& cell : cells)
        at.emplace_back(cell.x, cell.y);
    return LayOutPiece(holder, HexagonBlockObj, at, kHexLattice, numbers, CellSprites::HexNoNine);
}

engine::Node& BlockCreater::LayOutPiece(engine::Node& holder, const engine::Prefab& cellTemplate,
                                        const std::vector<std::pair<int, int>>& cells, const Lattice& lattice,
                                        const std::vector<int>& numbers, const char* nineSprite) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    engine::Vec2 low{kInf, kInf}, high{-kInf, -kInf};
    std::vector<engine::Vec2> at;
    for (auto [x, y] : cells) {
        engine::Vec2 p = lattice.column * static_cast<float>(x) + lattice.row * static_cast<float>(y);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        at.push_back(p);
    }
    // The cells' bounding box is centred on the piece origin.
    engine::Vec2 shift = (low + high) * -0.5f;
    tempBlockNumberDic.clear();
    for (size_t k = 0; k < at.size(); ++k) {
        engine::Node& cell = engine::Instantiate(cellTemplate, holder);
        cell.SetLocalPosition({at[k].x + shift.x, at[k].y + shift.y, 0});
        cell.SetLocalScale({0, 0});
        int number = numbers.at(k);
        ShowPieceCell(cell, number, nineSprite);
        tempBlockNumberDic[&cell] = number;
    }
    return holder;
}

std::vector<int> BlockCreater::GetRandomNumbers(int count, int cap) {
    RulesRandom random(engine()->random);
    auto drawn = rules::RandomNumbers(std::clamp(count, 0, rules::kMaxPieceCells), cap, random);
    return {drawn.begin(), drawn.begin() + std::clamp(count, 0, rules::kMaxPieceCells)};
}

bool BlockCreater::IsClickBlock(engine::Vec2 finger, engine::Vec2 centre) {
    return finger.x >= centre.x - 1.336f && finger.x <= centre.x + 1.336f && finger.y >= centre.y - 3.5f &&
           finger.y <= centre.y + 1.336f;
}

std::shared_ptr<const std::vector<ShapeMatrix>> BlockCreater::GetBlockStructs(int shapeIndex) {
    return RectangleShapeTable::GetShapes(RectangleShapeTable::GetBlockType(shapeIndex));
}

void NormalBlockCreater::Awake() {
    engine::ClaimInstance(mInstance, *this);
    IsPlaying = GlobalValue::ISPLAYING;
    LoadManager* loader = LoadManager::Instance();
    if (!loader)
        IsPlaying = false;
    else if (GlobalValue::Hexagon())
        CurrentHexBlockData = loader->HexGameDataList.HexBlockData;
    else
        CurrentBlockData = loader->RectGameDataList.BlockDatas;
}

void NormalBlockCreater::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void NormalBlockCreater::Start() {
    host().FirstPieceComing();
    const std::shared_ptr<const BlockData>& saved =
        GlobalValue::Hexagon() ? CurrentHexBlockData : CurrentBlockData;
    rules::LineCounts free = rules::FreeCounts(RulesState());
    auto outOfMove = [&](int shape) { return rules::IsOutOfMove(RulesBoard(), shape, free); };
    bool noMoveLeft = std::all_of(kShapes.begin(), kShapes.end(), outOfMove);
    // A restored piece comes back in its first orientation; turns made before leaving are not kept. A
    // piece its move already used (the game was closed while the move played) gives way to a piece drawn
    // for the board, as the move's end would have drawn it; at the game's end it stays.
    bool whole =
        IsPlaying && saved && static_cast<int>(saved->NumberArray.size()) == CellCount(saved->BlockTypeIndex);
    bool spent = engine()->store().GetInt(CommonConstants::PieceSpentKey(GlobalValue::Hexagon())) != 0;
    bool drawAgain = spent && !noMoveLeft;
    if (whole && !drawAgain) {
        MakePiece(saved->BlockTypeIndex, saved->NumberArray);
    } else {
        RulesRandom random(engine()->random);
        rules::Piece first = whole ? rules::NextPiece(RulesState(), random)
                                   : rules::FirstPiece(RulesBoard(), host().NumberCap(), random);
        MakePiece(first.shape, NumbersOf(first));
    }
    Save(false);
    // A game restored at its end was closed before its finish: on the continue offer, which comes back
    // unspent, or in the moment before the offer or the finish, which then follows as it would have.
    if (IsPlaying && noMoveLeft) {
        bool hex = GlobalValue::Hexagon();
        if (engine()->store().GetInt(CommonConstants::RebornOfferOpenKey(hex)) != 0)
            (hex ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect) = false;
        host().NoMoveLeft();
    }
}

void NormalBlockCreater::ReFreshBlock(bool isUseTool) {
    RulesRandom random(engine()->random);
    ShowNextPiece(rules::NextPiece(RulesState(), random), isUseTool);
}

rules::State NormalBlockCreater::RulesState() {
    if (const rules::State* game = host().KeptGame())
        return *game;
    rules::State board;
    board.board = RulesBoard();
    board.cap = host().NumberCap();
    if (const NormalGridCreater* grids = NormalGridCreater::instance())
        for (int id = 0; id < rules::kCells; ++id)
            if (int number = grids->NumberAt(id); number > 0)
                board.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    return board;
}

void NormalBlockCreater::ShowNextPiece(const rules::Piece& piece, bool isUseTool) {
    ForgetPiece();
    if (piece.shape == 0) {
        host().NoMoveLeft();
        return;
    }
    MakePiece(piece.shape, NumbersOf(piece));
    if (GlobalValue::Hexagon())
        engine::Log("isUseTool : {}", isUseTool ? "True" : "False");
    Save(isUseTool);
    engine()->routines.DelayedCall(
        kToolButtonsDelay, [this] { host().PieceSettled(); }, &node());
}

void NormalBlockCreater::MakePiece(int shapeIndex, const std::vector<int>& numbers) {
    ForgetPiece();
    engine::Node& holder = BlockCenter->CreateChild("Block");
    if (GlobalValue::Hexagon()) {
        holder.SetPosition(BlockCentralPoints);
        holder.SetLocalScale({GlobalValue::HexNormalSize, GlobalValue::HexNormalSize});
        HexagonBlockType type = HexagonShapeTable::GetBlockType(shapeIndex);
        auto cells = std::make_shared<std::vector<CustomPosition>>(
            HexagonShapeTable::GetCustomPositionStructs(HexagonShapeTable::GetShapes(type)));
        CreateHexBlock(holder, *cells, numbers);
        if (type == HexagonBlockType::T4)
            for (const auto& cell : holder.children())
                cell->SetLocalPosition(cell->localPosition() - engine::Vec3(0, kT4Drop, 0));
        CurrentHexBlock = std::make_unique<HexBlock>(&holder, cells, tempBlockNumberDic, shapeIndex);
        CurrentHexBlockData = std::make_shared<const HexBlockData>(numbers, shapeIndex);
    } else {
        holder.SetLocalPosition({0, 0, 0});
        holder.SetLocalScale({GlobalValue::rectNormalSize, GlobalValue::rectNormalSize});
        std::shared_ptr<const std::vector<ShapeMatrix>> orientations = GetBlockStructs(shapeIndex);
        CreateBlock(holder, orientations->front(), numbers);
        CurrentBlock = std::make_unique<Block>(orientations->front(), 0, orientations, &holder, shapeIndex,
                                               tempBlockNumberDic);
        CurrentBlockData = std::make_shared<const BlockData>(numbers, shapeIndex);
    }
    BlockCenter->SetPosition({BlockCentralPoints.x, BlockCentralPoints.y, BlockCenter->position().z});
    for (const auto& cell : holder.children())
        engine()->tweens.Scale(*cell, {1, 1}, kGrowTime);
    if (GlobalValue::Hexagon())
        host().PieceShown(*CurrentHexBlock);
    else
        host().PieceShown(*CurrentBlock);
}

void NormalBlockCreater::DropCurrentPieceObject() {
    if (CurrentHexBlock)
        ReleasePieceObject(CurrentHexBlock->BlockObj);
    if (CurrentBlock)
        ReleasePieceObject(CurrentBlock->BlockObj);
}

void NormalBlockCreater::ReleasePieceObject(engine::Node*& blockObj) {
    if (!blockObj)
        return;
    // Destruction waits for the end of the frame; nothing may reach the object after that.
    host().PieceObjectGone(blockObj);
    blockObj->Destroy();
    blockObj = nullptr;
}

void NormalBlockCreater::ForgetPiece() {
    if (CurrentHexBlock) {
        ReleasePieceObject(CurrentHexBlock->BlockObj);
        host().PieceGone(CurrentHexBlock.get());
        CurrentHexBlock.reset();
    }
    if (CurrentBlock) {
        ReleasePieceObject(CurrentBlock->BlockObj);
        host().PieceGone(CurrentBlock.get());
        CurrentBlock.reset();
    }
}

void NormalBlockCreater::Save(bool isUseTool) {
    host().PieceReady(isUseTool);
}
