// Base of single-instance scene components: the derived class stores itself in Instance when created.
#pragma once

#include "engine/scene/component.h"

template <class T>
class Singleton : public engine::Behaviour {
  public:
    static inline T* Instance = nullptr;

    void Awake() override { Instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (Instance == this)
            Instance = nullptr;
    }
};
