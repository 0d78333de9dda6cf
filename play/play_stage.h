// What the parts of the play controller play on: the board, the piece creator, the screens around them
// and the node whose tweens and routines die with the game; one place for each, bound when the game
// screen is set up.
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "play/play_screen.h"

class NormalGridCreater;
class NormalBlockCreater;

struct PlayStage {
    explicit PlayStage(engine::Behaviour& behaviour) : owner(behaviour) {}

    engine::Engine& engine() const { return *owner.engine(); }
    engine::Node& node() const { return owner.node(); }
    PlayScreen& screen() const { return screenLink ? *screenLink : PlayScreen::None(); }

    engine::Behaviour& owner;
    NormalGridCreater* grids = nullptr;
    NormalBlockCreater* blocks = nullptr;
    PlayScreen* screenLink = nullptr;
    // A look of the piece plays (a turn, a drop beginning, its flight back to the slot): touches wait.
    bool pieceLookPlaying = false;
};
