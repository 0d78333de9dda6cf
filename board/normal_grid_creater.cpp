// The board builder of the running game: the cells of either board, the per-mode values, the game count.
#include "board/normal_grid_creater.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "board/cell_look.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/level_common.h"
#include "board/load_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "rules/board_geometry.h"
#include "services/track_event.h"

namespace {

void PaintBackground(engine::Node& cell) {
    // CurrGridColor has to be set before the cells are built, which Start sees to.
    if (auto* sprite = cell.Get<engine::SpriteRenderer>())
        sprite->color = GridCreater::CurrGridColor;
}

// What the two boards' cells differ in: where the board and each cell sit, the cell template, and the
// cell records. The lines and their cells come from the rules' geometry for both.
struct RectCells {
    NormalGridCreater& grids;
    static constexpr rules::Board kBoard = rules::Board::Square;
    engine::Vec3 Origin() const { return {-3.5775f, 7.25f, 0}; }
    float Scale() const { return GlobalValue::rectEnlargeSize; }
    const engine::Prefab& Template() const { return grids.RectGridTemplate; }
    std::vector<GridData>& Records() const { return *grids.CurrentGridData; }
    std::vector<GridType>& Cells() const { return grids.GridList; }
    void Clear() const { grids.GridList.clear(); }
    // y is the row from the top.
    engine::Vec3 Position(int line, int y) const {
        return {static_cast<float>(line) * 2.65f, static_cast<float>(y) * -2.65f, 0};
    }
    // Line and row go unused because a square cell's id already holds both.
    GridType& Add(engine::Node& obj, int id, int, int, const GridData& record) const {
        // The status comes before the number here, while the hexagon record takes the number
        // first. Both are ints, so a swap would compile.
        return grids.GridList.emplace_back(&obj, id, record.GridStatus, record.Number);
    }
};

struct HexCells {
    NormalGridCreater& grids;
    static constexpr rules::Board kBoard = rules::Board::Hexagon;
    engine::Vec3 Origin() const { return {0, 0, 0}; }
    float Scale() const { return GlobalValue::HexEnlargeSize; }
    const engine::Prefab& Template() const { return grids.HexGridTemplate; }
    std::vector<HexGridData>& Records() const { return *grids.CurrentHexGridData; }
    std::vector<HexagonGridType>& Cells() const { return grids.HexagonGridList; }
    void Clear() const {
        // The dictionary points into the list, so the two are cleared together.
        grids.HexagonGridList.clear();
        grids.HexagonGridDic.clear();
    }
    // x = line - 3 and y are the cube coordinates, y up.
    engine::Vec3 Position(int line, int y) const {
        float x = static_cast<float>(line - 3);
        // Each line sits half a cell (1.175 of 2.35) higher than the one to its left. Cell x = 2,
        // y = 0 is therefore level with x = 0, y = 1, both at 2.35.
        return {x * 2.05f, x * 1.175f + static_cast<float>(y) * 2.35f, 0};
    }
    HexagonGridType& Add(engine::Node& obj, int id, int line, int y, const HexGridData& record) const {
        int x = line - 3;
        // The virtual height of a cell goes up by two per cell from its line's start.
        int v = grids.temparray[static_cast<size_t>(line)] + 2 * (id % rules::kLineCells);
        HexagonGridType& cell = grids.HexagonGridList.emplace_back(
            engine::Vec2{static_cast<float>(x), static_cast<float>(v)}, &obj, id, record.Number,
            record.GridStatus, CustomPosition::CreateCustomPosition(x, y));
        grids.HexagonGridDic[CustomKey{x, y}] = &cell;
        return cell;
    }
};

// Builds the 63 cells in id order, empty or restored from the records, and notes the line positions
// and the board's borders.
template <class Board>
void BuildBoard(NormalGridCreater& grids, const Board& cells) {
    engine::Node& board = grids.node();
    // The board is placed and scaled before any cell is made, because the borders and line
    // positions below are read back as world positions.
    board.SetPosition(cells.Origin());
    board.SetLocalScale({cells.Scale(), cells.Scale()});
    auto& records = cells.Records();
    // Own records start out empty. Resizing gives every id a record, and an added one is an empty
    // cell with number -1.
    records.resize(rules::kCells);
    cells.Clear();
    cells.Cells().reserve(rules::kCells);  // the hexagon's dictionary points into the list
    const rules::Geometry& geometry = rules::GeometryOf(Board::kBoard);
    for (int id = 0; id < rules::kCells; ++id) {
        int line = geometry.line[static_cast<size_t>(id)];
        int y = geometry.y[static_cast<size_t>(id)];
        engine::Node& obj = engine::Instantiate(cells.Template(), board);
        obj.SetLocalPosition(cells.Position(line, y));
        obj.SetName(std::to_string(id));
        PaintBackground(obj);
        // The first cells of the first and last lines give the borders.
        bool firstOfLine = id % rules::kLineCells == 0;
        if (firstOfLine && line == 0)
            grids.LeftBorder = obj.position().x;
        if (firstOfLine && line == rules::kLines - 1)
            grids.RightBorder = obj.position().x;
        auto& record = records[static_cast<size_t>(id)];
        // The record is a reference into the list in use, so a fresh game also clears the loader's
        // copy. This must precede Add, which takes the status and number from the record.
        if (!grids.IsPlaying)
            record = std::remove_reference_t<decltype(record)>(0, -1);
        ShowCellLook(cells.Add(obj, id, line, y, record));
    }
    for (int line = 0; line < rules::kLines; ++line) {
        // The line's top cell stands for the whole line. Its x is the same for all cells of the
        // line, while its y differs from line to line on the hexagon board.
        size_t top = static_cast<size_t>(geometry.fromTop[static_cast<size_t>(line)][0]);
        engine::Vec2 at = cells.Cells()[top]._Grid->position().xy();
        grids.LinePosY[static_cast<size_t>(line)] = at.y;
        grids.LinePosX[static_cast<size_t>(line)] = at.x;
    }
}

}  // namespace

void NormalGridCreater::Awake() {
    engine::ClaimInstance(mInstance, *this);
    LoadManager* loader = LoadManager::Instance();
    const std::string& file =
        GlobalValue::Hexagon() ? LoadManager::HexGameDataPath[0] : LoadManager::RectGameDataPath[0];
    // Without start-up's records the board is a fresh one over records of its own.
    IsPlaying = loader && loader->NeedToGetSavedData(file);
    GlobalValue::ISPLAYING = IsPlaying;
    CurrentHexGridData = loader ? &loader->HexGameDataList.HexGridDatas : &ownHexRecords_;
    CurrentGridData = loader ? &loader->RectGameDataList.GridDatas : &ownRectRecords_;
}

void NormalGridCreater::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void NormalGridCreater::Start() {
    // The order matters: the host hears of the start first, the board colour is set before cells
    // are painted with it, and BoardBuilt comes last, when cells and settings are both there.
    host().BoardStarting();
    GlobalValue::IsPlayingGame = true;
    CurrGridColor = HexToColor(LevelCommon::BG_GRID_COLORS[GlobalValue::CurrentTheme == Theme::Day ? 1 : 0]);
    if (GlobalValue::Hexagon())
        BuildBoard(*this, HexCells{*this});
    else
        BuildBoard(*this, RectCells{*this});
    host().BoardBuilt(LoadModeSettings());
}

ModeSettings NormalGridCreater::LoadModeSettings() {
    engine::SettingsStore& store = engine()->store();
    bool hex = GlobalValue::Hexagon();
    const char* rebornKey = hex ? CommonConstants::HEX_CURRENT_REBORN : CommonConstants::RECT_CURRENT_REBORN;
    const char* capKey = hex ? "HexCurrLimitation" : "RectCurrLimitation";
    // A reference, so the branches below set the process-wide flag of the current board only.
    bool& reborn = hex ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect;
    ModeSettings settings;
    if (IsPlaying) {
        reborn = store.GetInt(rebornKey) != 0;
        settings.hammerPrice =
            ModeSettings::StoredPrice(store.GetInt(hex ? CommonConstants::Hex_CurrentHammerTool_NeededCoin
                                                       : CommonConstants::Rect_CurrentHammerTool_NeededCoin));
        settings.refreshPrice = ModeSettings::StoredPrice(
            store.GetInt(hex ? CommonConstants::Hex_CurrentRefreshTool_NeededCoin
                             : CommonConstants::Rect_CurrentRefreshTool_NeededCoin));
        settings.withdrawPrice = ModeSettings::StoredPrice(
            store.GetInt(hex ? CommonConstants::Hex_CurrentWithdrawTool_NeededCoin
                             : CommonConstants::Rect_CurrentWithdrawTool_NeededCoin));
        settings.numberCap = store.GetInt(capKey);
        // The cap is an exclusive upper bound, so 0 would leave no number to draw. The first cap
        // replaces it and is stored, so the next read finds it.
        if (settings.numberCap == 0) {
            settings.numberCap = ModeSettings::kFirstNumberCap;
            store.SetInt(capKey, settings.numberCap);
        }
    } else {
        // A fresh game overwrites the previous game's flag and cap in the store. Its prices are
        // the first-game values and are not written here. Only this branch counts a game, so
        // resuming one does not.
        reborn = false;
        store.SetInt(rebornKey, 0);
        store.SetInt(capKey, settings.numberCap);
        UpdateTotalGameTimes();
    }
    if (hex)
        engine::Log("--{}isplaying curr limitation {}", IsPlaying ? "" : "not ", settings.numberCap);
    return settings;
}

int NormalGridCreater::NumberAt(int id) const {
    auto numberOf = [id](const auto& cells) {
        // The sign is tested before the cast, which would turn a negative id into a huge index. An
        // id off the board, a board not built yet and a cell whose status is not 1 all give -1.
        if (id < 0 || static_cast<size_t>(id) >= cells.size())
            return -1;
        const auto& cell = cells[static_cast<size_t>(id)];
        return cell.GridStatus == 1 ? cell.Number : -1;
    };
    return GlobalValue::Hexagon() ? numberOf(HexagonGridList) : numberOf(GridList);
}

void NormalGridCreater::UpdateTotalGameTimes() {
    engine::SettingsStore& store = engine()->store();
    int rect = store.GetInt(CommonConstants::Rect_Game_Times);
    int hex = store.GetInt(CommonConstants::Hex_Game_Times);
    bool isHex = GlobalValue::Hexagon();
    // A reference into the pair, so rect + hex below includes the game just started. The third
    // hexagon game after four square ones gives the sign followed by 00030007.
    int& count = isHex ? hex : rect;
    ++count;
    store.SetInt(isHex ? CommonConstants::Hex_Game_Times : CommonConstants::Rect_Game_Times, count);
    std::string label =
        fmt::format("{}{:04d}{:04d}", isHex ? CommonConstants::HexModeSign : CommonConstants::RectModeSign,
                    count, rect + hex);
    OstraLib::TrackEvent::Track("GameTimes", isHex ? "HexaTimes" : "SquareTimes", label);
    // Games 1 to 5 are reported one by one, then every fifth: 10, 15, 20. The count is padded to
    // two digits, so 5 becomes 05 and 100 keeps three.
    if (count <= 5 || count % 5 == 0)
        OstraLib::TrackEvent::AFTrack(
            fmt::format("{}{:02d}", isHex ? "GameTimes_Hexa_" : "GameTimes_Square_", count));
}
