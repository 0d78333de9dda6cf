// Process-wide game values, alive for the whole process and never reset.
#pragma once

#include <array>

#include "board/coin_balance.h"
#include "board/game_mode.h"
#include "engine/core/math.h"

enum class Theme { Day = 0, Night = 1 };

struct GlobalValue {
    static inline int CommentTimes = 0;
    static inline std::array<engine::Color, 8> GridSpriteColors{};
    static inline engine::Color CurrThemeUIColor{};
    static inline engine::Color DayTextColor{};
    static inline engine::Color NightTextColor{};
    static inline Theme CurrentTheme = Theme::Day;
    static inline const engine::Color InvisibleColor{1, 1, 1, 0};
    static inline engine::Color NineBoundaryColor{};
    // Number colours of a cell's label: the theme's, and the dark one on a nine's light plate.
    static inline engine::Color CurrTextColor{};
    static inline engine::Color NoNineColor{0, 0, 0, 1};
    static inline bool isChinese = false;
    static inline bool ISPLAYING = false;
    static inline float rectNormalSize = 0.45f;
    static inline float rectEnlargeSize = 0.45f;
    static inline float HexNormalSize = 0.525f;
    static inline float HexEnlargeSize = 0.525f;
    static inline bool IsReborn_Rect = false;
    static inline bool IsReborn_Hex = false;
    static inline bool IsPlayingGame = false;
    // Read-only: CoinBalance changes it.
    static inline const int& TotalCoinCount = CoinBalance::balance_;
    static inline GameMode Gamemode = GameMode::Rectangle;
    static inline int SoundOpen = 1;

    // The hexagon board is being played (or was chosen last).
    static bool Hexagon() { return Gamemode == GameMode::Hexagon; }
};
