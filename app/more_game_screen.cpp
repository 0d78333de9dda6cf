// The more-games screen: a light panel over the dimmed screen with six numbered rows a page, paging, the
// maker's site and store page, and Back.
#include <string>

#include "ads/more_game.h"
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/more_game_ui.h"

using namespace ui_builder;

namespace {

// Centre of the first row, measured down from the panel's top edge.
constexpr float kRowTop = -236;
// Rows are 92 high, so a step of 100 leaves 8 between them.
constexpr float kRowStep = 100;

// Builds one blank row and stores pointers to its parts in the matching cell, so that a page can
// be shown by refilling the same rows instead of building new ones. The index must be below
// screen.cells.size().
void BuildRow(engine::Node& content, MoreGameUI& screen, size_t i) {
    float y = kRowTop - kRowStep * static_cast<float>(i);
    // Node names count from 1 while cells count from 0, so cell 0 is MoreGameCellInstance_1.
    engine::Node& row =
        Anchored(content, "MoreGameCellInstance_" + std::to_string(i + 1), {0.5f, 1}, {0, y}, {580, 92});
    MoreGameCell& cell = screen.cells[i];
    cell.node = &row;
    AddImage(row, "", palette::kPanelInset, 24);
    cell.numberText =
        &AddText(Anchored(row, "Number", {0, 0.5f}, {36, 0}, {56, 50}), "", 30, palette::kInkSoft, true);
    engine::Node& icon = Anchored(row, "Icon", {0, 0.5f}, {116, 0}, {80, 80});
    cell.iconImage = &AddImage(icon, "", palette::kWhite);
    // The picture takes no taps of its own; entering a game goes through the Enter button.
    cell.iconImage->raycastTarget = false;
    engine::UiText& title =
        AddText(Anchored(row, "Title", {0, 0.5f}, {296, 18}, {260, 42}), "", 30, palette::kInk, true);
    title.align = engine::TextAlign::Left;
    cell.titleText = &title;
    engine::UiText& sub = AddText(Anchored(row, "SubTitle", {0, 0.5f}, {296, -20}, {260, 34}), "", 22,
                                  palette::kInkSoft, false);
    sub.align = engine::TextAlign::Left;
    cell.subTitleText = &sub;
    // Anchored to the row's right edge. Its left side lands at 580 - 78 - 62 = 440, and the title
    // boxes end at 296 + 130 = 426, so longer titles have only 14 to spare.
    engine::Node& enter = Anchored(row, "EnterBtn", {1, 0.5f}, {-78, 0}, {124, 60});
    AddImage(enter, "", palette::kVideo, 30);
    // The index is captured by value because the loop that supplies it has ended by the time of a
    // tap. It is the row's place on the page, not a game's place in the whole list.
    AddButton(enter, [&screen, i] { screen.EnterButtonOnClick(i); });
    AddBilingualText(enter, "Text", {0.5f, 0.5f}, {0, 0}, {120, 50}, "进入", "Enter", 28, palette::kWhite,
                     true, "Untagged");
    cell.enterButton = &enter;
    // A row has no text or icon yet, so it stays hidden until it is filled.
    row.SetActive(false);
}

// A rounding of half the height gives fully round ends at any size, for example 38 for a height of
// 76.
engine::Node& BuildPill(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size, engine::Color face, engine::Color ink, const char* chinese,
                        const char* english, std::function<void()> onClick) {
    engine::Node& pill = Anchored(parent, name, anchor, pos, size);
    AddImage(pill, "", face, size.y / 2);
    AddButton(pill, std::move(onClick));
    AddBilingualText(pill, "Text", {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y - 20}, chinese, english, 28,
                     ink, true, "Untagged");
    return pill;
}

}  // namespace

engine::Node& BuildMoreGameScreen(engine::Node& canvas, MoreGameUI& screen) {
    engine::Node& root = AddDialog(canvas, "moreGameUI", {640, 1080});
    // The dialog's first child is the panel; the root around it covers the screen. Everything
    // below goes on the panel.
    engine::Node& content = *root.children()[0];
    AddBilingualText(content, "Title", {0.5f, 1}, {0, -80}, {560, 64}, "更多游戏", "More Games", 50,
                     palette::kInk, true, "Untagged");
    AddBilingualText(content, "Hint", {0.5f, 1}, {0, -136}, {560, 40}, "来自我们工作室的其他游戏",
                     "Other games from our studio", 26, palette::kInkSoft, false, "Untagged");
    for (size_t i = 0; i < screen.cells.size(); ++i)
        BuildRow(content, screen, i);

    // The note lies over the area of the rows, so it and the rows should not be shown together.
    engine::Node& empty = Anchored(content, "EmptyNote", {0.5f, 1}, {0, -480}, {560, 100});
    AddBilingualText(empty, "Text", {0.5f, 0.5f}, {0, 0}, {560, 50}, "暂时没有可以显示的游戏",
                     "No games to show yet", 30, palette::kInkSoft, true, "Untagged");
    screen.emptyNote = &empty;

    // The pager follows the number of cells. With six it sits at -236 - 600 + 20 = -816, just
    // below the last row, which ends at -782.
    float pagerY = kRowTop - kRowStep * static_cast<float>(screen.cells.size()) + 20;
    screen.previousButton =
        &BuildPill(content, "PreviousBtn", {0.5f, 1}, {-190, pagerY}, {150, 56}, palette::kPanelInset,
                   palette::kInk, "上一页", "Previous", [&screen] { screen.PreviousPage(); });
    screen.nextButton =
        &BuildPill(content, "NextBtn", {0.5f, 1}, {190, pagerY}, {150, 56}, palette::kPanelInset,
                   palette::kInk, "下一页", "Next", [&screen] { screen.NextPage(); });
    screen.pageText = &AddText(Anchored(content, "Page", {0.5f, 1}, {0, pagerY}, {160, 50}), "", 28,
                               palette::kInkSoft, true);

    // These buttons are anchored to the panel's bottom and do not move with the rows. Their tops
    // reach 208, and the pager ends at 236 from the bottom, so a seventh row would push it into
    // them.
    BuildPill(content, "SiteBtn", {0.5f, 0}, {-140, 170}, {250, 76}, palette::kSquareMode, palette::kWhite,
              "官方网站", "Our website", [&screen] { screen.ShowMoreGame(); });
    // The engine pointer is read at the tap, so the screen must belong to an engine by then.
    BuildPill(content, "StoreBtn", {0.5f, 0}, {140, 170}, {250, 76}, palette::kHexagonMode, palette::kWhite,
              "商店主页", "Store page",
              [&screen] { OstraLib::MoreGame::instance().MoreGameLink(*screen.engine()); });
    BuildPill(content, "BackBtn", {0.5f, 0}, {0, 64}, {240, 84}, palette::kPanelInset, palette::kInk, "返回",
              "Back", [&screen] { screen.CloseMoreGame(); });

    screen.moreGameUI = &root;
    screen.content = &content;
    return root;
}
