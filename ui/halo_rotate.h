// The glow behind the opened gift box: it turns slowly for as long as it is shown.
#pragma once

#include "engine/scene/component.h"

class HaloRotate : public engine::Behaviour {
  public:
    float speed = 40;  // degrees a second
    float count = 0;

    void Update() override;
};
