// The leaderboard screen: a light panel over the dimmed screen with a tab per board, ten numbered rows of
// score and date, and Back; and the menu's leaderboard and share buttons.
#include <string>

#include "ads/leaderboard.h"
#include "ads/social_share.h"
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/leaderboard_ui.h"
#include "ui/more_game_ui.h"

using namespace ui_builder;

namespace {

// Row centres are measured down from the panel's top. A step of 52 with rows 46 high leaves a gap
// of 6.
constexpr float kRowTop = -402;
constexpr float kRowStep = 52;

// Creates a button for each board and records its face and label in the LeaderboardUI, so the
// highlight can be changed later without searching the tree.
void BuildTabs(engine::Node& content, LeaderboardUI& board) {
    engine::Node& pill = Anchored(content, "BoardTabs", {0.5f, 1}, {0, -274}, {470, 76});
    AddImage(pill, "", palette::kPanelInset, 38);
    struct TabLook {
        GameMode mode;
        float x;
        engine::Color face;
        const char* name;
        const char* chinese;
        const char* english;
    };
    // The tab centres are 232 apart and each tab is 226 wide, which leaves 6 between them.
    for (const TabLook& t :
         {TabLook{GameMode::Hexagon, -116, palette::kHexagonMode, "HexagonTab", "六边形", "Hexagon"},
          TabLook{GameMode::Rectangle, 116, palette::kSquareMode, "SquareTab", "正方形", "Square"}}) {
        engine::Node& tab = Anchored(pill, t.name, {0.5f, 0.5f}, {t.x, 0}, {226, 62});
        // The slot is chosen by the mode's numeric value, not by the order of this list, so the
        // tabs may be reordered on screen freely. A new mode needs a slot in board.tabs.
        LeaderboardUI::Tab& slot = board.tabs[static_cast<size_t>(t.mode)];
        slot.face = &AddImage(tab, "", t.face, 31);
        // The mode is copied into the handler because the list behind t is gone by the time of a
        // tap. The board is held by reference and must outlive the button.
        AddButton(tab, [&board, mode = t.mode] { board.ShowBoard(mode); });
        engine::Node& label = Stretched(tab, "Label");
        AddBilingualText(label, "Text", {0.5f, 0.5f}, {0, 0}, {210, 50}, t.chinese, t.english, 30,
                         palette::kInk, true, "Untagged");
        slot.label = &label;
    }
}

// Prepares empty, hidden rows and stores pointers to their parts in board.rows, to be filled in
// later. The headings stand at x -222, -40 and 170, and the cells of each row repeat these values;
// change them together to keep the columns aligned.
void BuildRows(engine::Node& content, LeaderboardUI& board) {
    AddBilingualText(content, "RankHead", {0.5f, 1}, {-222, -346}, {80, 34}, "名次", "#", 24,
                     palette::kInkSoft, false, "Untagged");
    AddBilingualText(content, "ScoreHead", {0.5f, 1}, {-40, -346}, {200, 34}, "分数", "Score", 24,
                     palette::kInkSoft, false, "Untagged");
    AddBilingualText(content, "DateHead", {0.5f, 1}, {170, -346}, {200, 34}, "日期", "Date", 24,
                     palette::kInkSoft, false, "Untagged");
    for (size_t i = 0; i < board.rows.size(); ++i) {
        // The first row lies at -402 and the tenth, with i = 9, at -402 - 52 * 9 = -870. More
        // entries in board.rows would reach further down towards the Back button.
        float y = kRowTop - kRowStep * static_cast<float>(i);
        // Node names count from 1 while the slots count from 0, so Row1 belongs to board.rows[0].
        engine::Node& row = Anchored(content, "Row" + std::to_string(i + 1), {0.5f, 1}, {0, y}, {540, 46});
        LeaderboardUI::Row& slot = board.rows[i];
        slot.node = &row;
        // Every other row on a soft band; the three best carry the gold.
        engine::Color band = i % 2 == 0 ? palette::kPanelInset : palette::kPanel;
        slot.plate = &AddImage(row, "", band, 23);
        engine::Color rankColor = i < 3 ? palette::kGold : palette::kInkSoft;
        slot.rank =
            &AddText(Anchored(row, "Rank", {0.5f, 0.5f}, {-222, 0}, {80, 44}), "", 30, rankColor, true);
        slot.score =
            &AddText(Anchored(row, "Score", {0.5f, 0.5f}, {-40, 0}, {200, 44}), "", 32, palette::kInk, true);
        slot.date = &AddText(Anchored(row, "Date", {0.5f, 0.5f}, {170, 0}, {200, 44}), "", 26,
                             palette::kInkSoft, false);
        // Rows start hidden, so a board with fewer scores than rows shows no blank plates; whoever
        // fills a row must also activate it.
        row.SetActive(false);
    }
    // The note lies over the rows, close to the fourth one at -558. Unlike them it is not switched
    // off here, so it has to be hidden when there are scores to show.
    engine::Node& empty = Anchored(content, "EmptyNote", {0.5f, 1}, {0, -560}, {540, 110});
    AddBilingualText(empty, "Text", {0.5f, 0.5f}, {0, 20}, {540, 50}, "这个棋盘还没有完成的游戏",
                     "No finished games on this board yet", 30, palette::kInkSoft, true, "Untagged");
    AddBilingualText(empty, "Hint", {0.5f, 0.5f}, {0, -26}, {540, 40}, "游戏结束后分数会记在这里",
                     "Scores are kept here when a game ends", 24, palette::kInkSoft, false, "Untagged");
    board.emptyNote = &empty;
}

// A round button with an icon and a caption under it.
void BuildRoundButton(engine::Node& parent, const char* name, float x, float y, engine::Color face,
                      const char* icon, const char* chinese, const char* english,
                      std::function<void()> onClick) {
    engine::Node& button = Anchored(parent, name, {0.5f, 0.5f}, {x, y}, {112, 112});
    AddImage(button, "round_button", face);
    AddButton(button, std::move(onClick));
    AddImage(Anchored(button, "Icon", {0.5f, 0.5f}, {0, 2}, {60, 60}), icon, palette::kWhite);
    // The caption is a child of the parent, not of the button, and lies 86 below the button's
    // centre. Moving or hiding the button node alone would leave its caption behind.
    AddBilingualText(parent, std::string(name) + "Caption", {0.5f, 0.5f}, {x, y - 86}, {200, 40}, chinese,
                     english, 26, palette::kThemed, false);
}

}  // namespace

// Builds the tree under the canvas and fills in the board's pointers on the way. The scene calls
// this before it attaches the managers, so the fields are set by the time the board wakes.
engine::Node& BuildLeaderboardScreen(engine::Node& canvas, LeaderboardUI& board) {
    engine::Node& screen = AddDialog(canvas, "LeaderboardUI", {620, 1040});
    // The dialog's first child is the panel; everything on this screen is placed relative to it,
    // not to the whole canvas.
    engine::Node& content = *screen.children()[0];
    AddImage(Anchored(content, "Cup", {0.5f, 1}, {0, -86}, {112, 112}), "icon_leaderboard", palette::kGold);
    AddBilingualText(content, "Title", {0.5f, 1}, {0, -186}, {540, 64}, "排行榜", "Leaderboard", 50,
                     palette::kInk, true, "Untagged");
    BuildTabs(content, board);
    BuildRows(content, board);

    engine::Node& back = Anchored(content, "BackBtn", {0.5f, 0}, {0, 72}, {240, 84});
    AddImage(back, "", palette::kPanelInset, 42);
    // Closing goes through the board rather than switching the node off directly, so the board
    // takes part in every close from this button.
    AddButton(back, [&board] { board.Hide(); });
    AddBilingualText(back, "Back", {0.5f, 0.5f}, {0, 0}, {220, 60}, "返回", "Back", 36, palette::kInk, true,
                     "Untagged");

    // These are plain addresses of nodes owned by the canvas tree, so the board must not use them
    // once that tree is gone.
    board.screen = &screen;
    board.content = &content;
    board.tabInk = palette::kInk;
    return screen;
}

// The leaderboard button asks the activity for the leaderboards: a phone shows the online ones, the
// desktop opens the local leaderboard screen.
void BuildMenuLeaderboardAndShare(engine::Node& menu) {
    // The three buttons share one height and stand 180 apart around the menu's centre; their
    // captions end up at y -440 - 86 = -526.
    BuildRoundButton(menu, "LeaderboardBtn", -180, -440, palette::kGold, "icon_leaderboard", "排行榜",
                     "Leaderboard", [] { OstraLib::Leaderboard::ShowLeaderboard(); });
    // The instance is looked up at each tap instead of being captured, so the handler holds no
    // pointer to an old scene's object. With no instance, the tap does nothing.
    BuildRoundButton(menu, "MoreGamesBtn", 0, -440, palette::kGift, "icon_more_games", "更多游戏",
                     "More games", [] {
                         if (MoreGameUI::instance)
                             MoreGameUI::instance->Show();
                     });
    BuildRoundButton(menu, "ShareBtn", 180, -440, palette::kWithdraw, "icon_share", "分享", "Share",
                     [] { OstraLib::SocialShare::Share(); });
}
