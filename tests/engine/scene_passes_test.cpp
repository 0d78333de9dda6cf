// The frame passes walk only into subtrees that hold something for them: what still has to start, what
// updates, what is marked for destruction. Those counts must follow every change to the tree.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

constexpr float kDt = 1.0f / 60;

// Writes what it does into a shared log, so that the order of the passes shows.
class Logged : public engine::Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("start " + node().name()); }
    void Update() override { log->push_back("update " + node().name()); }
};

// Keeps the empty Update of the base: counted out of the update pass after its first frame.
class Still : public engine::Behaviour {};

TEST(ScenePasses, WhatJoinsAStartedSubtreeStartsAndUpdatesInTreeOrder) {
    engine::Engine eng(engine::EngineConfig{});
    std::vector<std::string> log;
    engine::Node& board = eng.scene().root().CreateChild("board");
    board.CreateChild("still").Add<Still>();
    engine::Node& cell = board.CreateChild("cell");
    cell.Add<Still>();
    eng.scene().root().CreateChild("after").Add<Logged>().log = &log;
    eng.Frame(kDt);
    eng.Frame(kDt);  // everything started; the board holds nothing that updates
    log.clear();

    cell.CreateChild("late").Add<Logged>().log = &log;  // under a subtree the passes skipped
    engine::Node& moved = eng.scene().root().CreateChild("moved");
    moved.Add<Logged>().log = &log;
    moved.SetParent(&board.CreateChild("first"), false);
    board.child(board.childCount() - 1)->SetSiblingIndex(0);
    eng.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"start moved", "start late", "update moved", "update late",
                                             "update after"}));
}

TEST(ScenePasses, ANodeMarkedOutsideTheSceneIsDestroyedOnceItJoins) {
    engine::Engine eng(engine::EngineConfig{});
    auto loose = std::make_unique<engine::Node>("loose");
    engine::Node& inner = loose->CreateChild("inner");
    inner.Destroy();
    inner.Destroy();  // twice counts once
    engine::Node& holder = eng.scene().root().CreateChild("holder");
    holder.AddChild(std::move(loose));
    eng.Frame(kDt);
    ASSERT_NE(eng.scene().Find("loose"), nullptr);
    EXPECT_EQ(eng.scene().Find("inner"), nullptr);
    EXPECT_EQ(eng.scene().root().passCounts().marked, 0);
}

TEST(ScenePasses, AnIdleSceneIsOneWhoseBehavioursAllKeepTheEmptyUpdate) {
    engine::Engine eng(engine::EngineConfig{});
    eng.scene().root().CreateChild("a").CreateChild("b").Add<Still>();
    eng.Frame(kDt);  // starts
    eng.Frame(kDt);  // the first Update is the empty one
    EXPECT_EQ(eng.scene().root().passCounts().updating, 0);
    EXPECT_GE(eng.scene().IdleSeconds(), engine::Behaviour::kIdleForever);
    std::vector<std::string> log;
    eng.scene().Find("b")->Add<Logged>().log = &log;
    eng.Frame(kDt);
    EXPECT_EQ(eng.scene().IdleSeconds(), 0);
}

// Every node's counts, recounted over its subtree.
void ExpectCountsMatch(engine::Node& node, const std::string& when) {
    engine::Node::PassCounts recount;
    engine::Visit(node, [&](engine::Node& n) {
        for (engine::Behaviour* b : n.behaviours()) {
            recount.unstarted += b->started() ? 0 : 1;
            recount.updating += b->mayUpdate() ? 1 : 0;
        }
        recount.marked += n.pendingDestroy() ? 1 : 0;
        return true;
    });
    const engine::Node::PassCounts& kept = node.passCounts();
    ASSERT_EQ(kept.unstarted, recount.unstarted) << node.name() << " " << when;
    ASSERT_EQ(kept.updating, recount.updating) << node.name() << " " << when;
    ASSERT_EQ(kept.marked, recount.marked) << node.name() << " " << when;
    for (size_t i = 0; i < node.childCount(); ++i)
        ExpectCountsMatch(*node.child(i), when);
}

void CollectNodes(engine::Node& node, std::vector<engine::Node*>& out) {
    out.push_back(&node);
    for (size_t i = 0; i < node.childCount(); ++i)
        CollectNodes(*node.child(i), out);
}

TEST(ScenePasses, CountsFollowRandomChangesToTheTree) {
    engine::Engine eng(engine::EngineConfig{});
    std::mt19937 random(7);
    std::vector<std::string> log;
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        std::vector<engine::Node*> nodes;
        CollectNodes(eng.scene().root(), nodes);
        engine::Node& at = *nodes[random() % nodes.size()];
        engine::Node& other = *nodes[random() % nodes.size()];
        switch (random() % 8) {
            case 0:
            case 1:
                at.CreateChild("n" + std::to_string(made++));
                break;
            case 2:
                at.Add<Logged>().log = &log;
                break;
            case 3:
                at.Add<Still>();
                break;
            case 4:
                if (&at != &eng.scene().root())
                    at.Destroy();
                break;
            case 5: {
                bool inside = false;  // a node cannot move under itself
                for (engine::Node* n = &other; n; n = n->parent())
                    inside |= n == &at;
                if (!inside)
                    at.SetParent(&other, random() % 2 == 0);
                break;
            }
            case 6:
                if (&at != &eng.scene().root())
                    at.SetActive(!at.activeSelf());
                break;
            default:
                eng.Frame(kDt);
                log.clear();
                break;
        }
        ExpectCountsMatch(eng.scene().root(), "after step " + std::to_string(step));
    }
}

}  // namespace
