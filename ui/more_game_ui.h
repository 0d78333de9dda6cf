// The more-games screen: numbered rows of the maker's other apps (icon, title, subtitle, Enter), a page at
// a time, and the maker's site and store page. Opening it reads the list in the data folder and fetches a
// new one when an address is set.
#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"

// One row of the list.
struct MoreGameCell {
    engine::Node* node = nullptr;  // "MoreGameCellInstance_<n>"
    engine::UiText* numberText = nullptr;
    engine::UiText* titleText = nullptr;
    engine::UiText* subTitleText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Node* enterButton = nullptr;
    std::string appid;
    bool assigned = false;
};

class MoreGameUI : public engine::Behaviour {
  public:
    static inline MoreGameUI* instance = nullptr;
    static constexpr size_t kRowsPerPage = 6;

    // Set by the scene set-up.
    engine::Node* moreGameUI = nullptr;  // the screen, hidden while closed
    engine::Node* content = nullptr;     // the panel, which grows open
    std::array<MoreGameCell, kRowsPerPage> cells;
    engine::UiText* pageText = nullptr;
    engine::Node* previousButton = nullptr;
    engine::Node* nextButton = nullptr;
    engine::Node* emptyNote = nullptr;  // while no row is ready

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void CloseMoreGame();
    // The maker's web site in the browser.
    void ShowMoreGame();
    void NextPage();
    void PreviousPage();
    // The row's app: logs "--on clicked {appid}".
    void EnterButtonOnClick(size_t row);
    // Fills the rows of the current page from MoreGameDataSource.
    void Reload();
    size_t page() const { return page_; }

  private:
    void SetCellInfo(MoreGameCell& cell, size_t index);
    size_t page_ = 0;
};
