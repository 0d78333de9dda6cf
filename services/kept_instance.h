// The single instance that outlives scene loads: the first component of its kind claims the instance and
// keeps its node across loads; a later copy, which every new scene may bring, removes its own node.
#pragma once

#include "engine/scene/node.h"

namespace OstraLib {

// Run from Awake(). False for a later copy: its node is already marked for removal, and it never starts.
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

// Run from OnDestroy().
template <class T>
void ReleaseInstance(T*& instance, const T& self) {
    if (instance == &self)
        instance = nullptr;
}

}  // namespace OstraLib
