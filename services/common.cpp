/*
 * Finds a scene node in two steps: a depth-first walk over active nodes picks the parent, then a
 * search from that parent picks the target.
 */
#include "services/common.h"

#include "engine/scene/node.h"

namespace OstraLib {
namespace {

engine::Node* FindActive(const engine::Node& under, std::string_view name) {
    for (const auto& child : under.children()) {
        // An inactive child is skipped with its whole subtree, so an active node below it is not
        // found either.
        if (!child->activeSelf())
            continue;
        if (child->name() == name)
            return child.get();
        if (engine::Node* found = FindActive(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* Common::FindObject(engine::Node& root, std::string_view parentName, std::string_view name) {
    // FindActive looks only below the node it is given, so the root is tested here.
    if (root.name() == parentName && root.activeSelf())
        return FindObject(&root, name);
    return FindObject(FindActive(root, parentName), name);
}

engine::Node* Common::FindObject(engine::Node* parent, std::string_view name) {
    if (!parent)
        return nullptr;
    if (parent->name() == name)
        return parent;
    return parent->FindDescendant(name);
}

}  // namespace OstraLib
