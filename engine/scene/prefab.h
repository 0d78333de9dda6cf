// A template of scene objects: a function that builds a fresh subtree each time it is called.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/node.h"

namespace engine {

using Prefab = std::function<std::unique_ptr<Node>()>;

inline Node& Instantiate(const Prefab& prefab, Node& parent) {
    return parent.AddChild(prefab());
}

}  // namespace engine
