// The more-games screen: the maker's other apps in a list that scrolls under the finger (numbered rows of
// icon, title, subtitle and Enter, recycled as they scroll by), and the maker's site and store page.
// Opening it asks for the bottom banner, reads the list in the data folder and fetches a new one when an
// address is set.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"
#include "ui/scroll_motion.h"

// One row of the list; the rows are made once and each shows whichever entry scrolls into its place.
struct MoreGameCell {
    engine::Node* node = nullptr;  // "MoreGameCellInstance_<n>"
    engine::UiText* numberText = nullptr;
    engine::UiText* titleText = nullptr;
    engine::UiText* subTitleText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Node* enterButton = nullptr;
    std::string appid;
    // The entry the row shows, filled when the row takes it; none while the row is unused.
    std::optional<size_t> entry;
};

class MoreGameUI : public engine::Behaviour {
  public:
    static inline MoreGameUI* instance = nullptr;
    // The distance from one row to the next, in canvas units.
    static constexpr float kRowStep = 100;

    // Set by the scene set-up.
    engine::Node* moreGameUI = nullptr;   // the screen, hidden while closed
    engine::Node* content = nullptr;      // the panel, which grows open
    engine::Node* list = nullptr;         // the window onto the rows; the rows hang from its top
    std::vector<MoreGameCell> cells;      // enough rows to fill the window and one more
    engine::Node* emptyNote = nullptr;    // while no row is ready
    engine::Node* siteButton = nullptr;   // hidden while the build sets no maker site
    engine::Node* storeButton = nullptr;  // hidden while the build sets no developer page

    ScrollMotion scroll;

    void Awake() override;
    void OnDestroy() override;
    // Follows the finger on the list, glides and places the rows.
    void Update() override;
    float IdleSeconds() const override;

    void Show();
    void CloseMoreGame();
    // The maker's web site in the browser.
    void ShowMoreGame();
    // The app of that row: logs "--on clicked {appid}". A press that scrolled the list is no click.
    void EnterButtonOnClick(size_t row);
    // Takes in the list of MoreGameDataSource: the extent, the empty note and the rows in view.
    void Reload();
    // Puts every row at its place for the scroll offset and gives it the entry that is there.
    void PlaceRows();

  private:
    void FollowFinger();
    void SetCellInfo(MoreGameCell& cell, size_t index);
    float ViewHeight() const;

    std::optional<int> finger_;
};
