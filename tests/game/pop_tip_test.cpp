// The pop-up tip: it shows whole, rises a little and fades once, then goes back and hides; asking again
// meanwhile only changes its words.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "ui/pop_tip_ui.h"

namespace {

class PopTip : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
        Step(1);
        tips = PopTipUI::instance;
        ASSERT_NE(tips, nullptr);
        text = tips->popUp;
        box = text->node().parent();
        home = box->position();
    }
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    PopTipUI* tips = nullptr;
    engine::UiText* text = nullptr;
    engine::Node* box = nullptr;
    engine::Vec3 home;
};

// Whole for long enough to read (about two seconds, a little higher), then faded and gone.
TEST_F(PopTip, StaysWholeLongEnoughToReadThenFadesAndGoesBackHidden) {
    ASSERT_FALSE(box->activeSelf());
    tips->PopTip("Not Enough");
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(text->text, "Not Enough");
    Wait(1.6f);
    EXPECT_EQ(text->color.a, 1) << "still whole after 1.6 s";
    EXPECT_GT(box->position().y, home.y);
    EXPECT_LT(box->position().y, home.y + PopTipUI::kRise);
    Wait(0.55f);  // a frame short of the end
    EXPECT_LT(text->color.a, 0.2f);
    EXPECT_NEAR(box->position().y, home.y + PopTipUI::kRise, 0.01f);
    Wait(0.05f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_NEAR(box->position().y, home.y, 1e-4);
    EXPECT_EQ(text->color.a, 1);
}

TEST_F(PopTip, AskingAgainWhileRisingOnlyChangesTheWords) {
    tips->PopTip("Not Enough");
    Wait(0.5f);
    float y = box->position().y;
    float alpha = text->color.a;
    tips->PopTip("Not Ready");
    EXPECT_EQ(text->text, "Not Ready");
    EXPECT_FLOAT_EQ(box->position().y, y);
    EXPECT_FLOAT_EQ(text->color.a, alpha);
    // The first request's timing holds: back and hidden 2.2 s after it.
    Wait(1.7f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_NEAR(box->position().y, home.y, 1e-4);

    // A request after it has gone starts a new rise from the same place.
    tips->PopTip("Not Ready");
    Wait(2.1f);
    EXPECT_TRUE(box->activeSelf());
    Wait(0.15f);
    EXPECT_FALSE(box->activeSelf());
}

}  // namespace
