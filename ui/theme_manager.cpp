/*
 * Turns the current theme into a set of shared colours and paints the interface with them. At
 * start the stored theme is read into GlobalValue::CurrentTheme, the colours are derived from it,
 * and the tree under `parent` is walked, each node being coloured by its tag or name. A later
 * theme switch repeats the last two steps in the same order, because the painting reads the
 * colours that ApplyThemeColors has just set. Those colours are process-wide statics, while the
 * painting needs the live manager and its scene references.
 */
#include "ui/theme_manager.h"

#include "board/global_value.h"
#include "board/grid_creater.h"
#include "board/hex_color.h"
#include "board/level_common.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "engine/scene/ui.h"
#include "play/game_controller.h"

void ThemeManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
    GlobalValue::CurrentTheme = engine()->store().GetInt("CurrentTheme") == 1 ? Theme::Night : Theme::Day;
    ApplyThemeColors();
    SetUpUiByChangeTheme();
}

void ThemeManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void ThemeManager::ApplyThemeColors() {
    bool day = GlobalValue::CurrentTheme == Theme::Day;
    // The two text colours cross over: interface text takes the other theme's colour, while
    // CurrTextColor takes the theme's own and also fills the camera background below. That keeps
    // text and background apart in both themes.
    GlobalValue::CurrThemeUIColor = day ? GlobalValue::NightTextColor : GlobalValue::DayTextColor;
    GameController::CurrTextColor = day ? GlobalValue::DayTextColor : GlobalValue::NightTextColor;
    GridCreater::CurrGridColor = GridCreater::HexToColor(LevelCommon::BG_GRID_COLORS[day ? 1 : 0]);
}

// Every tag other than the two panel ones gets the backdrop colour, so an unknown tag still yields
// a valid colour.
engine::Color ThemeManager::SurfaceColor(const std::string& tag) {
    bool day = GlobalValue::CurrentTheme == Theme::Day;
    const char* hex = tag == "UIPanel"        ? (day ? "FFFDF8FF" : "2E3150FF")
                      : tag == "UIPanelInset" ? (day ? "F3EEE3FF" : "3B3F63FF")
                                              : (day ? "EFE8DAFF" : "1A1B2BFF");
    return ParseHexColor(hex, true);
}

void ThemeManager::SetUpUiByChangeTheme() {
    if (parent)
        engine::Visit(*parent, [](engine::Node& n) {
            if (n.tag == "UIText")
                if (auto* text = n.Get<engine::UiText>())
                    text->color = GlobalValue::CurrThemeUIColor;
            if (n.tag == "UIImage")
                if (auto* image = n.Get<engine::Image>())
                    image->color = GlobalValue::CurrThemeUIColor;
            if (n.tag == "UIPanel" || n.tag == "UIPanelInset" || n.tag == "UIBackdrop")
                if (auto* image = n.Get<engine::Image>())
                    image->color = SurfaceColor(n.tag);
            if (n.name() == "AdBreak")
                if (auto* image = n.Get<engine::Image>()) {
                    engine::Color c = GameController::CurrTextColor;
                    // Uses the background's colour at 0.15 less alpha, so an opaque 1 becomes 0.85
                    // and what lies beneath shows through a little.
                    image->color = c.WithAlpha(c.a - 0.15f);
                }
            return true;
        });
    if (Bg)
        Bg->background = GameController::CurrTextColor;
    // The logo arrays are ordered Night, Day, so Day is index 1 here.
    size_t logo = GlobalValue::CurrentTheme == Theme::Day ? 1 : 0;
    if (LogoImg_ch)
        LogoImg_ch->sprite = Logo_Ch[logo];
    if (LogoImg_en)
        LogoImg_en->sprite = Logo_En[logo];
}
