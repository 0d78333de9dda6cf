// Shows the Chinese or the English version of every bilingual interface element.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

class LanguageManager : public engine::Behaviour {
  public:
    static inline LanguageManager* mInstance = nullptr;

    engine::Node* root = nullptr;  // the interface root
    std::vector<engine::Node*> texts_ch;
    std::vector<engine::Node*> texts_en;

    void Awake() override;
    void OnDestroy() override;
};
