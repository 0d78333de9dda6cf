// The more-games screen: a light panel over the dimmed screen with the list that scrolls, the maker's site
// and store page (each only when the build sets its address), and Back.
#include <string>

#include "ads/more_game.h"
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/more_game_ui.h"

using namespace ui_builder;

namespace {

// The panel from its top: the title and the hint, the list's window, then the links and Back.
constexpr float kListTop = -176;
constexpr float kListHeight = 640;
// Enough rows to fill the window while one scrolls out and the next in.
constexpr size_t kPoolRows = static_cast<size_t>(kListHeight / MoreGameUI::kRowStep) + 2;

void BuildRow(engine::Node& list, MoreGameUI& screen, size_t i) {
    engine::Node& row = Anchored(list, "MoreGameCellInstance_" + std::to_string(i + 1), {0.5f, 1},
                                 {0, -MoreGameUI::kRowStep / 2}, {580, 92});
    MoreGameCell& cell = screen.cells[i];
    cell.node = &row;
    AddImage(row, "", palette::kPanelInset, 24);
    cell.numberText =
        &AddText(Anchored(row, "Number", {0, 0.5f}, {36, 0}, {56, 50}), "", 30, palette::kInkSoft, true);
    engine::Node& icon = Anchored(row, "Icon", {0, 0.5f}, {116, 0}, {80, 80});
    cell.iconImage = &AddImage(icon, "", palette::kWhite);
    cell.iconImage->raycastTarget = false;
    engine::UiText& title =
        AddText(Anchored(row, "Title", {0, 0.5f}, {296, 18}, {260, 42}), "", 30, palette::kInk, true);
    title.align = engine::TextAlign::Left;
    cell.titleText = &title;
    engine::UiText& sub = AddText(Anchored(row, "SubTitle", {0, 0.5f}, {296, -20}, {260, 34}), "", 22,
                                  palette::kInkSoft, false);
    sub.align = engine::TextAlign::Left;
    cell.subTitleText = &sub;
    engine::Node& enter = Anchored(row, "EnterBtn", {1, 0.5f}, {-78, 0}, {124, 60});
    AddImage(enter, "", palette::kVideo, 30);
    AddButton(enter, [&screen, i] { screen.EnterButtonOnClick(i); });
    AddBilingualText(enter, "Text", {0.5f, 0.5f}, {0, 0}, {120, 50}, "进入", "Enter", 28, palette::kWhite,
                     true, "Untagged");
    cell.enterButton = &enter;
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

// A strip of the panel's colour drawn over the rows, so a row half out of the window is cut at its edge.
void BuildCover(engine::Node& content, const char* name, float top, float height) {
    engine::Node& cover = Anchored(content, name, {0.5f, 1}, {0, top - height / 2}, {600, height});
    AddImage(cover, "", palette::kPanel).raycastTarget = false;
}

// While the list is empty: a picture and two lines that say so, in the list's window.
void BuildEmptyNote(engine::Node& content, MoreGameUI& screen) {
    engine::Node& empty =
        Anchored(content, "EmptyNote", {0.5f, 1}, {0, kListTop - kListHeight / 2}, {560, 320});
    engine::Node& picture = Anchored(empty, "Picture", {0.5f, 0.5f}, {0, 70}, {140, 140});
    AddImage(picture, "icon_more_games", palette::kInkSoft.WithAlpha(0.45f)).raycastTarget = false;
    AddBilingualText(empty, "Text", {0.5f, 0.5f}, {0, -50}, {560, 50}, "更多游戏即将推出",
                     "More games are on the way", 34, palette::kInk, true, "Untagged");
    AddBilingualText(empty, "Hint", {0.5f, 0.5f}, {0, -100}, {560, 40}, "我们的其他游戏会出现在这里",
                     "Our other games will show here", 26, palette::kInkSoft, false, "Untagged");
    screen.emptyNote = &empty;
}

}  // namespace

engine::Node& BuildMoreGameScreen(engine::Node& canvas, MoreGameUI& screen) {
    engine::Node& root = AddDialog(canvas, "moreGameUI", {640, 1080});
    engine::Node& content = *root.children()[0];

    // The window onto the rows takes the drags that scroll them.
    engine::Node& list =
        Anchored(content, "List", {0.5f, 1}, {0, kListTop - kListHeight / 2}, {600, kListHeight});
    AddImage(list, "", palette::kPanel.WithAlpha(0));
    screen.list = &list;
    screen.cells.resize(kPoolRows);
    for (size_t i = 0; i < kPoolRows; ++i)
        BuildRow(list, screen, i);
    BuildCover(content, "ListTop", kListTop + MoreGameUI::kRowStep, MoreGameUI::kRowStep);
    BuildCover(content, "ListFoot", kListTop - kListHeight, MoreGameUI::kRowStep);
    BuildEmptyNote(content, screen);

    AddBilingualText(content, "Title", {0.5f, 1}, {0, -70}, {560, 64}, "更多游戏", "More Games", 50,
                     palette::kInk, true, "Untagged");
    AddBilingualText(content, "Hint", {0.5f, 1}, {0, -126}, {560, 40}, "来自我们工作室的其他游戏",
                     "Other games from our studio", 26, palette::kInkSoft, false, "Untagged");

    screen.siteButton =
        &BuildPill(content, "SiteBtn", {0.5f, 0}, {-140, 170}, {250, 76}, palette::kSquareMode,
                   palette::kWhite, "官方网站", "Our website", [&screen] { screen.ShowMoreGame(); });
    screen.storeButton =
        &BuildPill(content, "StoreBtn", {0.5f, 0}, {140, 170}, {250, 76}, palette::kHexagonMode,
                   palette::kWhite, "商店主页", "Store page",
                   [&screen] { OstraLib::MoreGame::instance().MoreGameLink(*screen.engine()); });
    BuildPill(content, "BackBtn", {0.5f, 0}, {0, 64}, {240, 84}, palette::kPanelInset, palette::kInk, "返回",
              "Back", [&screen] { screen.CloseMoreGame(); });

    screen.moreGameUI = &root;
    screen.content = &content;
    return root;
}
