#include "board/normal_grid_creater.h"

#include <fmt/format.h>

#include "board/cell_look.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/level_common.h"
#include "board/load_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "services/track_event.h"

namespace {

void PaintBackground(engine::Node& cell) {
    if (auto* sprite = cell.Get<engine::SpriteRenderer>())
        sprite->color = GridCreater::CurrGridColor;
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
    host().BoardStarting();
    GlobalValue::IsPlayingGame = true;
    CurrGridColor = HexToColor(LevelCommon::BG_GRID_COLORS[GlobalValue::CurrentTheme == Theme::Day ? 1 : 0]);
    if (GlobalValue::Hexagon())
        BuildHexBoard();
    else
        BuildRectBoard();
    host().BoardBuilt(LoadModeSettings());
}

void NormalGridCreater::BuildRectBoard() {
    engine::Node& board = node();
    board.SetPosition({-3.5775f, 7.25f, 0});
    board.localScale = {GlobalValue::rectEnlargeSize, GlobalValue::rectEnlargeSize};
    std::vector<GridData>& records = *CurrentGridData;
    records.resize(63);
    GridList.clear();
    GridList.reserve(63);
    for (int line = 0; line < rowNum; ++line) {
        for (int column = 0; column < columnNum; ++column) {
            int id = GridType::GetID(line, column);
            engine::Node& obj = engine::Instantiate(RectGridTemplate, board);
            obj.localPosition = {static_cast<float>(line) * 2.65f, static_cast<float>(column) * -2.65f, 0};
            obj.SetName(std::to_string(id));
            PaintBackground(obj);
            if (column == 0 && line == 0)
                LeftBorder = obj.position().x;
            if (column == 0 && line == 6)
                RightBorder = obj.position().x;
            GridData& record = records[static_cast<size_t>(id)];
            if (!IsPlaying)
                record = GridData(0, -1);
            GridType& cell = GridList.emplace_back(&obj, id, record.GridStatus, record.Number);
            ShowCellLook(cell);
        }
        engine::Vec2 top = GridList[static_cast<size_t>(GridType::GetID(line, 0))]._Grid->position().xy();
        LinePosY[static_cast<size_t>(line)] = top.y;
        LinePosX[static_cast<size_t>(line)] = top.x;
    }
}

void NormalGridCreater::BuildHexBoard() {
    engine::Node& board = node();
    board.SetPosition({0, 0, 0});
    board.localScale = {GlobalValue::HexEnlargeSize, GlobalValue::HexEnlargeSize};
    std::vector<HexGridData>& records = *CurrentHexGridData;
    records.resize(63);
    HexagonGridList.clear();
    HexagonGridList.reserve(63);  // the dictionary points into the list
    HexagonGridDic.clear();
    int id = 0;
    for (int h = 0; h < 7; ++h) {
        int x = h - 3;
        int v = temparray[static_cast<size_t>(h)];
        HexagonGridType* top = nullptr;
        for (int y = -9; y <= 9; ++y) {
            if (!ChooseToShow(x, y))
                continue;
            CustomPosition position = CustomPosition::CreateCustomPosition(x, y);
            engine::Node& obj = engine::Instantiate(HexGridTemplate, board);
            obj.localPosition = {static_cast<float>(x) * 2.05f,
                                 static_cast<float>(x) * 1.175f + static_cast<float>(y) * 2.35f, 0};
            obj.SetName(std::to_string(id));
            PaintBackground(obj);
            if (!top && x == -3)
                LeftBorder = obj.position().x;
            if (!top && x == 3)
                RightBorder = obj.position().x;
            HexGridData& record = records[static_cast<size_t>(id)];
            if (!IsPlaying)
                record = HexGridData(0, -1);
            HexagonGridType& cell =
                HexagonGridList.emplace_back(engine::Vec2{static_cast<float>(x), static_cast<float>(v)}, &obj,
                                             id, record.Number, record.GridStatus, position);
            HexagonGridDic[CustomKey{x, y}] = &cell;
            ShowCellLook(cell);
            top = &cell;
            ++id;
            v += 2;
        }
        engine::Vec2 at = top->_Grid->position().xy();
        LinePosY[static_cast<size_t>(h)] = at.y;
        LinePosX[static_cast<size_t>(h)] = at.x;
    }
}

ModeSettings NormalGridCreater::LoadModeSettings() {
    engine::SettingsStore& store = engine()->store();
    bool hex = GlobalValue::Hexagon();
    const char* rebornKey = hex ? CommonConstants::HEX_CURRENT_REBORN : CommonConstants::RECT_CURRENT_REBORN;
    const char* capKey = hex ? "HexCurrLimitation" : "RectCurrLimitation";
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
        if (settings.numberCap == 0) {
            settings.numberCap = ModeSettings::kFirstNumberCap;
            store.SetInt(capKey, settings.numberCap);
        }
    } else {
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
    int& count = isHex ? hex : rect;
    ++count;
    store.SetInt(isHex ? CommonConstants::Hex_Game_Times : CommonConstants::Rect_Game_Times, count);
    std::string label =
        fmt::format("{}{:04d}{:04d}", isHex ? CommonConstants::HexModeSign : CommonConstants::RectModeSign,
                    count, rect + hex);
    OstraLib::TrackEvent::Track("GameTimes", isHex ? "HexaTimes" : "SquareTimes", label);
    if (count <= 5 || count % 5 == 0)
        OstraLib::TrackEvent::AFTrack(
            fmt::format("{}{:02d}", isHex ? "GameTimes_Hexa_" : "GameTimes_Square_", count));
}
