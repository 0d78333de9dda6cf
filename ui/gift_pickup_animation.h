// One gift box of the gift dialog: its lid, its coins and their amount, the idle shake, opening and closing.
#pragma once

#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

class GiftPickupAnimation : public engine::Behaviour {
  public:
    static constexpr float duration = 0.35f;

    engine::Node* boxHead = nullptr;    // "head", the lid
    engine::Node* targetHor = nullptr;  // where the closed lid rests and the coins hide
    engine::Node* targetVer = nullptr;  // where the open lid lies
    engine::Node* gold = nullptr;       // the coin pile
    engine::Node* goldNum = nullptr;    // the amount text
    engine::Vec3 goldOriginalPos;
    engine::Vec3 goldNumOriginalPos;
    int realCoin = 0;
    int posIndex = 0;
    bool needToShake = false;
    // While set, the box stays upright whatever turns it.
    bool openCheck = false;

    void Awake() override;
    void Update() override;
    float IdleSeconds() const override { return openCheck ? 0 : kIdleForever; }

    // The amount, written into the text too.
    void SetCoinNum(int coins);
    // The index; a tap on the box then opens it through the controller.
    void SetPosIndex(int index);

    // The coins sink into the box, the lid closes, the box shakes.
    void GoldMoveScale();
    void CloseGiftBox();
    // The lid flies open, the coins pop out, then the dialog shows the amount.
    void OpenGiftBox();
    void GoldPop();
    // The coins drop back in and pop out again (the doubled amount).
    void GoldRePop();
    void StartShakeLoop();
    void StopShake();

  private:
    engine::Routine ShakeLoop();
    engine::RoutineId loop_ = 0;
};
