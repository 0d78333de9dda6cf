// The turning spinner behind the slot.
#include "ui/rotate_manager.h"

#include <cmath>

#include "board/block_creater.h"
#include "board/grid_creater.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "engine/scene/sprite.h"
#include "play/normal_game_controller.h"

void RotateManager::Awake() {
    engine::ClaimInstance(instance, *this);
    if (spinnerTemplate) {
        std::unique_ptr<engine::Node> made = spinnerTemplate();
        made->SetLocalPosition(BlockCreater::BlockCentralPoints);
        spinner = &node().AddChild(std::move(made));
    }
}

void RotateManager::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

// The controller raises GameOver for one frame when no piece fits and then holds GameEnded() until a
// continue: the spinner stands still for all of it.
bool RotateManager::Ended() {
    const NormalGameController* game = NormalGameController::instance();
    return game && (game->GameOver || game->GameEnded());
}

void RotateManager::Update() {
    if (!spinner)
        return;
    if (auto* sprite = spinner->Get<engine::SpriteRenderer>())
        sprite->color = GridCreater::CurrGridColor.WithAlpha(0.8f);
    if (Ended())
        return;
    angle_ = std::fmod(angle_ - speed * engine()->clock.deltaTime(), 360.0f);
    // Drawn in whole degrees: a turned picture is the dearest copy a software renderer makes (a few ms a
    // frame on a large phone screen), and a whole degree changes five times a second instead of sixty.
    spinner->SetLocalRotation(std::round(angle_));
}

float RotateManager::IdleSeconds() const {
    if (Ended())
        return kIdleForever;
    return speed > 0 ? kIdleStep / speed : kIdleForever;
}
