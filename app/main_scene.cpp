#include "app/main_scene.h"

#include "ads/ad_request_timer.h"
#include "ads/application_monitor.h"
#include "ads/competitor_setup.h"
#include "ads/configuration.h"
#include "ads/gp_share.h"
#include "ads/inter_timing.h"
#include "ads/leaderboard.h"
#include "ads/rate.h"
#include "ads/social_share.h"
#include "ads/video_ad.h"
#include "ads/vorn_ad_request.h"
#include "ads/vorn_config_request.h"
#include "app/ad_screens.h"
#include "app/game_templates.h"
#include "app/screens.h"
#include "board/block_creater.h"
#include "board/cell_templates.h"
#include "board/fly_templates.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"
#include "play/normal_game_controller.h"
#include "services/app_pause_handler.h"
#include "services/common_ui.h"
#include "services/statistics.h"
#include "ui/ads_time_counter.h"
#include "ui/button_manager.h"
#include "ui/center_pos.h"
#include "ui/coin_manager.h"
#include "ui/game_screen_link.h"
#include "ui/language_manager.h"
#include "ui/leaderboard_ui.h"
#include "ui/more_game_ui.h"
#include "ui/ostra_dont_destroy.h"
#include "ui/pop_tip_ui.h"
#include "ui/rotate_manager.h"
#include "ui/score_manager.h"
#include "ui/share.h"
#include "ui/sound_manager.h"
#include "ui/theme_manager.h"

namespace {

// The ring of dashes behind the piece slot, under everything else of the game.
std::unique_ptr<engine::Node> MakeSpinner() {
    auto spinner = std::make_unique<engine::Node>("Spinner");
    auto& sprite = spinner->Add<engine::SpriteRenderer>();
    sprite.sprite = "spinner";
    sprite.size = {4.6f, 4.6f};
    sprite.sorting = {"Default", 0};
    return spinner;
}

// A live game: the play controller, the board, then the piece creator, so their Awake and Start run in
// that order (the creator reads what the board's Awake and Start decided).
std::unique_ptr<engine::Node> MakeNormalGame() {
    // The screen's managers answer the controller; the link itself holds nothing.
    static GameScreenLink screen;
    auto game = std::make_unique<engine::Node>("NormalGame");
    auto& controller = game->CreateChild("GameController").Add<NormalGameController>();
    controller.SetScreen(&screen);
    controller.HexFlyTemplate = MakeHexFlyCopy;
    controller.RectFlyTemplate = MakeRectFlyCopy;
    auto& grids = game->CreateChild("Grids").Add<NormalGridCreater>();
    grids.HexGridTemplate = MakeHexCell;
    grids.RectGridTemplate = MakeRectCell;
    auto& blocks = game->CreateChild("BlockCreater").Add<NormalBlockCreater>();
    blocks.HexagonBlockObj = MakeHexPieceCell;
    blocks.RectangleBlockObj = MakeRectPieceCell;
    engine::Node& slot = game->CreateChild("BlockCenter");
    slot.SetLocalPosition(BlockCreater::BlockCentralPoints);
    blocks.BlockCenter = &slot;
    game->CreateChild("RotateManager").Add<RotateManager>().spinnerTemplate = MakeSpinner;
    return game;
}

// The ad machinery the whole process shares. The first scene's keeper stays across scene loads; the copy
// every later "Main" brings removes itself.
std::unique_ptr<engine::Node> MakeAdKeeper() {
    auto keeper = std::make_unique<engine::Node>("OstraDontDestroy");
    keeper->Add<OstraLib::OstraDontDestroy>();
    keeper->CreateChild("ApplicationMonitor").Add<OstraLib::ApplicationMonitor>();
    keeper->CreateChild("AdRequestTimer").Add<OstraLib::AdRequestTimer>();
    keeper->CreateChild("InterTiming").Add<OstraLib::InterTiming>();
    keeper->CreateChild("CompetitorSetup").Add<OstraLib::CompetitorSetup>();
    keeper->CreateChild("VornConfigRequest").Add<OstraLib::VornConfigRequest>();
    keeper->CreateChild("VornAdRequest").Add<OstraLib::VornAdRequest>();
    return keeper;
}

// The pause monitor asks the screen controller; looked up when asked, so the hooks outlive scene loads.
void InstallBackgroundPause() {
    OstraLib::AppPauseHandler& pause = OstraLib::AppPauseHandler::instance();
    pause.SetOnUnPlaying([] {
        const ButtonManager* buttons = ButtonManager::instance();
        return !buttons || buttons->OnUnPlaying();
    });
    pause.SetOnPopUpPanel([] {
        const ButtonManager* buttons = ButtonManager::instance();
        return buttons && buttons->OnPopUpPanel();
    });
    pause.SetShowPause([] {
        if (ButtonManager* buttons = ButtonManager::instance())
            buttons->pause.ShowPause();
    });
}

}  // namespace

void BuildMainScene(engine::Engine& eng) {
    CommonUI::sceneBuilders["Main"] = BuildMainScene;
    engine::Scene& scene = eng.LoadScene("Main");
    InstallBackgroundPause();
    scene.sortingLayers = kSortingLayers;

    auto camera = std::make_unique<engine::Node>("Main Camera");
    auto& cam = camera->Add<engine::Camera>();
    cam.orthographicSize = 10;

    auto canvas = std::make_unique<engine::Node>("Canvas");
    canvas->Add<engine::Canvas>().SetReferenceResolution({720, 1280});
    canvas->Add<engine::RectTransform>();

    // Managers wake when attached, in this order; every field they read is set before.
    auto managers = std::make_unique<engine::Node>("Managers");
    managers->CreateChild("LoadManager").Add<LoadManager>();
    auto& theme = managers->CreateChild("ThemeManager").Add<ThemeManager>();
    auto& language = managers->CreateChild("LanguageManager").Add<LanguageManager>();
    auto& coins = managers->CreateChild("CoinManager").Add<CoinManager>();
    auto& buttons = managers->CreateChild("ButtonManager").Add<ButtonManager>();
    auto& score = managers->CreateChild("ScoreManager").Add<ScoreManager>();
    auto& tips = managers->CreateChild("PopTipUI").Add<PopTipUI>();
    auto& video = managers->CreateChild("VideoAD").Add<OstraLib::VideoAD>();
    managers->CreateChild("Statistics").Add<OstraLib::Statistics>();
    managers->CreateChild("AttributionSetup").Add<OstraLib::AttributionSetup>().appId =
        std::string(OstraLib::Configuration::BUNDLE_ID);
    auto& leaderboardScreen = managers->CreateChild("LeaderboardUI").Add<LeaderboardUI>();
    auto& moreGames = managers->CreateChild("MoreGameUI").Add<MoreGameUI>();
    managers->CreateChild("Leaderboard").Add<OstraLib::Leaderboard>();
    managers->CreateChild("GPShare").Add<OstraLib::GPShare>();
    managers->CreateChild("SocialShare").Add<OstraLib::SocialShare>();
    // The menu key shares the same line as the menu's share button.
    auto& menuKeyShare = managers->CreateChild("Share").Add<Share>();
    menuKeyShare.title = "My Share";
    menuKeyShare.content = OstraLib::SocialShare::ShareText();
    managers->CreateChild("Rate").Add<OstraLib::Rate>();
    managers->CreateChild("AdsTimeCounter").Add<AdsTimeCounter>();

    BuildMenuLeaderboardAndShare(BuildMenuScreen(*canvas, buttons, buttons.menu));
    BuildSettingsScreen(*canvas, buttons.settings);
    BuildGameScreen(*canvas, buttons, coins, score);
    BuildPauseScreen(*canvas, buttons.pause);
    BuildRebornScreen(*canvas, buttons.continueOffer);
    BuildGameOverScreen(*canvas, buttons.gameOver, coins);
    BuildAddCoinScreen(*canvas, buttons.addCoin);
    BuildGiftScreen(*canvas, buttons.gift);
    BuildCoinStore(*canvas, coins);
    BuildLeaderboardScreen(*canvas, leaderboardScreen);
    BuildMoreGameScreen(*canvas, moreGames);
    BuildCommentScreen(*canvas, buttons.comment);
    BuildTransition(*canvas, buttons.transition);
    BuildPopTip(*canvas, tips);
    video.Loading = &BuildVideoLoading(*canvas);  // over every screen
    // One loading overlay: whoever hides it after a failed video hides the one the video showed.
    tips.Loading = video.Loading;
    OstraLib::VornAdRequest::showTip = [](std::string_view outcome) {
        if (PopTipUI::instance)
            PopTipUI::instance->PopTip(std::string(outcome));
    };
    buttons.HammerTool = MakeHammerTool;
    // The rate prompt's rate button: the store page, in the browser where there is one.
    buttons.comment.RateStar = [] {
        if (OstraLib::Rate::instance)
            OstraLib::Rate::instance->RateStar();
    };
    buttons.gameOver.UIPopText = MakePopText;
    CoinManager::CoinsTemplate = MakeFlyingCoin;
    coins.addedCountTextTemplate = MakeAddedCountText;
    theme.Bg = &cam;
    theme.parent = canvas.get();
    // The focus overlays of the game screen, bound to the camera; the interface one frames the tools.
    if (engine::Node* overlay = canvas->FindDescendant("CenterPos"))
        overlay->Add<CenterPos>().posCamera = &cam;
    if (engine::Node* overlay = canvas->FindDescendant("UICenterPos")) {
        auto& focus = overlay->Add<UICenterPos>();
        focus.posCamera = &cam;
        focus.FocusCenterObj = canvas->FindDescendant("GameToolButtons");
    }
    for (auto [logo, image] :
         {std::pair{"Logo_ch", &theme.LogoImg_ch}, std::pair{"Logo_en", &theme.LogoImg_en}})
        if (engine::Node* node = canvas->FindDescendant(logo))
            *image = node->FindDescendant("Title")->Get<engine::Image>();
    language.root = canvas.get();
    buttons.NormalGame = MakeNormalGame;
    buttons.gameParent = &scene.root();

    scene.root().AddChild(std::move(camera));
    scene.root().AddChild(std::move(canvas));
    scene.root().AddChild(BuildOstraUI());
    scene.root().AddChild(BuildAdSandboxCanvas());
    scene.root().AddChild(std::move(managers));
    // The sounds outlive scene loads: only the first "Main" makes them.
    if (!SoundManager::instance())
        scene.root().CreateChild("SoundManager").Add<SoundManager>();
    scene.root().AddChild(MakeAdKeeper());
}
