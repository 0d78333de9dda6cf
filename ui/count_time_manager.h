// The continue offer's countdown: a ring that empties in five seconds and the whole seconds left.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ui.h"

class CountTimeManager : public engine::Behaviour {
  public:
    static constexpr int kSeconds = 5;
    static inline CountTimeManager* instance = nullptr;

    engine::Image* TimeCountImg = nullptr;
    engine::UiText* timetext = nullptr;  // the third child of the ring's parent
    float restTime = kSeconds;           // seconds left, in whole milliseconds
    // The countdown runs: held while the continue video is asked for, going on when it fails.
    bool IsCountingTime = false;

    void Awake() override;
    void OnDestroy() override;
    // The offer opens: 5 s on the ring, "5" in the text, counting.
    void ShowCountdown();
    void Update() override;
    float IdleSeconds() const override { return IsCountingTime ? 0 : kIdleForever; }

  private:
    // The frame times added up and read in whole milliseconds: frames of 1/60 s taken from a float missed
    // each whole second by a hair (the text turned to 3 a frame early, the offer closed a frame late).
    double counted_ = 0;
};
