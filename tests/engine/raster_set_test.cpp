// Which rasters of a picture outlive the frame: the sizes a size animation steps through go once it has
// passed them, while a size the picture rested at, or a colour it had, stays until it has been unused for
// a while.
#include "engine/sdl/raster_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/software_canvas.h"

namespace {

constexpr int64_t kMaxAge = 120;

struct Draw {
    int size;
    uint64_t variant = 0;
};

class RasterSetTest : public ::testing::Test, protected SoftwareCanvas {
  protected:
    RasterSetTest() : SoftwareCanvas(64, 64) {}
    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }

    // Draws one frame of the picture at these sizes, then ends the frame.
    void Frame(const std::vector<Draw>& draws) {
        for (const Draw& d : draws)
            Get(d);
        set.Evict(budget.frame, kMaxAge);
        ++budget.frame;
        budget.resizedThisFrame = 0;
    }
    // Whether drawing it now made a raster anew.
    bool Made(Draw d) {
        made = false;
        Get(d);
        return made;
    }
    void Get(Draw d) {
        const engine::RasterSet::Raster* raster = set.Get(renderer, d.size, d.size, d.variant, budget, [&] {
            made = true;
            return SDL_CreateRGBSurfaceWithFormat(0, d.size, d.size, 32, SDL_PIXELFORMAT_ARGB8888);
        });
        ASSERT_NE(raster, nullptr);
    }

    engine::RasterBudget budget;
    engine::RasterSet set;
    bool made = false;
};

TEST_F(RasterSetTest, AStepOfASizeAnimationGoesOnceThePictureHasPassedIt) {
    struct Case {
        std::string name;
        std::vector<std::vector<Draw>> frames;
        Draw then;
        bool madeAgain;
    };
    std::vector<std::vector<Draw>> unused(kMaxAge + 1);
    unused.insert(unused.begin(), std::vector<Draw>{{10}});
    const std::vector<Case> cases{
        {"a step of one frame", {{{10}}, {{12}}}, {10}, true},
        {"a step of two frames", {{{10}}, {{10}}, {{12}}}, {10}, true},
        {"a size rested at", {{{10}}, {{10}}, {{10}}, {{12}}}, {10}, false},
        {"the size reached", {{{10}}, {{12}}}, {12}, false},
        {"two sizes drawn in one frame", {{{10}, {12}}, {{10}, {12}}}, {10}, false},
        {"another colour at the old size", {{{10, 1}}, {{12, 2}}}, {10, 1}, false},
        {"a frame the picture is not drawn in", {{{10}}, {}}, {10}, false},
        {"unused for a while", unused, {10}, true},
    };
    for (const Case& c : cases) {
        set.Clear();
        for (const auto& frame : c.frames)
            Frame(frame);
        EXPECT_EQ(Made(c.then), c.madeAgain) << c.name;
    }
}

}  // namespace
