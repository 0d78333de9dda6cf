// The board builder of the running game: builds the 63 cells, empty or restored, and loads the
// per-mode values of the game (continue flag, tool prices, number cap).
#pragma once

#include <array>
#include <vector>

#include "board/game_data.h"
#include "board/game_host.h"
#include "board/grid_creater.h"

class NormalGridCreater : public GridCreater {
  public:
    static inline NormalGridCreater* mInstance = nullptr;
    static NormalGridCreater* instance() { return mInstance; }

    std::array<int, 7> temparray = {-2, -1, -2, -1, -2, -1, -2};
    bool IsPlaying = false;
    int columnNum = 9;
    int rowNum = 7;
    // The records start-up loaded for the current mode; writing a cell record writes the loaded list.
    std::vector<GridData>* CurrentGridData = nullptr;
    std::vector<HexGridData>* CurrentHexGridData = nullptr;
    // The game this board serves; the play controller binds itself here before the board is built.
    GameHost* Host = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The number shown in cell `id` of the running board (its saved-game order), or -1 when it is free or
    // there is no such cell.
    int NumberAt(int id) const;

    // Counts a started game of the current mode and reports it.
    void UpdateTotalGameTimes();

  private:
    GameHost& host() const { return Host ? *Host : GameHost::None(); }
    std::vector<GridData> ownRectRecords_;
    std::vector<HexGridData> ownHexRecords_;
    // Reads the restored game's continue flag, tool prices and number cap, or stores a fresh game's.
    ModeSettings LoadModeSettings();
};
