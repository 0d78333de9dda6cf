// The game's own share: the phone's menu key shares a title and a text through the share sheet.
#pragma once

#include <string>

#include "engine/scene/component.h"

class Share : public engine::Behaviour {
  public:
    static inline Share* instance = nullptr;

    // Set by the scene.
    std::string title;
    std::string content;

    void Awake() override;
    void OnDestroy() override;
    // Logs whether the share class is there ("sharePluginClass is not null" / "... is null").
    void Start() override;
    // When the menu key is released: "share"(title, empty subject, content) between "share call start" and
    // "share call end".
    void Update() override;
    float IdleSeconds() const override { return kIdleForever; }
};
