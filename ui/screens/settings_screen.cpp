// The settings screen.
#include "ui/screens/settings_screen.h"

#include "board/global_value.h"
#include "board/hex_color.h"
#include "play/normal_game_controller.h"
#include "services/track_event.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/screen_motion.h"
#include "ui/sound_manager.h"
#include "ui/theme_manager.h"

namespace {

// Set the first time the player uses the sound switch; until then the game plays its sounds.
constexpr const char* kSoundChosen = "SoundChosen";

}  // namespace

// Sound starts on unless the player has used the switch and left it off: SoundChosen 0 gives on
// whatever "Sound" holds, SoundChosen 1 with "Sound" 0 gives off.
void SettingsScreen::Start(engine::Engine& eng) {
    engine::SettingsStore& store = eng.store();
    ApplySoundSwitch(store.GetInt(kSoundChosen) == 0 || store.GetInt("Sound") != 0);
    ShowThemeFace();
}

// The sun on gold by day, the moon on blue by night, and the theme's name.
void SettingsScreen::ShowThemeFace() {
    // Both the sprites and the words are ordered Day, Night, the reverse of ThemeManager's logo
    // arrays.
    size_t theme = GlobalValue::CurrentTheme == Theme::Day ? 0 : 1;
    if (daynightbtn_bg) {
        daynightbtn_bg->sprite = daynight_sprites[theme];
        if (engine::Node* face = daynightbtn_bg->node().parent())
            if (auto* image = face->Get<engine::Image>())
                image->color = ParseHexColor(theme == 0 ? "F2A93BFF" : "5B61A6FF", true);
    }
    for (size_t lang = 0; lang < daynight_words.size(); ++lang)
        if (daynight_words[lang])
            daynight_words[lang]->text = kDayNightWords[theme][lang];
}

void SettingsScreen::ClickSettingsBtn() {
    menu_.Hide();
    if (!root)
        return;
    root->SetActive(true);
    // The start is 700 units to one side, picked at random at each opening, and the panel then
    // slides to the middle in half a second.
    float from = Eng().random.Range(0, 2) == 0 ? 700.0f : -700.0f;
    // This screen's moving panel is the root's third child, not the first one that Panel() returns
    // for dialogs.
    if (engine::Node* panel = root->child(2))
        ScreenMotion::UIMoveAnimation(*panel, {from, 0}, {0, 0}, 0.5f);
}

void SettingsScreen::ClickBackBtnInSettingsUI() {
    SetShown(false);
    menu_.Show();
}

// The order matters. CurrentTheme changes first because the steps after it read it;
// ApplyThemeColors then derives the shared colours, and only after that can SetUpUiByChangeTheme
// paint with them. The live game, if there is one, changes its grid last. The choice is also
// stored, which is where ThemeManager::Awake finds it at the next start.
void SettingsScreen::ClickChangeThemeBtn() {
    Theme next = GlobalValue::CurrentTheme == Theme::Night ? Theme::Day : Theme::Night;
    bool day = next == Theme::Day;
    OstraLib::TrackEvent::Track("ChangeSkin", "NowSkin", day ? "Day" : "Night");
    Eng().store().SetInt("CurrentTheme", static_cast<int>(next));
    GlobalValue::CurrentTheme = next;
    ShowThemeFace();
    ThemeManager::ApplyThemeColors();
    if (ThemeManager::mInstance)
        ThemeManager::mInstance->SetUpUiByChangeTheme();
    if (NormalGameController* game = NormalGameController::instance())
        game->ChangeGridTheme();
}

// The button is named for the state it shows: it is the face seen while sound is on, so pressing
// it turns sound off. Marking the choice is what makes Start respect the stored "Sound" from then
// on.
void SettingsScreen::ClickSoundOnBtn() {
    Eng().store().SetInt(kSoundChosen, 1);
    ApplySoundSwitch(false);
}

void SettingsScreen::ClickSoundOffBtn() {
    Eng().store().SetInt(kSoundChosen, 1);
    ApplySoundSwitch(true);
}

// SetMute takes the opposite sense, hence the negation. With no manager alive, the global flag is
// set here directly.
void SettingsScreen::ApplySoundSwitch(bool soundOn) {
    if (SoundManager* sounds = SoundManager::instance())
        sounds->SetMute(!soundOn);
    else
        GlobalValue::SoundOpen = soundOn ? 1 : 0;
    // One index walks both arrays, which the header gives the same length, so each pair of faces
    // swaps together; unset entries are skipped.
    for (size_t i = 0; i < SoundOffObjs.size(); ++i) {
        if (SoundOffObjs[i])
            SoundOffObjs[i]->SetActive(!soundOn);
        if (SoundOnObjs[i])
            SoundOnObjs[i]->SetActive(soundOn);
    }
}
