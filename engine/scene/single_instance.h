// The one way to reach a shared scene component: a static pointer of its class, filled by the component
// while it lives and empty otherwise, so every reader tests it. A component fills it from Awake() and
// empties it from OnDestroy() with these; Singleton is the base that does both.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {

template <class T>
void ClaimInstance(T*& instance, T& self) {
    instance = &self;
}

// For a component kept across scene loads: the first of its kind claims the instance and keeps its node;
// a later copy, which every new scene may bring, removes its own node and answers false (it never
// starts).
template <class T>
bool ClaimKeptInstance(T*& instance, T& self) {
    if (instance && instance != &self) {
        self.node().Destroy();
        return false;
    }
    instance = &self;
    self.node().DontDestroyOnLoad();
    return true;
}

template <class T>
void ReleaseInstance(T*& instance, const T& self) {
    if (instance == &self)
        instance = nullptr;
}

// Base of single-instance components that need nothing more at creation: one static Instance per class.
template <class T>
class Singleton : public Behaviour {
  public:
    static inline T* Instance = nullptr;

    void Awake() override { ClaimInstance(Instance, static_cast<T&>(*this)); }
    void OnDestroy() override { ReleaseInstance(Instance, static_cast<const T&>(*this)); }
};

}  // namespace engine
