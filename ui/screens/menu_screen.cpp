// The menu.
#include "ui/screens/menu_screen.h"

#include "board/global_value.h"
#include "engine/scene/node.h"
#include "ui/score_manager.h"
#include "ui/screens/screen_motion.h"

// Brings the menu in and puts it away. Show activates the root and replays the entrance; Hide must
// first finish whatever is still moving. Best scores are refreshed separately, from the store.
void MenuScreen::GameStartUIAnimation() {
    if (!root || root->childCount() < 3)
        return;
    engine::Node* logos = root->child(0);
    // Child 0 holds a logo per language; the chosen one is kept in curLogoObj.
    curLogoObj = logos->child(GlobalValue::isChinese ? ScreenMotion::CN : ScreenMotion::EN);
    if (curLogoObj)
        ScreenMotion::UIMoveAnimation(*curLogoObj, {0, 700}, {0, 356}, 0.4f);
    ScreenMotion::UIMoveAnimation(*root->child(1), {0, -320}, {0, 0}, 0.4f);
    ScreenMotion::UIAnimation(*root->child(2), 0.75f);
}

void MenuScreen::UpdateBestScoreForGameStart() {
    if (!root)
        return;
    engine::SettingsStore& store = Eng().store();
    if (HexBestScroe_GameStartText)
        HexBestScroe_GameStartText->text = ScoreManager::BestLabel(store.GetInt("HexBest"));
    if (RectBestScroe_GameStartText)
        RectBestScroe_GameStartText->text = ScoreManager::BestLabel(store.GetInt("RectBest"));
}

void MenuScreen::Show() {
    SetShown(true);
    GameStartUIAnimation();
}

void MenuScreen::Hide() {
    if (!root)
        return;
    engine::Engine& eng = Eng();
    // Tweens belong to single nodes, so the whole tree is walked. Completing them leaves each part
    // at its end position, not halfway, when the menu is next activated.
    engine::Visit(*root, [&eng](engine::Node& n) {
        eng.tweens.Kill(&n, true);
        return true;
    });
    root->SetActive(false);
}
