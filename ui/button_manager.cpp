// The screen controller's set-up, the menu, the settings panel and starting a game.
#include "ui/button_manager.h"

#include "ads/ads_manager.h"
#include "board/global_value.h"
#include "board/grid_creater.h"
#include "board/hex_color.h"
#include "board/load_manager.h"
#include "board/save_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "play/normal_game_controller.h"
#include "services/common_ui.h"
#include "services/track_event.h"
#include "ui/coin_manager.h"
#include "ui/score_manager.h"
#include "ui/sound_manager.h"
#include "ui/theme_manager.h"

namespace {

// Set the first time the player uses the sound switch; until then the game plays its sounds.
constexpr const char* kSoundChosen = "SoundChosen";

}  // namespace

void ButtonManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
    backRows_ = BackRows();
    GameStartUIAnimation();
    UpdateBestScoreForGameStart();
    GlobalValue::SoundOpen = engine()->store().GetInt("Sound");
}

// Once the scene is built: the stored sound choice holds, and every button made with the scene clicks.
void ButtonManager::Start() {
    engine::SettingsStore& store = engine()->store();
    ApplySoundSwitch(store.GetInt(kSoundChosen) == 0 || store.GetInt("Sound") != 0);
    ShowThemeFace();
    AddButtonSounds();
}

// The theme switch shows the theme in use: the sun on gold by day, the moon on blue by night, and its name.
void ButtonManager::ShowThemeFace() {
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

void ButtonManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void ButtonManager::AddButtonSounds() {
    engine::Node* canvas = engine()->scene().Find("Canvas");
    if (!canvas)
        return;
    engine::Visit(*canvas, [](engine::Node& n) {
        if (auto* button = n.Get<engine::Button>())
            button->AddListener([] { SoundManager::Play(SoundManager::ButtonSource); });
        return true;
    });
}

void ButtonManager::UpdateBestScoreForGameStart() {
    engine::SettingsStore& store = engine()->store();
    if (HexBestScroe_GameStartText)
        HexBestScroe_GameStartText->text = ScoreManager::BestLabel(store.GetInt("HexBest"));
    if (RectBestScroe_GameStartText)
        RectBestScroe_GameStartText->text = ScoreManager::BestLabel(store.GetInt("RectBest"));
}

// The logo for the language drops in, the tiles rise, the mode buttons slide in from both sides.
void ButtonManager::GameStartUIAnimation() {
    if (!GameStartUI || GameStartUI->childCount() < 3)
        return;
    engine::Node* logos = GameStartUI->child(0);
    curLogoObj = logos->child(GlobalValue::isChinese ? CN : EN);
    if (curLogoObj)
        UIMoveAnimation(*curLogoObj, {0, 700}, {0, 356}, 0.4f);
    UIMoveAnimation(*GameStartUI->child(1), {0, -320}, {0, 0}, 0.4f);
    UIAnimation(*GameStartUI->child(2), 0.75f);
}

// A menu left before its entrance ends is put in place at once: it comes back settled.
void ButtonManager::HideMenu() {
    if (!GameStartUI)
        return;
    engine::Visit(*GameStartUI, [this](engine::Node& n) {
        engine()->tweens.Kill(&n, true);
        return true;
    });
    GameStartUI->SetActive(false);
}

// Only the square board asks for the banner here; the hexagon board waits for the banner schedule.
void ButtonManager::ClickRectModeBtn() {
    OstraLib::AdsManager::instance().ShowADBanner(OstraLib::BOTTOM_Y_0);
    GlobalValue::Gamemode = GameMode::Rectangle;
    HideMenu();
    if (GameUI)
        GameUI->SetActive(true);
    InstantiateGameoObj(true, NormalGame);
    if (ReplayButtonImg)
        ReplayButtonImg->sprite = ReplayButtonSprites[0];
}

void ButtonManager::ClickHexagonModeBtn() {
    GlobalValue::Gamemode = GameMode::Hexagon;
    HideMenu();
    if (GameUI)
        GameUI->SetActive(true);
    InstantiateGameoObj(true, NormalGame);
    if (ReplayButtonImg)
        ReplayButtonImg->sprite = ReplayButtonSprites[1];
}

void ButtonManager::InstantiateGameoObj(bool /*flag*/, const engine::Prefab& prefab) {
    if (GameUI)
        GameUI->SetActive(true);
    if (!prefab || !gameParent)
        return;
    engine::Node& game = engine::Instantiate(prefab, *gameParent);
    game.SetLocalPosition({0, 0, 0});
    game.SetLocalRotation(0);
    CurrentGame = &game;
}

void ButtonManager::SetToolButtonsInteractable(bool interactable) {
    if (!GameToolButtons)
        return;
    if (auto* group = GameToolButtons->Get<engine::CanvasGroup>())
        group->interactable = interactable;
}

// The panel comes in from the right or from the left, one chance in two.
void ButtonManager::ClickSettingsBtn() {
    HideMenu();
    if (!SettingUI)
        return;
    SettingUI->SetActive(true);
    float from = engine()->random.Range(0, 2) == 0 ? 700.0f : -700.0f;
    if (engine::Node* panel = SettingUI->child(2))
        UIMoveAnimation(*panel, {from, 0}, {0, 0}, 0.5f);
}

void ButtonManager::ClickBackBtnInSettingsUI() {
    if (SettingUI)
        SettingUI->SetActive(false);
    if (GameStartUI)
        GameStartUI->SetActive(true);
    GameStartUIAnimation();
}

// Day and night swap at once on every screen, the live board and the waiting piece included.
void ButtonManager::ClickChangeThemeBtn() {
    Theme next = GlobalValue::CurrentTheme == Theme::Night ? Theme::Day : Theme::Night;
    bool day = next == Theme::Day;
    OstraLib::TrackEvent::Track("ChangeSkin", "NowSkin", day ? "Day" : "Night");
    engine()->store().SetInt("CurrentTheme", static_cast<int>(next));
    GlobalValue::CurrentTheme = next;
    ShowThemeFace();
    ThemeManager::ApplyThemeColors();
    if (ThemeManager::mInstance)
        ThemeManager::mInstance->SetUpUiByChangeTheme();
    if (NormalGameController* game = NormalGameController::instance())
        game->ChangeGridTheme();
}

void ButtonManager::ClickSoundOnBtn() {
    engine()->store().SetInt(kSoundChosen, 1);
    ApplySoundSwitch(false);
}

void ButtonManager::ClickSoundOffBtn() {
    engine()->store().SetInt(kSoundChosen, 1);
    ApplySoundSwitch(true);
}

void ButtonManager::ApplySoundSwitch(bool soundOn) {
    if (SoundManager* sounds = SoundManager::instance())
        sounds->SetMute(!soundOn);
    else
        GlobalValue::SoundOpen = soundOn ? 1 : 0;
    for (size_t i = 0; i < SoundOffObjs.size(); ++i) {
        if (SoundOffObjs[i])
            SoundOffObjs[i]->SetActive(!soundOn);
        if (SoundOnObjs[i])
            SoundOnObjs[i]->SetActive(soundOn);
    }
}

bool ButtonManager::Shown(const engine::Node* screen) const {
    return screen && screen->activeSelf();
}

void ButtonManager::DeleteCurrentSave() {
    const std::string& file =
        GlobalValue::Hexagon() ? LoadManager::HexGameDataPath[0] : LoadManager::RectGameDataPath[0];
    LoadManager::Instance()->DeleteSaved(file);
}

void ButtonManager::DestroyCurrentGame() {
    // Its node goes at the frame's end; until then its playback may still end a move.
    if (NormalGameController* game = NormalGameController::instance())
        game->Leave();
    if (CurrentGame)
        CurrentGame->Destroy();
    CurrentGame = nullptr;
}

// The mode's saved game goes first, so the new game reads no file and starts empty.
void ButtonManager::StartNewGame() {
    DeleteCurrentSave();
    LoadManager& loader = *LoadManager::Instance();
    if (GlobalValue::Hexagon())
        loader.HexGameDataList = InitHexDataList(63);
    else
        loader.RectGameDataList = InitRectDataList(63);
    DestroyCurrentGame();
    InstantiateGameoObj(true, NormalGame);
}
