// Decimal text to float: the forms taken and refused, the nearest float.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/number_text.h"

namespace engine {
namespace {

struct Case {
    const char* text;
    // nullopt marks text that must be refused, which keeps a refusal apart from a valid 0.
    std::optional<float> value;
};

TEST(NumberText, TakesDecimalsAndRefusesEverythingElse) {
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218. "infinit" and "nano"
    // show that a word has to match as a whole, not by its beginning.
    const Case cases[] = {
        {"0", 0.0f},
        {"-3.3", -3.3f},
        {"2.5", 2.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"2e+1", 20.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},  // the nearest float, ties to even
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-Infinity", -std::numeric_limits<float>::infinity()},
        {"infinit", std::nullopt},
        {"nano", std::nullopt},
        {"1,5", std::nullopt},
        {"1e39", std::nullopt},  // beyond the largest float
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<float> got = ParseFloat(c.text);
        // This stops the test on a mismatch, so c.value is known to hold a number when it is read
        // below.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.value);
        }
    }
    // NaN is not equal to itself, so it cannot be a row of the table, which compares with
    // EXPECT_EQ.
    std::optional<float> nan = ParseFloat("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// The view ends after "12.75" with no zero byte there; a parser that looked for a terminator would
// run on into "xyz".
TEST(NumberText, ReadsOnlyTheGivenLengthOfText) {
    std::string_view text = "12.75xyz";
    EXPECT_EQ(ParseFloat(text.substr(0, 5)), 12.75f);
}

}  // namespace
}  // namespace engine
