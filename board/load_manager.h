// Start-up: fits the screen, writes first-run defaults, prepares the colours and loads both saved games.
#pragma once

#include <string>
#include <string_view>

#include "board/game_data.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

class LoadManager : public engine::Behaviour {
  public:
    static inline LoadManager* mInstance = nullptr;
    static LoadManager* Instance() { return mInstance; }

    static inline const std::string RectGameDataPath[1] = {"RectGameData.json"};
    static inline const std::string HexGameDataPath[1] = {"HexGameData.json"};

    // Ratio of the narrowest screen the layout was designed for (40:71).
    static constexpr float kDesignRatio = 0.5633803f;

    RectDataList RectGameDataList;
    HexDataList HexGameDataList;

    void Awake() override;
    void Update() override;
    // Fits the screen again only when its size changed, which wakes the window anyway.
    float IdleSeconds() const override { return kIdleForever; }
    void OnDestroy() override;

    bool NeedToGetSavedData(std::string_view fileName) const;
    RectDataList LoadRectDatas(std::string_view fileName) const;
    HexDataList LoadHexDatas(std::string_view fileName) const;
    void SetUpScreen();
    static engine::Color HexToColor(std::string_view text);

  private:
    void WriteFirstRunDefaults();
    engine::Vec2 fittedScreen_;
    float designCameraSize_ = 0;
};
