// The menu screen.
#include <array>
#include <tuple>

#include "ads/reset_ad.h"
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "board/hex_color.h"
#include "board/level_common.h"
#include "ui/button_manager.h"
#include "ui/screens/menu_screen.h"

using namespace ui_builder;

namespace {

// A small cluster of numbered hexagon tiles under the logo.
void BuildLogoTiles(engine::Node& parent) {
    // The tiles hang on their own cluster node, so the x and y in the table below count from the
    // cluster's middle, and the whole group moves by changing the one offset of 178.
    engine::Node& cluster = Anchored(parent, "LogoTiles", {0.5f, 0.5f}, {0, 178}, {360, 200});
    struct Tile {
        float x, y;
        int number;
    };
    // A zig-zag row of flat-topped hexagons, as on the board: lines 0.75 widths apart, half a cell up.
    static constexpr float kH = 88;  // tile height; width = height * 2 / sqrt(3)
    // A tile is 88 high and 88 * 1.1547 = 101.6 wide, so touching columns would stand 76.2 apart
    // and shift by 44. The table uses 84 and 46 instead, which leaves a thin gap between
    // neighbours.
    static constexpr std::array<Tile, 5> kTiles = {
        {{-168, -22, 1}, {-84, 24, 2}, {0, -22, 3}, {84, 24, 4}, {168, -22, 5}}};
    for (const Tile& t : kTiles) {
        engine::Node& tile = Anchored(cluster, "Tile" + std::to_string(t.number), {0.5f, 0.5f}, {t.x, t.y},
                                      {kH * 1.1547f, kH});
        // Tile numbers start at 1 and the colour table at 0, so tile 3 takes entry 2. A tile
        // numbered 0 would wrap to a huge index in the cast.
        AddImage(tile, "hex_tile",
                 ParseHexColor(LevelCommon::GRID_COLORS[static_cast<size_t>(t.number - 1)], true));
        engine::Node& label = Stretched(tile, "Number");
        AddText(label, std::to_string(t.number), 44, palette::kWhite, true);
    }
}

// Returns the button because BuildMenuScreen still has to hang the best-score line on it. The
// label sits 18 above the button's middle to leave room for that line.
engine::Node& BuildModeButton(engine::Node& parent, const char* name, float y, engine::Color face,
                              const char* icon, const char* chinese, const char* english,
                              std::function<void()> onClick) {
    engine::Node& button = Anchored(parent, name, {0.5f, 0.5f}, {0, y}, {520, 150});
    AddImage(button, "", face, 40);
    AddButton(button, std::move(onClick));
    engine::Node& iconNode = Anchored(button, "Icon", {0, 0.5f}, {95, 0}, {96, 96});
    AddImage(iconNode, icon, palette::kWhite);
    AddBilingualText(button, "Label", {0, 0.5f}, {310, 18}, {340, 60}, chinese, english, 46, palette::kWhite,
                     true, "Untagged");
    return button;
}

}  // namespace

// Children in the order the entrance animation reads them: the logos (Chinese, English), the tiles that rise
// into place, the mode buttons that slide in from both sides; then the settings button.
engine::Node& BuildMenuScreen(engine::Node& canvas, ButtonManager& buttons, MenuScreen& menuScreen) {
    engine::Node& menu = Stretched(canvas, "GameStartUI");
    engine::Node& logos = Anchored(menu, "Logos", {0.5f, 0.5f}, {0, 0}, {720, 0});
    for (auto [name, subtitle] : {std::pair{"Logo_ch", "拖动数字，三个相同即合成"},
                                  std::pair{"Logo_en", "Drop the numbers. Three alike merge."}}) {
        engine::Node& logo = Anchored(logos, name, {0.5f, 0.5f}, {0, 356}, {680, 200});
        // The title is a picture per theme (tools/make_logos.py), set by the theme manager.
        engine::Node& big = Anchored(logo, "Title", {0.5f, 1}, {0, -65}, {680, 150});
        AddImage(big, "", palette::kWhite).raycastTarget = false;
        engine::Node& small = Anchored(logo, "Subtitle", {0.5f, 0}, {0, 20}, {680, 50});
        AddText(small, subtitle, 30, palette::kThemed, false);
        small.tag = "UIText";
    }

    engine::Node& middle = Anchored(menu, "Middle", {0.5f, 0.5f}, {0, 0}, {720, 0});
    BuildLogoTiles(middle);

    engine::Node& modes = Anchored(menu, "ModeButtons", {0.5f, 0.5f}, {0, 0}, {720, 0});
    engine::Node& hex =
        BuildModeButton(modes, "HexagonModeBtn", -60, palette::kHexagonMode, "icon_hexagon_mode", "六边形",
                        "Hexagon", [&buttons] { buttons.ClickHexagonModeBtn(); });
    engine::Node& square =
        BuildModeButton(modes, "SquareModeBtn", -250, palette::kSquareMode, "icon_square_mode", "正方形",
                        "Square", [&buttons] { buttons.ClickRectModeBtn(); });
    for (auto [button, field] : {std::pair{&hex, &menuScreen.HexBestScroe_GameStartText},
                                 std::pair{&square, &menuScreen.RectBestScroe_GameStartText}}) {
        engine::Node& best = Anchored(*button, "Best", {0, 0.5f}, {310, -32}, {340, 40});
        *field = &AddText(best, "", 26, palette::kWhite.WithAlpha(0.9f), false);
    }

    engine::Node& settings = Anchored(menu, "SettingsBtn", {1, 1}, {-62, -62}, {76, 76});
    AddImage(settings, "icon_settings", palette::kThemed);
    settings.tag = "UIImage";
    AddButton(settings, [&buttons] { buttons.settings.ClickSettingsBtn(); });

    // The on-screen ad log's hidden switch: a bare top-left corner of the menu, one tap flips the log.
    engine::Node& corner = Anchored(menu, "AdLogSwitch", {0, 1}, {30, -30}, {60, 60});
    AddImage(corner, "", engine::Color{0, 0, 0, 0});
    AddButton(corner, [] {
        if (OstraLib::ResetAD::instance)
            OstraLib::ResetAD::instance->AdLogSwitch();
    });
    menuScreen.root = &menu;
    return menu;
}
