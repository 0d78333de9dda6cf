// The settings screen over the menu: back, the theme switch and the sound switch.
#pragma once

#include <array>
#include <string>

#include "engine/scene/ui.h"
#include "ui/screens/screen.h"

class MenuScreen;

class SettingsScreen : public Screen {
  public:
    explicit SettingsScreen(MenuScreen& menu) : menu_(menu) {}

    // The sound switch's faces: shown while sound is on, and while it is off.
    std::array<engine::Node*, 2> SoundOnObjs{};
    std::array<engine::Node*, 2> SoundOffObjs{};
    // The theme switch's face: Day, Night.
    engine::Image* daynightbtn_bg = nullptr;
    std::array<std::string, 2> daynight_sprites = {"icon_day", "icon_night"};
    // The theme switch's word in Chinese and in English, and the words it shows: index 0 Day, 1 Night.
    std::array<engine::UiText*, 2> daynight_words{};
    static constexpr std::array<std::array<const char*, 2>, 2> kDayNightWords = {
        {{"白天", "Day"}, {"夜晚", "Night"}}};

    // Once the scene is built: the stored sound choice holds and the theme switch shows the theme.
    void Start(engine::Engine& eng);
    // The menu's settings button: the panel comes in from the right or from the left.
    void ClickSettingsBtn();
    void ClickBackBtnInSettingsUI();
    // Day and night swap at once on every screen, the live board and the waiting piece included.
    void ClickChangeThemeBtn();
    void ClickSoundOnBtn();
    void ClickSoundOffBtn();

  private:
    void ApplySoundSwitch(bool soundOn);
    void ShowThemeFace();

    MenuScreen& menu_;
};
