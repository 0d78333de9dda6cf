// Opening, filling and scrolling the more-games screen.
#include "ui/more_game_ui.h"

#include <algorithm>
#include <cmath>

#include "ads/link_settings.h"
#include "ads/more_game.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/single_instance.h"
#include "ui/config_download.h"
#include "ui/dialog_motion.h"
#include "ui/more_game_config_download.h"
#include "ui/more_game_data_source.h"

namespace {

// The canvas's units per screen pixel: finger moves come in pixels, the rows move in canvas units.
float UnitsPerPixel(const engine::Node& node, engine::Vec2 screen) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (const auto* canvas = n->Get<engine::Canvas>()) {
            float scale = canvas->ScaleFactor(screen);
            return scale > 0 ? 1 / scale : 1;
        }
    return 1;
}

bool IsWithin(const engine::Node* node, const engine::Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor)
            return true;
    return false;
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
    engine::Engine& eng = *engine();
    OstraLib::MoreGame::instance().ShowBanner();
    dialog_motion::Open(eng, *moreGameUI, content);
    if (siteButton)
        siteButton->SetActive(!OstraLib::Links().makerSite.empty());
    if (storeButton)
        storeButton->SetActive(!OstraLib::Links().developerPage.empty());
    scroll.Reset();
    finger_.reset();
    Reload();
    ConfigDownload::MoreGameConfigCheck(eng);
    if (const std::string& address = OstraLib::Links().moreGamesList; !address.empty())
        MoreGameConfigDownload::StartDownload(eng, address, ConfigDownload::configFileName,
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

void MoreGameUI::EnterButtonOnClick(size_t row) {
    if (row < cells.size() && !scroll.scrolled())
        engine::Log("--on clicked {}", cells[row].appid);
}

void MoreGameUI::Update() {
    if (!moreGameUI || !moreGameUI->activeInHierarchy() || !list)
        return;
    float before = scroll.offset();
    FollowFinger();
    if (!scroll.held())
        scroll.Step(engine()->clock.unscaledDeltaTime());
    if (scroll.offset() != before)
        PlaceRows();
}

float MoreGameUI::IdleSeconds() const {
    return scroll.held() || scroll.moving() ? 0 : kIdleForever;
}

// A finger that goes down on the list scrolls it until it lifts; taps on a row's Enter still reach the
// button (the interface clicks it) unless the finger scrolled.
void MoreGameUI::FollowFinger() {
    engine::Engine& eng = *engine();
    float dt = eng.clock.unscaledDeltaTime();
    float units = UnitsPerPixel(*list, eng.screenSize());
    for (const engine::Touch& touch : eng.input.touches()) {
        if (!finger_) {
            if (touch.phase != engine::TouchPhase::Began ||
                !IsWithin(engine::InterfaceTargetAt(eng.scene(), touch.position, eng.screenSize()), *list))
                continue;
            finger_ = touch.fingerId;
            scroll.Press();
            continue;
        }
        if (touch.fingerId != *finger_)
            continue;
        bool lifted = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // The lift's own report has no move: it must not count as a finger that stopped.
        if (!lifted || touch.deltaPosition.y != 0)
            scroll.Hold(touch.deltaPosition.y * units, dt);
        if (lifted) {
            scroll.Release();
            finger_.reset();
        }
        return;
    }
    // The finger went without a last report (the screen closed under it).
    if (finger_ && std::none_of(eng.input.touches().begin(), eng.input.touches().end(),
                                [this](const engine::Touch& t) { return t.fingerId == *finger_; })) {
        scroll.Release();
        finger_.reset();
    }
}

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
    cell.entry = index;
}

float MoreGameUI::ViewHeight() const {
    const auto* rect = list ? list->Get<engine::RectTransform>() : nullptr;
    return rect ? rect->sizeDelta().y : 0;
}

void MoreGameUI::Reload() {
    const auto& entries = MoreGameDataSource::instance().cellList;
    scroll.SetExtent(kRowStep * static_cast<float>(entries.size()), ViewHeight());
    // Entries arrive as their icons become ready: rows already filled take theirs again.
    for (MoreGameCell& cell : cells)
        cell.entry.reset();
    if (emptyNote)
        emptyNote->SetActive(entries.empty());
    PlaceRows();
}

// Row k of the pool shows the entry k places below the first one in view, so rows go out at one end and
// come back at the other with their next entry.
void MoreGameUI::PlaceRows() {
    const auto& entries = MoreGameDataSource::instance().cellList;
    float offset = scroll.offset();
    float view = ViewHeight();
    auto first = static_cast<long>(std::floor(offset / kRowStep));
    for (size_t k = 0; k < cells.size(); ++k) {
        MoreGameCell& cell = cells[k];
        long index = first + static_cast<long>(k);
        float top = static_cast<float>(index) * kRowStep - offset;  // the row's top below the list's top
        bool shown =
            index >= 0 && static_cast<size_t>(index) < entries.size() && top < view && top + kRowStep > 0;
        if (cell.node)
            cell.node->SetActive(shown);
        if (!shown) {
            cell.entry.reset();
            continue;
        }
        if (cell.entry != static_cast<size_t>(index))
            SetCellInfo(cell, static_cast<size_t>(index));
        if (auto* rect = cell.node ? cell.node->Get<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({0, -top - kRowStep / 2});
    }
}
