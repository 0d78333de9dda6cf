// Start-up: fits the screen, writes first-run defaults, prepares the colours and loads both saved games.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "board/game_data.h"
#include "board/save_manager.h"
#include "board/screen_fit.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class LoadManager : public engine::Behaviour {
  public:
    static inline LoadManager* mInstance = nullptr;
    static LoadManager* Instance() { return mInstance; }

    static inline const std::string RectGameDataPath[1] = {"RectGameData.json"};
    static inline const std::string HexGameDataPath[1] = {"HexGameData.json"};

    // Ratio of the narrowest screen the layout was designed for (40:71).
    static constexpr float kDesignRatio = screen_fit::kDesignRatio;

    RectDataList RectGameDataList;
    HexDataList HexGameDataList;

    void Awake() override;
    void Update() override;
    // Fits the screen again only when its size changed, which wakes the window anyway.
    float IdleSeconds() const override { return kIdleForever; }
    void OnDestroy() override;

    // Each reads the file again: a damaged one is moved aside (and reported) by the first read, so later
    // reads find no game rather than the same damage.
    bool NeedToGetSavedData(std::string_view fileName);
    RectDataList LoadRectDatas(std::string_view fileName);
    HexDataList LoadHexDatas(std::string_view fileName);
    // False while the file is there but could not be read at its last read: it is never written over or
    // deleted, and the game on screen goes unsaved instead.
    bool MaySave(std::string_view fileName) const;
    // Deletes the mode's saved game at the end of a game, unless it is one that could not be read.
    void DeleteSaved(std::string_view fileName) const;
    void SetUpScreen();
    static engine::Color HexToColor(std::string_view text);

  private:
    void WriteFirstRunDefaults();
    template <class T>
    std::optional<T> Remember(std::string_view fileName, SavedGame<T> game);
    std::set<std::string, std::less<>> unreadable_;
    engine::Vec2 fittedScreen_;
    float designCameraSize_ = 0;
};
