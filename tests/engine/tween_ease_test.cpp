// The easing curves: their ends, their shapes, known values and their names.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// The loops below cover exactly the curves listed here, so a new curve has to be added by hand to
// be checked by them.
constexpr std::string_view kAllNames[] = {"Linear",  "InSine",    "OutSine",   "InQuad",
                                          "OutQuad", "InQuart",   "OutQuint",  "OutExpo",
                                          "OutBack", "InOutBack", "OutBounce", "InOutQuart"};

// value() throws when the name is unknown, so a misspelt entry fails the test instead of quietly
// evaluating some other curve.
Ease Named(std::string_view name) {
    return EaseFromName(name).value();
}

TEST(EaseTest, EveryNameMapsToItsCurveAndOthersToNone) {
    for (std::string_view name : kAllNames)
        EXPECT_TRUE(EaseFromName(name).has_value()) << name;
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("InOutBack"), Ease::InOutBack);
    // Lookup is case-sensitive, and an unknown or empty name gives nullopt, not a default curve.
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(EaseFromName("OutElastic"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (std::string_view name : kAllNames) {
        // Exact comparison at both ends: a tween that finishes must land on its end value without
        // a rounding remainder.
        EXPECT_EQ(Evaluate(Named(name), 0), 0.0f) << name;
        EXPECT_EQ(Evaluate(Named(name), 1), 1.0f) << name;
    }
}

TEST(EaseTest, CurvesWithoutOvershootOrBounceNeverGoBack) {
    for (std::string_view name : kAllNames) {
        // These three break the rule by design: the Back curves leave the range from 0 to 1, and
        // OutBounce drops again after touching 1.
        if (name == "OutBack" || name == "InOutBack" || name == "OutBounce")
            continue;
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = Evaluate(Named(name), static_cast<float>(i) / 1000);
            // Since previous starts at 0, this also keeps the curve from going below 0. Equal
            // neighbours are allowed, because a curve may be too flat near an end for floats to
            // tell two samples apart.
            ASSERT_GE(v, previous) << name << " at " << i;
            ASSERT_LE(v, 1.0f) << name << " at " << i;
            previous = v;
        }
    }
}

TEST(EaseTest, BackCurvesOvershootByAboutTenPercent) {
    float highest = 0;
    float lowest = 0;
    float inOutHighest = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000;
        highest = std::max(highest, Evaluate(Ease::OutBack, t));
        lowest = std::min(lowest, Evaluate(Ease::InOutBack, t));
        inOutHighest = std::max(inOutHighest, Evaluate(Ease::InOutBack, t));
    }
    EXPECT_NEAR(highest, 1.1f, 0.002f);
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    EXPECT_NEAR(inOutHighest, 1.1f, 0.002f);
}

TEST(EaseTest, OutBounceTouchesOneBetweenBounces) {
    // The first two contacts come at about 0.364 and 0.727. Halfway between them, at about 0.545,
    // the curve has to be down near 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5f);
    EXPECT_LT(Evaluate(Ease::OutBounce, 1.5f / 2.75f), 0.76f);
}

struct KnownValue {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownValues) {
    // The values can be worked out by hand. OutExpo at 0.1 is 1 - 2^-1 = 0.5, and at 0.5 it is 1 -
    // 2^-5 = 0.96875. InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and at 0.75 it mirrors that as 1
    // - 0.03125.
    const KnownValue cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
    };
    for (const KnownValue& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

}  // namespace
}  // namespace engine
