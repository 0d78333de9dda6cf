// Settings-store keys and analytics signs shared across the game.
#pragma once

struct CommonConstants {
    static constexpr const char* COMMENTS_DONE = "CommentDone";
    static constexpr const char* TOTAL_COIN_COUNT = "TotalCoinCount";
    // The running score of each board, saved with its game.
    static constexpr const char* CURRENT_RECT_POINTS = "CurrRect";
    static constexpr const char* CURRENT_HEX_POINTS = "CurrHex";
    // The best score of each board.
    static constexpr const char* BEST_RECT_POINTS = "RectBest";
    static constexpr const char* BEST_HEX_POINTS = "HexBest";
    static constexpr const char* HEX_CURRENT_REBORN = "HEXCURRENTREBORN";
    static constexpr const char* RECT_CURRENT_REBORN = "RECTCURRENTREBORN";
    // 1 while the board's continue offer is up: a game restored at its end then offers again, while one
    // whose continue was already spent finishes.
    static constexpr const char* HEX_REBORN_OFFER_OPEN = "HEXREBORNOFFEROPEN";
    static constexpr const char* RECT_REBORN_OFFER_OPEN = "RECTREBORNOFFEROPEN";
    static const char* RebornOfferOpenKey(bool hex) {
        return hex ? HEX_REBORN_OFFER_OPEN : RECT_REBORN_OFFER_OPEN;
    }
    // 1 while the board's saved game keeps the piece its last move used (the move plays, or the game
    // ended): a game restored then draws a piece that fits instead of showing that one again.
    static constexpr const char* HEX_PIECE_SPENT = "HEXPIECESPENT";
    static constexpr const char* RECT_PIECE_SPENT = "RECTPIECESPENT";
    static const char* PieceSpentKey(bool hex) { return hex ? HEX_PIECE_SPENT : RECT_PIECE_SPENT; }
    static constexpr const char* Hex_CurrentRefreshTool_NeededCoin = "Hex_CurrentRefreshToolNeededCoin";
    static constexpr const char* Hex_CurrentHammerTool_NeededCoin = "HexCurrentHammerToolNeededCoin";
    static constexpr const char* Hex_CurrentWithdrawTool_NeededCoin = "HexCurrentWithdrawToolNeededCoin";
    static constexpr const char* Rect_CurrentRefreshTool_NeededCoin = "RectCurrentRefreshToolNeededCoin";
    static constexpr const char* Rect_CurrentHammerTool_NeededCoin = "RectCurrentHammerToolNeededCoin";
    static constexpr const char* Rect_CurrentWithdrawTool_NeededCoin = "RectCurrentWithdrawToolNeededCoin";
    static constexpr const char* Rect_Game_Times = "RectGameTimes";
    static constexpr const char* Hex_Game_Times = "HexGameTimes";
    static constexpr const char* VIDEOTIME_COINS = "videoTime_coins";
    static constexpr const char* GetPrize = "GetPrizeTimes";
    static constexpr const char* AddCoins = "AddCoinsTimes";
    static constexpr const char* AddCoins_Over = "AddCoinsOverTimes";
    static constexpr const char* ChangeSkin = "ChangeSkin";
    static constexpr const char* HexModeSign = "01";
    static constexpr const char* RectModeSign = "02";
    static constexpr const char* WithdrawToolSign = "01";
    static constexpr const char* HammerToolSign = "02";
    static constexpr const char* RefreshToolSign = "03";
};
