// The gift dialog's three boxes: amounts drawn from the table, shown, hidden, shuffled, picked and opened.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"

class GiftPickupAnimation;

class GiftPickupController : public engine::Behaviour {
  public:
    static constexpr int LEFT = 0, CENTER = 1, RIGHT = 2;
    static constexpr float duration = 0.35f;
    static constexpr std::array<int, 8> coinArr = {15, 20, 25, 30, 35, 40, 45, 50};
    static inline GiftPickupController* instance = nullptr;

    std::array<engine::Node*, 3> giftPickup{};
    engine::Prefab giftPickupTemplate;
    engine::Node* leftTarget = nullptr;
    engine::Node* centerTarget = nullptr;
    engine::Node* rightTarget = nullptr;
    engine::Node* halo = nullptr;
    int currPickCoinNum = 0;
    int currPickupGift = 0;
    // Boxes take a tap only while set.
    bool enableOpenGift = false;

    void Awake() override;
    void OnDestroy() override;

    void GifPickupStart();
    void OnGiftOpen(int posIndex);
    // The video paid: the picked box's amount doubles.
    void DoubleGoldPop();
    GiftPickupAnimation* Box(int index) const;

  private:
    void MoveCenter();
    void OnShakeComplete();
    // The amounts dealt out again at random: the one seen at a place is not the one it holds.
    void ResetCoinNum();
    void GiftOpenSetting();
};
