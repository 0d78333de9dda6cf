// One screen or dialog of the interface, and what a screen asks of the screen controller around it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/node.h"

// A screen's root node is set by the scene set-up; the screen is shown or hidden whole. A dialog's root
// dims what is under it and takes every tap; its first child is the panel that grows in.
class Screen {
  public:
    engine::Node* root = nullptr;

    bool Shown() const { return root && root->activeSelf(); }
    void SetShown(bool shown) const {
        if (root)
            root->SetActive(shown);
    }

  protected:
    engine::Engine& Eng() const { return *root->scene()->engine(); }
    engine::Node* Panel() const { return root ? root->child(0) : nullptr; }
    // A child of the panel, shown or hidden; nothing without a panel.
    engine::Node* PanelChild(size_t index) const;
    void ShowPanelChild(size_t index, bool shown) const;
    // The dialogs of the game screen grow in and shrink away easing out (dialog_motion's time); taps on a
    // shrinking one do nothing, and `then` runs once it is hidden.
    void Grow() const;
    void Shrink(std::function<void()> then = {}) const;
};

// The live game and the game screen, which the screen controller keeps for the screens over it.
class ScreenHost {
  public:
    // A new game of the current mode; its saved game goes first, so the new game starts empty.
    virtual void StartNewGame() = 0;
    // The live game goes (its node at the frame's end; until then its playback may still end a move).
    virtual void DestroyCurrentGame() = 0;
    virtual void ShowGameScreen(bool shown) = 0;
    virtual bool GameScreenShown() const = 0;
    // Every button of the game screen takes presses or none does.
    virtual void SetGameButtonsInteractable(bool interactable) = 0;

  protected:
    ~ScreenHost() = default;
};

// The current mode's saved game goes.
void DeleteCurrentSave();
// Loads "Main" again: every screen is built anew, the menu shows.
void LoadHome(engine::Engine& engine);
// One more of the count stored under `key`, reported as the event `key` with the count as its "Times".
void CountAndTrack(engine::SettingsStore& store, const std::string& key);
// Offers an interstitial at one of the game's timing points (the interstitial clock decides).
void OfferInterstitial(const std::string& timingName);
