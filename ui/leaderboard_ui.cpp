// Filling and opening the leaderboard screen.
#include "ui/leaderboard_ui.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "ui/dialog_motion.h"

namespace {

const engine::Color kSelectedText{1, 1, 1, 1};

// A tab's label holds a text for each language, so the whole subtree is coloured, not one node.
void ColourTexts(engine::Node* node, engine::Color color) {
    if (!node)
        return;
    engine::Visit(*node, [color](engine::Node& n) {
        if (auto* text = n.Get<engine::UiText>())
            text->color = color;
        return true;
    });
}

}  // namespace

void LeaderboardUI::Awake() {
    engine::ClaimInstance(instance, *this);
}

void LeaderboardUI::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void LeaderboardUI::Show(GameMode mode) {
    if (!screen)
        return;
    // The table is filled before the motion starts, so the panel opens with this board's rows
    // already in place.
    ShowBoard(mode);
    dialog_motion::Open(*engine(), *screen, content);
}

void LeaderboardUI::ShowBoard(GameMode mode) {
    board_ = mode;
    std::vector<LeaderboardEntry> entries = LocalLeaderboard::Load(engine()->store(), mode);
    // The loop runs over the rows, not the entries, so leftovers are switched off: with 3 games,
    // rows 0 to 2 show and 3 to 9 hide.
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        bool filled = i < entries.size();
        if (row.node)
            row.node->SetActive(filled);
        if (!filled)
            continue;
        if (row.rank)
            row.rank->text = std::to_string(i + 1);
        if (row.score)
            row.score->text = std::to_string(entries[i].score);
        if (row.date)
            row.date->text = entries[i].date;
    }
    if (emptyNote)
        emptyNote->SetActive(entries.empty());
    for (size_t t = 0; t < tabs.size(); ++t) {
        // The mode's number is the tab's index, so the order of tabs must follow GameMode.
        bool selected = static_cast<size_t>(mode) == t;
        if (tabs[t].face)
            tabs[t].face->color.a = selected ? 1.0f : 0.0f;
        ColourTexts(tabs[t].label, selected ? kSelectedText : tabInk);
    }
}

void LeaderboardUI::Hide() {
    // shown() is false for a null screen, so the dereference is reached only when one is set.
    if (shown())
        dialog_motion::Close(*engine(), *screen, content);
}
