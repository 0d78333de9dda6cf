// The piece creator: draws the waiting piece's shape and numbers, builds it, replaces it after every move
// and tells when no shape fits the board any more.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/block.h"
#include "board/game_data.h"
#include "board/game_host.h"
#include "board/shape_tables.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "rules/game_state.h"

class BlockCreater : public engine::Behaviour {
  public:
    BlockNumberMap tempBlockNumberDic;
    engine::Prefab HexagonBlockObj;    // one hexagon piece cell
    engine::Prefab RectangleBlockObj;  // one square piece cell
    engine::Node* BlockCenter = nullptr;
    std::shared_ptr<const BlockData> CurrentBlockData;
    std::shared_ptr<const HexBlockData> CurrentHexBlockData;
    std::unique_ptr<Block> CurrentBlock;
    std::unique_ptr<HexBlock> CurrentHexBlock;
    static constexpr engine::Vec2 BlockCentralPoints{0, -6};

    // Builds the cells under `holder` in cell order; each starts at scale 0 (the caller grows them).
    engine::Node& CreateBlock(engine::Node& holder, const ShapeMatrix& matrix,
                              const std::vector<int>& numbers);
    engine::Node& CreateHexBlock(engine::Node& holder, const std::vector<CustomPosition>& cells,
                                 const std::vector<int>& numbers);
    // A piece lattice: the offsets of one step along a column and along a row.
    struct Lattice {
        engine::Vec2 column, row;
    };
    // Builds one cell from the template per lattice place (column, row), in order, showing its number,
    // with the cells' bounding box centred on the holder.
    engine::Node& LayOutPiece(engine::Node& holder, const engine::Prefab& cellTemplate,
                              const std::vector<std::pair<int, int>>& cells, const Lattice& lattice,
                              const std::vector<int>& numbers, const char* nineSprite);
    // Numbers 1..cap-1, no number three times in one piece.
    std::vector<int> GetRandomNumbers(int count, int cap);
    static bool IsClickBlock(engine::Vec2 finger, engine::Vec2 centre);
    static std::shared_ptr<const std::vector<ShapeMatrix>> GetBlockStructs(int shapeIndex);
};

class NormalBlockCreater : public BlockCreater {
  public:
    static inline NormalBlockCreater* mInstance = nullptr;
    static NormalBlockCreater* instance() { return mInstance; }

    bool IsPlaying = false;
    // The game this creator serves; the play controller binds itself here before the first piece.
    GameHost* Host = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Replaces the waiting piece with a random shape that still fits and saves (a tool refresh adds no
    // withdraw history entry); tells the host that no move is left, and saves nothing, when none fits.
    void ReFreshBlock(bool isUseTool);
    // Replaces the waiting piece with the one the rules drew and saves (a tool refresh adds no withdraw
    // history entry); a piece of no shape means no move is left: the host hears it and nothing is saved.
    void ShowNextPiece(const rules::Piece& piece, bool isUseTool);
    // The game the next piece is drawn for: the host's, or the board's numbers and the cap.
    rules::State RulesState();
    // Replaces the waiting piece with this shape (1..4, first orientation) and numbers: builds it under
    // BlockCenter, makes its records, grows it in over 0.25 s and draws its strips. Does not save.
    void MakePiece(int shapeIndex, const std::vector<int>& numbers);
    // Destroys the waiting piece's scene object once its cells have landed; the piece record stays until
    // the next piece replaces it.
    void DropCurrentPieceObject();

  private:
    GameHost& host() const { return Host ? *Host : GameHost::None(); }
    // Destroys the piece object; the host forgets its references to it.
    void ReleasePieceObject(engine::Node*& blockObj);
    void ForgetPiece();
    void Save(bool isUseTool);
};
