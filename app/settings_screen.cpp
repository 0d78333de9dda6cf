// The settings screen: the back button and the panel with the theme and the sound switches and the
// game's version.
#include <string>

#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "engine/core/version.h"
#include "ui/screens/settings_screen.h"

using namespace ui_builder;

namespace {

engine::Node& BuildRow(engine::Node& panel, const char* name, float y, const char* chinese,
                       const char* english) {
    engine::Node& row = Anchored(panel, name, {0.5f, 1}, {0, y}, {520, 120});
    AddImage(row, "", palette::kPanelInset, 28);
    row.tag = "UIPanelInset";
    AddBilingualText(row, "Label", {0, 0.5f}, {140, 0}, {240, 60}, chinese, english, 38, palette::kThemed,
                     true, "UIText");
    return row;
}

// A pill on the right of a row: an icon and a word, on the switch's colour.
engine::Node& BuildSwitch(engine::Node& row, const char* name, engine::Color face, const char* icon,
                          const char* chinese, const char* english, std::function<void()> onClick,
                          engine::Image** iconOut = nullptr) {
    engine::Node& button = Anchored(row, name, {1, 0.5f}, {-120, 0}, {200, 84});
    AddImage(button, "", face, 42);
    AddButton(button, std::move(onClick));
    engine::Node& art = Anchored(button, "Icon", {0, 0.5f}, {46, 0}, {52, 52});
    engine::Image& image = AddImage(art, icon, palette::kWhite);
    image.raycastTarget = false;
    if (iconOut)
        *iconOut = &image;
    AddBilingualText(button, "State", {0, 0.5f}, {130, 0}, {110, 50}, chinese, english, 32, palette::kWhite,
                     true, "Untagged");
    return button;
}

}  // namespace

// Children: 0 the background, 1 the back button, 2 the panel (the part that slides in).
engine::Node& BuildSettingsScreen(engine::Node& canvas, SettingsScreen& settings) {
    engine::Node& screen = Stretched(canvas, "SettingUI");
    // Takes the taps that miss the panel, so nothing of the menu underneath is pressed.
    AddImage(Stretched(screen, "Background"), "", palette::kWhite.WithAlpha(0));

    engine::Node& back = Anchored(screen, "BackBtnInSettings", {0, 1}, {62, -62}, {76, 76});
    AddImage(back, "icon_back", palette::kThemed);
    back.tag = "UIImage";
    AddButton(back, [&settings] { settings.ClickBackBtnInSettingsUI(); });

    // A card on the themed background, light by day and dark by night; its margins are even: 50 above the
    // title's box, 20 between the rows and 40 below the last.
    engine::Node& panel = Anchored(screen, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 460});
    AddImage(panel, "", palette::kPanel, 40);
    panel.tag = "UIPanel";
    AddBilingualText(panel, "Title", {0.5f, 1}, {0, -85}, {520, 70}, "设置", "Settings", 54, palette::kThemed,
                     true, "UIText");

    // The theme switch names the theme in use (its words are set with its face).
    engine::Node& theme = BuildRow(panel, "ThemeRow", -220, "主题", "Theme");
    engine::Node& change = BuildSwitch(
        theme, "ChangeThemeBtn", palette::kNight, "icon_day", "白天", "Day",
        [&settings] { settings.ClickChangeThemeBtn(); }, &settings.daynightbtn_bg);
    settings.daynight_words = {change.FindDescendant("State_ch")->Get<engine::UiText>(),
                               change.FindDescendant("State_en")->Get<engine::UiText>()};

    engine::Node& sound = BuildRow(panel, "SoundRow", -360, "声音", "Sound");
    engine::Node& on = BuildSwitch(sound, "SoundOnBtn", palette::kVideo, "icon_sound_on", "开", "On",
                                   [&settings] { settings.ClickSoundOnBtn(); });
    engine::Node& off = BuildSwitch(sound, "SoundOffBtn", palette::kDisabled, "icon_sound_off", "关", "Off",
                                    [&settings] { settings.ClickSoundOffBtn(); });
    // Each face: its button and the word on it.
    settings.SoundOnObjs = {&on, on.FindDescendant("Icon")};
    settings.SoundOffObjs = {&off, off.FindDescendant("Icon")};

    // The version a bug report names, as --version says it, under the card in a grey that reads on both
    // themes' backgrounds.
    std::string version(engine::kVersion);
    AddBilingualText(panel, "Version", {0.5f, 0}, {0, -50}, {520, 40}, "版本 " + version,
                     "Version " + version, 26, palette::kInkSoft, false, "Untagged");

    settings.root = &screen;
    screen.SetActive(false);
    return screen;
}
