// Opening, filling and paging the more-games screen.
#include "ui/more_game_ui.h"

#include <algorithm>

#include "ads/link_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "ui/config_download.h"
#include "ui/dialog_motion.h"
#include "ui/more_game_config_download.h"
#include "ui/more_game_data_source.h"

namespace {

// Rounds up: 13 rows give (13 + 5) / 6 = 3 pages. An empty list still counts as one page, which
// keeps the unsigned Pages() - 1 in Reload from wrapping.
size_t Pages() {
    size_t rows = MoreGameDataSource::instance().cellList.size();
    return std::max<size_t>(1, (rows + MoreGameUI::kRowsPerPage - 1) / MoreGameUI::kRowsPerPage);
}

}  // namespace

void MoreGameUI::Awake() {
    engine::ClaimInstance(instance, *this);
    // Each row added to the data source now refills the page at once. The hook holds a bare this,
    // so it must be cleared before this object goes.
    MoreGameDataSource::instance().changed = [this] { Reload(); };
}

void MoreGameUI::OnDestroy() {
    // A screen that does not hold the instance leaves the hook alone. The test has to come before
    // ReleaseInstance gives the instance up.
    if (instance == this)
        MoreGameDataSource::instance().changed = nullptr;
    engine::ReleaseInstance(instance, *this);
}

void MoreGameUI::Show() {
    if (!moreGameUI)
        return;
    dialog_motion::Open(*engine(), *moreGameUI, content);
    // Shows the rows that are ready already; later ones arrive through the changed hook.
    Reload();
    engine::Engine& eng = *engine();
    // The list on disk is checked first, without waiting for the network; a download that was
    // saved runs the same check again.
    ConfigDownload::MoreGameConfigCheck(eng);
    if (const std::string& list = OstraLib::Links().moreGamesList; !list.empty())
        MoreGameConfigDownload::StartDownload(eng, list, ConfigDownload::configFileName,
                                              [&eng] { ConfigDownload::MoreGameConfigCheck(eng); });
}

void MoreGameUI::CloseMoreGame() {
    if (moreGameUI && moreGameUI->activeSelf())
        dialog_motion::Close(*engine(), *moreGameUI, content);
}

void MoreGameUI::ShowMoreGame() {
    const std::string& site = OstraLib::Links().makerSite;
    engine::Log("--open {}", site.empty() ? "(no maker site set)" : site);
    if (!site.empty() && engine()->desktop.openUrl)
        engine()->desktop.openUrl(site);
}

void MoreGameUI::NextPage() {
    if (page_ + 1 < Pages()) {
        ++page_;
        Reload();
    }
}

void MoreGameUI::PreviousPage() {
    // page_ is unsigned, so going below 0 would wrap to a huge page.
    if (page_ > 0) {
        --page_;
        Reload();
    }
}

void MoreGameUI::EnterButtonOnClick(size_t row) {
    // The row counts within the page: row 1 of the second page stands for list item 7.
    if (row < cells.size())
        engine::Log("--on clicked {}", cells[row].appid);
}

// The index is into the whole list and must be below its size, which Reload tests first. Numbers
// run on across pages: index 6, first on the second page, shows 7.
void MoreGameUI::SetCellInfo(MoreGameCell& cell, size_t index) {
    const MoreGameCellInfo& info = MoreGameDataSource::instance().cellList[index];
    if (cell.titleText)
        cell.titleText->text = info.title;
    if (cell.subTitleText)
        cell.subTitleText->text = info.subTitle;
    cell.appid = info.appid;
    if (cell.numberText)
        cell.numberText->text = std::to_string(index + 1);
    if (cell.iconImage)
        cell.iconImage->texture = info.tex;
    cell.assigned = true;
}

void MoreGameUI::Reload() {
    const auto& list = MoreGameDataSource::instance().cellList;
    // The list may have shrunk since the last fill, so the page is clamped before any index is
    // worked out from it.
    page_ = std::min(page_, Pages() - 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        size_t index = page_ * kRowsPerPage + i;
        bool filled = index < list.size();
        if (filled)
            SetCellInfo(cells[i], index);
        else
            cells[i].assigned = false;
        if (cells[i].node)
            cells[i].node->SetActive(filled);
    }
    if (emptyNote)
        emptyNote->SetActive(list.empty());
    if (pageText)
        pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(Pages());
    // With several pages both buttons stay visible even at the ends, where NextPage and
    // PreviousPage do nothing.
    bool several = Pages() > 1;
    if (pageText)
        pageText->node().SetActive(several);
    if (previousButton)
        previousButton->SetActive(several);
    if (nextButton)
        nextButton->SetActive(several);
}
