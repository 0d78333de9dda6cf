// The first-run tutorial's hints: a hand that shows the drag or the tap, and a caption under the board.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/single_instance.h"

class HandleTipsController : public engine::Singleton<HandleTipsController> {
  public:
    int HandleStep = 0;  // 0 drag, 1 tap to rotate, 2 drag again
    std::string ContentText;
    engine::Prefab HandleTemplate;
    engine::Node* HandleObj = nullptr;
    engine::Vec2 BeginPos{0.5f, -6.5f};
    engine::Vec2 EndPos{0, 0};
    engine::Vec2 OriginalSize{0.25f, 0.25f};
    engine::Vec2 EnlargeSize{0.5f, 0.5f};

    void Awake() override;
    void Start() override;
    void Update() override;
    // Reacts to touches and to a dialog coming or going, both in frames that run anyway.
    float IdleSeconds() const override { return kIdleForever; }
    void OnDestroy() override;

    engine::Routine StartToMoveHandleTips(engine::Node* hand);
    engine::Routine StartToScaleHandleTips(engine::Node* hand);
    void GetHintRoutine(int step);
    void StopHandleObj();

  private:
    void ShowCaption(const std::string& text);
    engine::RoutineId hint_ = 0;
    bool held_ = false;  // a dialog holds the game: the hint stands still and hidden
};
