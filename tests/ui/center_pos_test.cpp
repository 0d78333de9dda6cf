// The tutorial's focus overlays: the window parameters they give their material on a 720x1280 screen (just
// narrower than 40:71), for both boards, in the order they are set.
#include "ui/center_pos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "support/game_fixture.h"

namespace {

// Adds a reader of parameter names to the headless game. Comparing the whole list of names makes a
// missing, extra or reordered parameter fail, which single value checks would miss.
class FocusOverlays : public GameFixture {
  protected:
    // Name and value of every parameter, in the order set.
    static std::vector<std::string> Names(const FocusMaterial& mat) {
        // Only the names are collected; the tests read the values they check through GetFloat.
        std::vector<std::string> out;
        for (const auto& [name, value] : mat.parameters())
            out.push_back(name);
        return out;
    }
};

TEST_F(FocusOverlays, TheBoardWindowFollowsTheSlotAndTheScreenShape) {
    struct Case {
        GameMode mode;
        std::vector<std::string> names;
    };
    for (const Case& c :
         {Case{GameMode::Hexagon,
               {"_Rad", "_WH", "_CenX", "_CenY", "_Width", "_height", "_offsetX", "_offsetY"}},
          Case{GameMode::Rectangle,
               {"_height", "_offsetX", "_offsetY", "_height2", "_offsetX2", "_offsetY2"}}}) {
        SCOPED_TRACE(c.mode == GameMode::Hexagon ? "hexagon" : "square");
        // The first launch gives a store to write the flag into; the second, over the same data
        // folder, builds the scene with the flag already stored.
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        Launch();
        StartMode(c.mode);
        Step(30);
        ASSERT_NE(CenterPos::Instance, nullptr);
        CenterPos::Instance->SetUp();
        const FocusMaterial& mat = *CenterPos::Instance->FocusMat;
        EXPECT_EQ(Names(mat), c.names);
        // m = 0.5633803 / 0.5625; the slot at world (0, -6) is 6 x 640 / (the camera's half height) pixels
        // below the middle.
        const float m = 0.5633803f / 0.5625f;
        const float half = eng().scene().Find("Main Camera")->Get<engine::Camera>()->orthographicSize;
        // Counted from the bottom of the screen. With half near 10.016 the slot is 383.4 pixels
        // below the middle, so slotY is about 256.6 and the offset expected below is 383.4 / 640 =
        // 0.599.
        const float slotY = 640 - 6 * 640 / half;
        EXPECT_NEAR(mat.GetFloat("_offsetX"), 0, 1e-4);
        EXPECT_NEAR(mat.GetFloat("_offsetY"), (1280 - slotY - 640) / 640, 1e-3);
        if (c.mode == GameMode::Hexagon) {
            EXPECT_FLOAT_EQ(mat.GetFloat("_Rad"), 0.5f);
            // m is about 1.00157, so 1.8 becomes 1.8028 and 2.5 becomes 2.4961. The tolerance is
            // fine enough to tell multiplying from dividing, and either from no scaling.
            EXPECT_NEAR(mat.GetFloat("_WH"), 1.8f * m, 1e-5);
            EXPECT_NEAR(mat.GetFloat("_Width"), 2.5f / m, 1e-5);
            EXPECT_NEAR(mat.GetFloat("_CenX"), 0.5f, 1e-4);
        } else {
            EXPECT_NEAR(mat.GetFloat("_height"), 1.5f * m, 1e-5);
            EXPECT_NEAR(mat.GetFloat("_height2"), 0.385f * m, 1e-5);
        }
    }
}

TEST_F(FocusOverlays, TheInterfaceWindowIsSetWhenTheGameScreenStarts) {
    Launch();
    eng().store().SetInt("IsTutorial", 1);
    Launch();
    StartMode(GameMode::Hexagon);
    Step(2);
    // Unlike the board window, nothing here calls SetUp: the parameters must have been set by the
    // frames run so far.
    ASSERT_NE(UICenterPos::Instance, nullptr);
    const float g = 0.5633803f / 0.5625f;
    EXPECT_NEAR(UICenterPos::Instance->GetSizeRatio(), 10 * g, 1e-4);
    const FocusMaterial& mat = *UICenterPos::Instance->FocusMat;
    EXPECT_EQ(Names(mat), (std::vector<std::string>{"_Height", "_Width", "_CenX", "_CenY"}));
    EXPECT_NEAR(mat.GetFloat("_Height"), 0.06f * g, 1e-5);
    EXPECT_NEAR(mat.GetFloat("_Width"), 0.2f * g, 1e-5);
    EXPECT_NEAR(mat.GetFloat("_CenX"), 0.5f, 1e-3) << "the tools are in the middle";
    EXPECT_LT(mat.GetFloat("_CenY"), 0.5f) << "and below it";
}

}  // namespace
