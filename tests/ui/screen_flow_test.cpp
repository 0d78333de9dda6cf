// The screens as one flow: menu, settings with the theme and sound switches, pause with continue, restart
// and home, the back key on every screen, the background-pause callbacks and the button sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/state_dump.h"
#include "board/block_creater.h"
#include "board/cell_templates.h"
#include "board/coin_balance.h"
#include "board/grid_creater.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "engine/audio/audio_output.h"
#include "engine/render/draw_list.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/coin_manager.h"
#include "ui/leaderboard_ui.h"
#include "ui/more_game_ui.h"
#include "ui/sound_manager.h"
#include "ui/theme_manager.h"

namespace {

// Stands in for the sound device: Play appends the clip's name, so a test can count how often a
// given clip was asked for. SetMuted keeps the last value it was given and does not filter what
// gets recorded.
struct CountingOutput : engine::AudioOutput {
    std::vector<std::string> played;
    bool muted = false;
    void Play(const engine::SoundClip& clip) override { played.push_back(clip.name); }
    void SetMuted(bool m) override { muted = m; }
};

class ScreenFlow : public GameFixture {
  protected:
    // Launches twice because the tutorial flag has to be in the store before the launch that reads
    // it: the first launch gives a store to write to, the second starts the game with the flag
    // set. Stored values carry over from one launch to the next, and tests use that to prepare a
    // theme or sound choice before calling Start.
    void Start(bool tutorialDone = true) {
        Launch();
        if (tutorialDone)
            eng().store().SetInt("IsTutorial", 1);
        Launch();
        buttons = ButtonManager::instance();
        Step(2);
    }
    // Presses a button by its scene name as a finger would; false when it is hidden or takes no press.
    bool Press(const std::string& name) {
        engine::Node* node = eng().scene().Find(name);
        if (!node || !node->activeInHierarchy() || !engine::AcceptsPresses(*node))
            return false;
        // Clicks the button object directly, with no screen position involved, so this cannot show
        // what a finger would hit where things overlap. Tests about that use Gesture or
        // InterfaceTargetAt. The named node must carry a Button.
        node->Get<engine::Button>()->Click();
        Step(1);
        return true;
    }
    // Sends the key-down and runs one frame, so the press has been handled by the time the caller
    // checks. Animations it starts still need further steps.
    void Key(engine::Key key) {
        eng().input.KeyDown(key);
        Step(1);
    }
    // A name that is not in the scene reads the same as a hidden node, so a misspelt name would
    // satisfy an EXPECT_FALSE.
    bool Shown(const char* name) {
        engine::Node* node = eng().scene().Find(name);
        return node && node->activeInHierarchy();
    }
    bool HexSaved() { return eng().data().Exists(LoadManager::HexGameDataPath[0]); }
    // Plays one move: the piece dropped at the top of the middle line.
    void PlayOneMove() {
        DropWaitingPiece();
        // Waits for the game to take input again after the drop. The bound of 600 frames keeps a
        // board that stays busy from hanging the test; the caller's next check then fails instead.
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            Step(1);
        Step(30);
    }
    // Looks the camera up on each call, so it stays right after a relaunch has built a new scene.
    // The z of the world point is dropped.
    engine::Vec2 ScreenAt(engine::Vec3 world) {
        engine::Node* camera = eng().scene().Find("Main Camera");
        return camera->Get<engine::Camera>()->WorldToScreen(world.xy(), eng().screenSize());
    }
    // A finger put down at one world point, moved to another, lifted there.
    void Gesture(engine::Vec3 from, engine::Vec3 to) {
        eng().input.PointerDown(0, ScreenAt(from));
        Step(1);
        // Ten moves with a frame after each, so the game sees a path and not a jump: from (0, -6)
        // to (0, 2), the fifth move is at (0, -2). With equal end points the same sequence is a
        // tap.
        for (int i = 1; i <= 10; ++i) {
            eng().input.PointerMove(0, ScreenAt(from + (to - from) * (static_cast<float>(i) / 10)));
            Step(1);
        }
        eng().input.PointerUp(0, ScreenAt(to));
        Step(40);
    }
    // Returns a copy, so a list taken before a turn can be compared with one taken after it.
    std::vector<CustomPosition> PieceCells() {
        return *NormalBlockCreater::instance()->CurrentHexBlock->CustomPositions;
    }

    // Set by Start alone. A test that calls Launch again by itself must ask
    // ButtonManager::instance() anew, as the sound test does.
    ButtonManager* buttons = nullptr;
};

// The menu's own dialogs draw their dim over the whole menu, the settings gear included, and take its taps.
TEST_F(ScreenFlow, TheMenuDialogsDimTheSettingsGearAndTakeItsTaps) {
    // The leaderboard opens through the phone's activity, which a test has not; both open as its answer does.
    std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"LeaderboardUI", [] { LeaderboardUI::instance->Show(GameMode::Hexagon); }},
        {"moreGameUI", [] { MoreGameUI::instance->Show(); }}};
    for (const auto& [dialog, open] : dialogs) {
        SCOPED_TRACE(dialog);
        Start();
        Step(60);
        open();
        Step(40);
        ASSERT_TRUE(Shown(dialog));
        // Builds the list of things to draw straight from the scene, so the order can be checked
        // without putting anything on a screen.
        engine::DrawList list;
        list.Build(eng().scene(), eng().screenSize());
        const auto& items = list.items();
        auto gear = std::find_if(items.begin(), items.end(), [](const engine::DrawItem& item) {
            return item.kind == engine::DrawKind::Sprite && item.name == "icon_settings";
        });
        // The dim has no name to search for, so it is recognised by its look: a rectangle at least
        // as large as the screen with an alpha between 0.5 and 0.6.
        auto dim = std::find_if(items.begin(), items.end(), [this](const engine::DrawItem& item) {
            return item.kind == engine::DrawKind::Rect && item.color.a > 0.5f && item.color.a < 0.6f &&
                   item.size.x >= eng().screenSize().x && item.size.y >= eng().screenSize().y;
        });
        ASSERT_NE(gear, items.end());
        ASSERT_NE(dim, items.end());
        EXPECT_LT(gear - items.begin(), dim - items.begin()) << "the gear is drawn under the dim";
        // Being drawn underneath is not enough; this asks which node a touch at the gear's centre
        // would reach, and it must not be the settings button.
        engine::Node* target = engine::InterfaceTargetAt(eng().scene(), gear->centre, eng().screenSize());
        EXPECT_NE(target, eng().scene().Find("SettingsBtn"));
    }
}

TEST_F(ScreenFlow, SettingsOpensFromTheMenuAndBackReturnsToIt) {
    Start();
    ASSERT_TRUE(Press("SettingsBtn"));
    EXPECT_TRUE(Shown("SettingUI"));
    EXPECT_FALSE(Shown("GameStartUI"));
    ASSERT_TRUE(Press("BackBtnInSettings"));
    EXPECT_FALSE(Shown("SettingUI"));
    EXPECT_TRUE(Shown("GameStartUI"));
}

TEST_F(ScreenFlow, TheSettingsPanelEntersFromEitherSideWithEqualChance) {
    Start();
    int fromRight = 0;
    constexpr int kTimes = 400;
    // The sliding panel is found by its place among the root's children, so reordering the
    // settings screen in the scene breaks this lookup.
    engine::RectTransform* panel = buttons->settings.root->child(2)->Get<engine::RectTransform>();
    for (int i = 0; i < kTimes; ++i) {
        buttons->settings.ClickSettingsBtn();
        // No frame runs between the click and this read, so the panel is still at its starting
        // point. The sign of x tells the side: 700 is right, -700 is left.
        ASSERT_EQ(std::abs(panel->anchoredPosition().x), 700) << "it starts a whole screen away";
        fromRight += panel->anchoredPosition().x > 0;
        buttons->settings.ClickBackBtnInSettingsUI();
    }
    // With 400 fair draws the mean is 200 and the standard deviation is 10, so the limits of 160
    // and 240 lie four deviations out. A fair choice very rarely fails, while a clear bias does.
    EXPECT_GT(fromRight, kTimes * 4 / 10);
    EXPECT_LT(fromRight, kTimes * 6 / 10);
    Step(40);
    buttons->settings.ClickSettingsBtn();
    Step(40);
    EXPECT_EQ(panel->anchoredPosition().x, 0) << "and comes to rest in the middle";
}

// The theme switch shows the theme in use from the start, whichever is stored, by its face and its word, and
// follows each switch, as does the settings card.
TEST_F(ScreenFlow, TheThemeSwitchShowsTheThemeInUse) {
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored ? "night stored" : "day stored");
        // This launch is there to give a store to write the theme into; Start then launches again
        // and reads it.
        Launch();
        eng().store().SetInt("CurrentTheme", stored);
        Start();
        // These are references to the live components, not copies, so the checks after each switch
        // below read the new values without looking the nodes up again.
        const engine::Image& face = *buttons->settings.daynightbtn_bg;
        const engine::UiText& word = *buttons->settings.daynight_words[1];
        const engine::Image& card =
            *eng().scene().Find("SettingUI")->FindDescendant("Panel")->Get<engine::Image>();
        // Light means the three channels sum to more than 1.5, an average above one half: a grey
        // of 0.6 gives 1.8 and is light, one of 0.3 gives 0.9 and is dark.
        auto light = [](engine::Color c) { return c.r + c.g + c.b > 1.5f; };
        EXPECT_EQ(face.sprite, stored ? "icon_night" : "icon_day");
        EXPECT_EQ(word.text, stored ? "Night" : "Day");
        EXPECT_EQ(light(card.color), !stored) << "the settings card is light by day, dark by night";
        const engine::Image& logo = *ThemeManager::mInstance->LogoImg_en;
        EXPECT_EQ(logo.sprite, stored ? "logo_en_night" : "logo_en_day");
        buttons->settings.ClickChangeThemeBtn();
        EXPECT_EQ(face.sprite, stored ? "icon_day" : "icon_night");
        EXPECT_EQ(word.text, stored ? "Day" : "Night");
        EXPECT_EQ(light(card.color), stored);
        EXPECT_EQ(logo.sprite, stored ? "logo_en_day" : "logo_en_night") << "the logo follows at once";
        buttons->settings.ClickChangeThemeBtn();
        EXPECT_EQ(face.sprite, stored ? "icon_night" : "icon_day");
        EXPECT_EQ(word.text, stored ? "Night" : "Day");
    }
}

TEST_F(ScreenFlow, SwitchingTheThemeTwiceRestoresEveryColourAndTheStoredTheme) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    // Puts a played piece on the board first, so the comparison covers taken cells as well as
    // empty ones.
    PlayOneMove();
    // Takes a snapshot of the colours as text: the camera background, the texts and images under
    // the canvas, the board cells with their numbers, and the numbers on the waiting piece. The
    // order of the walk is fixed, so two snapshots can be compared entry by entry. fmt prints a
    // float in its shortest exact form, so even a tiny difference shows.
    auto colours = [&] {
        std::vector<std::string> out;
        auto add = [&](engine::Color c) { out.push_back(fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a)); };
        add(eng().scene().Find("Main Camera")->Get<engine::Camera>()->background);
        engine::Visit(*eng().scene().Find("Canvas"), [&](engine::Node& n) {
            if (auto* text = n.Get<engine::UiText>())
                add(text->color);
            if (auto* image = n.Get<engine::Image>())
                add(image->color);
            return true;
        });
        for (const auto& cell : NormalGridCreater::instance()->HexagonGridList) {
            add(cell._Grid->Get<engine::SpriteRenderer>()->color);
            add(cell.NumberText->color);
        }
        for (const auto& cell : NormalBlockCreater::instance()->CurrentHexBlock->BlockObj->children())
            add(cell->child(0)->Get<engine::TextMesh>()->color);
        return out;
    };
    std::vector<std::string> day = colours();
    buttons->settings.ClickChangeThemeBtn();
    std::vector<std::string> night = colours();
    EXPECT_NE(day, night);
    EXPECT_EQ(eng().store().GetInt("CurrentTheme"), 1);
    EXPECT_EQ(GridCreater::CurrGridColor, GridCreater::HexToColor("54566DFF"))
        << "the board takes it at once";
    // Must stop the test here when there are no events, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().eventId, "ChangeSkin");
    buttons->settings.ClickChangeThemeBtn();
    EXPECT_EQ(colours(), day);
    EXPECT_EQ(eng().store().GetInt("CurrentTheme"), 0);
}

TEST_F(ScreenFlow, TheStoredSoundChoiceHoldsAtTheNextStart) {
    Start();
    EXPECT_FALSE(SoundManager::instance()->mute()) << "a new player hears the game";
    EXPECT_TRUE(Shown("SoundOnBtn") || !Shown("SettingUI"));
    buttons->settings.ClickSettingsBtn();
    ASSERT_TRUE(Press("SoundOnBtn"));
    EXPECT_TRUE(SoundManager::instance()->mute());
    // The stored value is the reverse of mute: 0 means muted, 1 means the sound is on.
    EXPECT_EQ(eng().store().GetInt("Sound"), 0);
    EXPECT_TRUE(Shown("SoundOffBtn"));
    Launch();
    Step(2);
    EXPECT_TRUE(SoundManager::instance()->mute()) << "off stays off";
    ButtonManager::instance()->settings.ClickSettingsBtn();
    EXPECT_TRUE(Shown("SoundOffBtn"));
    EXPECT_FALSE(Shown("SoundOnBtn"));
    ASSERT_TRUE(Press("SoundOffBtn"));
    Launch();
    Step(2);
    EXPECT_FALSE(SoundManager::instance()->mute()) << "and on stays on";
    EXPECT_EQ(eng().store().GetInt("Sound"), 1);
}

// Each button is pressed in a scene of its own, so what one button does cannot hide another's sound.
TEST_F(ScreenFlow, EveryButtonOfTheSceneClicksHiddenOnesIncluded) {
    Start();
    CountingOutput out;
    // Run again for each new scene, because the button pointers belong to the scene they were
    // found in. What links the rounds is the index, which relies on the scene being walked in the
    // same order after each launch.
    auto buttonsOfScene = [&] {
        std::vector<engine::Button*> found;
        engine::Visit(*eng().scene().Find("Canvas"), [&](engine::Node& n) {
            if (auto* button = n.Get<engine::Button>())
                found.push_back(button);
            return true;
        });
        return found;
    };
    size_t count = buttonsOfScene().size();
    // Guards the loop below: if the walk found no buttons, the loop would check nothing and still
    // pass.
    EXPECT_GT(count, 20u);
    for (size_t i = 0; i < count; ++i) {
        eng().store().SetInt("SoundChosen", 0);  // a switch pressed before must not silence the next
        Launch();
        Step(1);
        // Attached after the launch and its first frame, then cleared, so sounds from starting up
        // are not counted.
        eng().audio = &out;
        out.played.clear();
        engine::Button* button = buttonsOfScene()[i];
        // Copied before the click, so the check and its message do not depend on what the click
        // does to the button or its scene.
        std::string name = button->node().name();
        button->Click();
        // Turning the sound off silences its own click.
        EXPECT_EQ(std::count(out.played.begin(), out.played.end(), "ButtonSource"),
                  name == "SoundOnBtn" ? 0 : 1)
            << name;
        // The output is a local of this test, so the engine must let go of it before the next
        // launch and before the test ends.
        eng().audio = nullptr;
    }
}

TEST_F(ScreenFlow, ATapOnAToolButtonNeverAlsoTurnsThePiece) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    // Takes the whole balance away: with 100 coins it adds -100. Refresh then cannot be paid for,
    // and the coin store opening is the visible proof that the button was pressed.
    CoinBalance::Add(eng().store(), -CoinBalance::Get());
    std::vector<CustomPosition> cells = PieceCells();
    // The refresh button sits right under the piece, inside the area where a touch picks it.
    engine::Vec3 refresh = buttons->RefreshBtn->position();
    Gesture(refresh, refresh);
    EXPECT_TRUE(CoinManager::Instance->CoinStoreUI->activeSelf()) << "the button was pressed: no coins";
    EXPECT_EQ(PieceCells(), cells) << "and the piece did not turn";
}

TEST_F(ScreenFlow, TheOpenCoinStoreBlocksTheBoard) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    CoinManager::Instance->ShowCoinStore();
    Step(30);
    std::vector<CustomPosition> cells = PieceCells();
    // The same drag is repeated once the store has closed and then does place a piece, which shows
    // that the store stopped it here and not a badly aimed gesture.
    Gesture({0, -6, 0}, {0, 2, 0});
    EXPECT_EQ(TakenHexCells(), 0) << "no piece placed behind the store";
    Gesture({0, -6, 0}, {0, -6, 0});
    EXPECT_EQ(PieceCells(), cells) << "nor turned";
    buttons->ClickBackBtnInPurchaseUI();
    Step(40);
    Gesture({0, -6, 0}, {0, 2, 0});
    EXPECT_GT(TakenHexCells(), 0) << "the store gone, the board plays";
}

// The player's own path: the finger that pressed the menu's mode button lifts in the game's first frames.
TEST_F(ScreenFlow, TheTutorialHintHidesWhileTheFingerIsDownAfterTheMenuTap) {
    Start(false);
    engine::Vec3 button = eng().scene().Find("HexagonModeBtn")->position();
    // Goes through real pointer input instead of StartMode, because the case depends on a finger
    // that is still being followed while the screen changes.
    eng().input.PointerDown(0, ScreenAt(button));
    Step(1);
    eng().input.PointerUp(0, ScreenAt(button));
    Step(60);
    ASSERT_TRUE(Shown("GameUI"));
    engine::Node* hand = eng().scene().Find("Hand");
    ASSERT_TRUE(hand);
    eng().input.PointerDown(0, ScreenAt({0, -6, 0}));
    for (int frame = 0; frame < 180; ++frame) {
        Step(1);
        // An x below -10 is where the hand is parked out of sight. It is checked on each of the
        // 180 frames, since a hint that came back and hid again would be missed by one check at
        // the end.
        ASSERT_LT(hand->position().x, -10) << "the hand came back while the finger was down, frame " << frame;
    }
    EXPECT_EQ(buttons->TutorialText->Get<engine::UiText>()->text, "");
}

// The tutorial's hand is drawn under the interface, so a dialog covers it, and it stands still (out of
// sight) while the pause dialog is up; it comes back when the game goes on.
TEST_F(ScreenFlow, TheTutorialHandGoesUnderDialogsAndStopsWhilePaused) {
    Start(false);
    StartMode(GameMode::Hexagon);
    Step(60);
    engine::Node* hand = eng().scene().Find("Hand");
    ASSERT_TRUE(hand);
    const auto& layers = kSortingLayers;
    // Gives a layer's place in the drawing order, where a lower index is drawn earlier and so lies
    // underneath. A name not in the list gives the list's length, which is higher than that of a
    // real layer.
    auto layer = [&](const std::string& name) {
        return std::find(layers.begin(), layers.end(), name) - layers.begin();
    };
    EXPECT_LT(layer(hand->Get<engine::SpriteRenderer>()->sorting.layer), layer("UI"));
    engine::Vec3 moving = hand->position();
    Step(10);
    // Shows that the hand moves during play; without this, the check that it stands still under
    // the pause would also pass for a hand that had never moved.
    ASSERT_NE(hand->position(), moving) << "the hint plays";
    buttons->pause.ClickPauseBtnInGameOnUI();
    Step(2);
    engine::Vec3 paused = hand->position();
    EXPECT_LT(paused.x, -10) << "out of sight under the pause";
    for (int frame = 0; frame < 120; ++frame) {
        Step(1);
        ASSERT_EQ(hand->position(), paused) << "frame " << frame;
    }
    buttons->pause.ClickContinueBtnInPauseUI();
    Step(60);
    EXPECT_GT(hand->position().x, -10) << "back once the game goes on";
}

TEST_F(ScreenFlow, RAndTabTurnThePieceButNotWhilePaused) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    std::vector<CustomPosition> cells = PieceCells();
    Key(engine::Key::R);
    Step(20);
    std::vector<CustomPosition> turned = PieceCells();
    EXPECT_NE(turned, cells);
    Key(engine::Key::Escape);  // paused
    // The game is paused at this point, so the piece must keep its cells. The same key after the
    // second Escape does turn it, which shows that the pause was what held it.
    Key(engine::Key::Tab);
    Step(20);
    EXPECT_EQ(PieceCells(), turned);
    Key(engine::Key::Escape);  // on again
    Key(engine::Key::Tab);
    Step(20);
    EXPECT_NE(PieceCells(), turned);
}

// A piece hovering over a line by the keys and turned by R shows the preview of its new shape at once
// (after the 0.15 s turn), the one a fresh aim over that line shows, and Space drops it there.
TEST_F(ScreenFlow, ATurnOfAHoveringPieceRedrawsItsLandingPreview) {
    // The ids of the current board's cells that `pick` answers true for.
    auto cellsWhere = [](auto pick) {
        std::set<int> cells;
        // The two modes keep their cells in different lists, so collect is generic and the mode is
        // asked at the time of the call. The result is a set of ids, which makes comparisons
        // independent of cell order.
        NormalGridCreater& grids = *NormalGridCreater::instance();
        auto collect = [&](const auto& list) {
            for (const auto& cell : list)
                if (pick(cell))
                    cells.insert(cell.GridID);
        };
        if (GlobalValue::Hexagon())
            collect(grids.HexagonGridList);
        else
            collect(grids.GridList);
        return cells;
    };
    auto previewed = [&] { return cellsWhere([](const auto& cell) { return cell.TempGridStatus == 1; }); };
    auto taken = [&] { return cellsWhere([](const auto& cell) { return cell.GridStatus == 1; }); };
    for (GameMode mode : {GameMode::Hexagon, GameMode::Rectangle}) {
        SCOPED_TRACE(mode == GameMode::Hexagon ? "hexagon" : "square");
        Start();
        StartMode(mode);
        Step(30);
        Key(engine::Key::Right);
        std::set<int> before = previewed();
        // An empty preview would make the later comparisons mean little, so the test stops here if
        // the piece is not over a line.
        ASSERT_FALSE(before.empty());
        Key(engine::Key::R);
        Step(30);
        std::set<int> after = previewed();
        EXPECT_NE(after, before) << "the preview of the turned piece";
        // Moves off the line and back, so the preview is worked out again from a new aim at the
        // same line.
        Key(engine::Key::Left);
        Key(engine::Key::Right);
        EXPECT_EQ(previewed(), after) << "as a fresh aim over that line shows it";
        Key(engine::Key::Space);
        Step(120);
        // Compares with every taken cell on the board, so it needs a board that was empty before
        // the drop and a piece whose cells all stay after landing.
        EXPECT_EQ(taken(), after) << "and the drop lands there";
    }
}

TEST_F(ScreenFlow, PauseStopsTheBoardAndContinueFreesIt) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    EXPECT_FALSE(buttons->OnUnPlaying());
    EXPECT_FALSE(buttons->OnPopUpPanel());
    ASSERT_TRUE(Press("PauseBtn"));
    EXPECT_TRUE(Shown("PauseUI"));
    EXPECT_FALSE(GameInputFree());
    EXPECT_TRUE(buttons->OnPopUpPanel());
    // Lets the pause dialog finish coming in before one of its buttons is pressed.
    Step(40);
    ASSERT_TRUE(Press("ContinueBtn"));
    EXPECT_FALSE(Shown("PauseUI"));
    EXPECT_TRUE(GameInputFree());
}

TEST_F(ScreenFlow, RestartFromPauseStartsAnEmptyBoard) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    PlayOneMove();
    ASSERT_GT(TakenHexCells(), 0);
    ASSERT_TRUE(Press("PauseBtn"));
    Step(40);
    ASSERT_TRUE(Press("RestartBtn"));
    Step(30);
    EXPECT_EQ(TakenHexCells(), 0);
    EXPECT_FALSE(Shown("PauseUI"));
    EXPECT_TRUE(GameInputFree());
    // A restart must also clear the undo history: one entry is left for the new board, and none
    // from the move played before.
    EXPECT_EQ(NormalGameController::instance()->WithdrawHistory().size(), 1u);
}

TEST_F(ScreenFlow, HomeFromPauseKeepsTheSavedGameForTheNextVisit) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    PlayOneMove();
    // Remembers how many cells are taken, to be compared after the saved game is loaded again. The
    // count is compared, not the positions.
    int taken = TakenHexCells();
    ASSERT_TRUE(Press("PauseBtn"));
    Step(40);
    ASSERT_TRUE(Press("HomeBtn"));
    Step(2);
    EXPECT_TRUE(Shown("GameStartUI"));
    EXPECT_FALSE(Shown("GameUI"));
    EXPECT_TRUE(HexSaved());
    StartMode(GameMode::Hexagon);
    Step(30);
    EXPECT_EQ(TakenHexCells(), taken);
}

TEST_F(ScreenFlow, HomeDuringTheTutorialDropsItsGame) {
    Start(false);
    StartMode(GameMode::Hexagon);
    Step(30);
    PlayOneMove();
    ASSERT_TRUE(NormalGameController::instance()->IsTutorial);
    // The save must exist before going home; otherwise its absence at the end would prove nothing.
    ASSERT_TRUE(HexSaved());
    buttons->pause.ClickPauseBtnInGameOnUI();
    Step(40);
    ASSERT_TRUE(Press("HomeBtn"));
    Step(2);
    EXPECT_FALSE(HexSaved());
}

// Back over the leaderboard or the more-games list closes only that: the screen under it stays, and the
// menu's quit tip does not come.
TEST_F(ScreenFlow, BackClosesTheLeaderboardOrTheMoreGamesListFirst) {
    struct Case {
        const char* name;
        bool fromGameOver;
        std::function<void()> open;
        const char* dialog;
    };
    std::vector<Case> cases = {
        {"leaderboard on the menu", false, [] { LeaderboardUI::instance->Show(GameMode::Hexagon); },
         "LeaderboardUI"},
        {"more games on the menu", false, [] { MoreGameUI::instance->Show(); }, "moreGameUI"},
        {"leaderboard on the game-over screen", true,
         [] { LeaderboardUI::instance->Show(GameMode::Hexagon); }, "LeaderboardUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.fromGameOver) {
            StartMode(GameMode::Hexagon);
            Step(30);
            // Ends the game directly, so the board need not be played until it is full.
            buttons->gameOver.GameOverForSure();
            Step(90);
            ASSERT_TRUE(Shown("GameOverUI"));
        }
        c.open();
        Step(40);
        ASSERT_TRUE(Shown(c.dialog));
        Key(engine::Key::Escape);
        Step(40);
        EXPECT_FALSE(Shown(c.dialog));
        EXPECT_TRUE(Shown(c.fromGameOver ? "GameOverUI" : "GameStartUI")) << "the screen under it stays";
        EXPECT_FALSE(ButtonManager::QuitRequested);
        EXPECT_FALSE(Shown("PopTip")) << "no quit tip";
    }
}

TEST_F(ScreenFlow, BackGoesOneStepBackOnEveryScreen) {
    Start();
    ASSERT_TRUE(Press("SettingsBtn"));
    Key(engine::Key::Escape);
    EXPECT_TRUE(Shown("GameStartUI"));
    EXPECT_FALSE(Shown("SettingUI"));

    StartMode(GameMode::Hexagon);
    Step(30);
    // Back and Escape are used in turn through this test and must act alike.
    Key(engine::Key::Back);
    EXPECT_TRUE(Shown("PauseUI")) << "the game pauses";
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("PauseUI")) << "the pause continues";
    EXPECT_TRUE(GameInputFree());

    ASSERT_TRUE(Press("GameOnUIGoldCoin"));
    EXPECT_TRUE(Shown("addedCoinUi"));
    Key(engine::Key::Escape);
    // The coin dialogs shrink away over several frames, so they get time before the check. The
    // pause above is gone in the same frame as the key and needs no wait.
    Step(40);
    EXPECT_FALSE(Shown("addedCoinUi")) << "a dialog closes";
    EXPECT_TRUE(GameInputFree());

    CoinManager::Instance->ShowCoinStore();
    Key(engine::Key::Escape);
    Step(40);
    EXPECT_FALSE(Shown("CoinStoreUI"));
    EXPECT_TRUE(Shown("GameUI"));
}

// A dialog that Back shrinks away takes no press while it shrinks and holds the game's input until it has
// gone, half a second later; then its buttons answer again when it next opens.
TEST_F(ScreenFlow, AShrinkingDialogTakesNoPressAndGivesTheInputBackOnceGone) {
    struct Case {
        const char* name;
        bool overTheGame;
        std::function<void()> open;
        const char* dialog;
    };
    std::vector<Case> cases = {
        {"add coin", true, [this] { ASSERT_TRUE(Press("GameOnUIGoldCoin")); }, "addedCoinUi"},
        {"leaderboard", false, [] { LeaderboardUI::instance->Show(GameMode::Hexagon); }, "LeaderboardUI"},
        {"more games", false, [] { MoreGameUI::instance->Show(); }, "moreGameUI"},
    };
    // True when at least one button in the dialog is visible and takes presses. An expected false
    // therefore means that none of them answers.
    auto anyButtonAnswers = [this](const char* dialog) {
        bool answers = false;
        engine::Visit(*eng().scene().Find(dialog), [&answers](engine::Node& n) {
            answers =
                answers || (n.Get<engine::Button>() && n.activeInHierarchy() && engine::AcceptsPresses(n));
            return true;
        });
        return answers;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.overTheGame) {
            StartMode(GameMode::Hexagon);
            Step(30);
        }
        c.open();
        Step(40);
        // If the ASSERT inside an open function fails, it leaves just that function and the test
        // carries on, so this check is what stops a case whose dialog did not open.
        ASSERT_TRUE(anyButtonAnswers(c.dialog));
        Key(engine::Key::Escape);
        // Key has already run one frame, so this is frame 27 of a shrink lasting half a second, or
        // 30 frames at 60 a second. The four steps further down reach frame 31, just past its end.
        Step(26);
        EXPECT_TRUE(Shown(c.dialog)) << "still shrinking";
        EXPECT_FALSE(anyButtonAnswers(c.dialog));
        // The input is held only where there is a game under the dialog; over the menu it is free
        // throughout.
        EXPECT_EQ(buttons->InputHeld(), c.overTheGame);
        Step(4);
        EXPECT_FALSE(Shown(c.dialog));
        EXPECT_FALSE(buttons->InputHeld());
        // Opening again checks that the block on presses put on for the shrinking was lifted, and
        // did not stay with the dialog.
        c.open();
        Step(40);
        EXPECT_TRUE(anyButtonAnswers(c.dialog)) << "open again, it answers";
    }
}

TEST_F(ScreenFlow, TheMenuQuitsOnlyOnASecondBackWithinTwoSeconds) {
    Start();
    // The flag is static and outlives a single test, so it is cleared here and again at the end,
    // where it would otherwise be left set.
    ButtonManager::QuitRequested = false;
    Key(engine::Key::Escape);
    EXPECT_FALSE(ButtonManager::QuitRequested);
    // Three seconds pass, more than the two allowed, so the next press counts as a first one. The
    // press after that comes one second later and quits.
    Step(3 * 60);
    Key(engine::Key::Escape);
    EXPECT_FALSE(ButtonManager::QuitRequested) << "too late: this is a first press again";
    Step(60);
    Key(engine::Key::Back);
    EXPECT_TRUE(ButtonManager::QuitRequested);
    ButtonManager::QuitRequested = false;
}

TEST_F(ScreenFlow, BackgroundCallbacksTellPlayFromPopUps) {
    Start();
    EXPECT_TRUE(buttons->OnUnPlaying()) << "the menu is not play";
    EXPECT_FALSE(buttons->OnPopUpPanel());
    buttons->pause.ShowPause();
    EXPECT_FALSE(Shown("PauseUI")) << "nothing to pause on the menu";
    StartMode(GameMode::Rectangle);
    Step(30);
    EXPECT_FALSE(buttons->OnUnPlaying());
    buttons->pause.ShowPause();
    EXPECT_TRUE(Shown("PauseUI"));
    // Read with no frame in between: if the pause-in animation were used, the panel would still be
    // away from its resting place and the group not yet fully opaque.
    EXPECT_EQ(buttons->pause.root->child(0)->Get<engine::RectTransform>()->anchoredPosition().y, 0)
        << "shown at once, without the pause-in animation";
    EXPECT_EQ(buttons->pause.root->Get<engine::CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(buttons->OnPopUpPanel());
    EXPECT_FALSE(GameInputFree());
}

TEST_F(ScreenFlow, TheAddCoinDialogPaysEveryRewardedVideoAndPausesTheGame) {
    Start();
    StartMode(GameMode::Hexagon);
    Step(30);
    ASSERT_TRUE(Press("GameOnUIGoldCoin"));
    EXPECT_FALSE(GameInputFree());
    int coins = GlobalValue::TotalCoinCount;
    for (int i = 1; i <= 2; ++i) {
        // Calls what runs when a rewarded video has been watched, so no video is needed. Starting
        // from 100 coins, the two rounds give 125 and 150, in memory and in the store alike, and
        // the stored reward count goes 1, 2.
        buttons->addCoin.VideoCallBackForCoins_AddCoin();
        EXPECT_EQ(GlobalValue::TotalCoinCount, coins + 25 * i);
        EXPECT_EQ(eng().store().GetInt("TotalCoinCount"), coins + 25 * i);
        EXPECT_EQ(eng().store().GetInt("AddCoinsIng"), i);
        EXPECT_TRUE(Shown("CloseBtnAfterAddedCoin"));
        EXPECT_FALSE(Shown("OkBtnInAddCoin"));
    }
    ASSERT_TRUE(Press("CloseBtnAfterAddedCoin"));
    Step(40);
    EXPECT_FALSE(Shown("addedCoinUi"));
    EXPECT_TRUE(GameInputFree()) << "the input comes back once the dialog has gone";
}

TEST_F(ScreenFlow, TheRatePromptComesEveryFifthFinishedGameUntilAnswered) {
    Start();
    std::vector<int> shownAt;
    for (int game = 1; game <= 15; ++game) {
        // Each call stands for one finished game.
        buttons->comment.JudgeToShowCommentUI();
        if (Shown("CommentUI")) {
            shownAt.push_back(game);
            // The prompt is cancelled at games 5 and 10, which leaves the count running. At game
            // 15 it is left open so that the rate button can be pressed below.
            if (game < 15) {
                ASSERT_TRUE(Press("CancelBtnAtComment"));
            }
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(eng().store().GetInt("RateCount"), 15);
    ASSERT_TRUE(Press("RateBtnAtComment"));
    // -1 marks the prompt as answered. The ten further games would have brought it up twice by the
    // rule of five, and the count must stay at -1 instead of going up.
    EXPECT_EQ(eng().store().GetInt("RateCount"), -1);
    for (int game = 0; game < 10; ++game)
        buttons->comment.JudgeToShowCommentUI();
    EXPECT_FALSE(Shown("CommentUI")) << "answered: never again";
    EXPECT_EQ(eng().store().GetInt("RateCount"), -1);
}

}  // namespace
