// Loading a scene from code that runs inside the old one.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

class Loader : public engine::Behaviour {
  public:
    int* updates = nullptr;
    void Update() override {
        ++*updates;
        engine()->LoadScene("Next");
        node().name();  // the old scene is still alive for the rest of this frame
    }
};

TEST(EngineScene, ABehaviourMayLoadTheNextSceneFromItsUpdate) {
    engine::Engine eng(engine::EngineConfig{});
    int updates = 0;
    auto& loader = eng.scene().root().CreateChild("Loader").Add<Loader>();
    loader.updates = &updates;
    eng.scene().root().CreateChild("Second").Add<Loader>().updates = &updates;
    eng.Frame(1.0f / 60);  // Start
    eng.Frame(1.0f / 60);  // both Update in the old scene, the first one loads
    EXPECT_EQ(eng.scene().name(), "Next");
    int seen = updates;
    eng.Frame(1.0f / 60);
    EXPECT_EQ(updates, seen);  // nothing of the old scene runs any more
}

}  // namespace
