// The game's draws are the same numbers with every C++ library: first draws and a hash of ten thousand
// per case, as GCC's libstdc++ draws them with its standard distributions (the recorded games rest on
// them), and, where that library is the one built with, the standard distributions themselves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/core/random.h"

namespace engine {
namespace {

constexpr int kDraws = 10000;

uint64_t Mix(uint64_t hash, uint32_t value) {
    return (hash ^ value) * 1099511628211ull;
}
constexpr uint64_t kHashStart = 14695981039346656037ull;

uint32_t Bits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

struct IntCase {
    uint64_t seed;
    int min, maxExclusive;
    std::array<int, 6> first;
    uint64_t hash;
};

struct FloatCase {
    uint64_t seed;
    float min, max;
    std::array<float, 4> first;
    uint64_t hash;
};

// The range's top is excluded; the widest ranges make the draw reject words and draw again.
const IntCase kIntCases[] = {
    {1, 1, 5, {1, 1, 2, 1, 2, 4}, 0xf5a4c9d7cb286e34u},
    {31, 0, 63, {26, 20, 29, 10, 46, 61}, 0xc54497e73f5135c7u},
    {7, -3, 4, {2, 3, -3, 3, -3, -3}, 0x648dbc70e7dd55dau},
    {2,
     0,
     2147483647,
     {1940474869, 1825868205, 1683241631, 1987103340, 543106483, 291812586},
     0x6ebe0996b9c6a411u},
    {5,
     -2147483647 - 1,
     2147483647,
     {743308101, -1982150554, -1179876664, 755622982, -1759360813, -1733696067},
     0xf8d66a17bc3034b7u},
    {9, 0, 3, {1, 1, 2, 2, 0, 0}, 0xebfcb72074805584u},
};

// The range's top is included.
const FloatCase kFloatCases[] = {
    {1,
     0x0p+0f,
     0x1p+0f,
     {0x1.122decp-3f, 0x1.175c94p-3f, 0x1.ce0b4cp-2f, 0x1.587604p-6f},
     0x3802011ac2b8141du},
    {3,
     -0x1p-1f,
     0x1p-1f,
     {0x1.e1694p-5f, -0x1.3789b4p-2f, 0x1.71a0dp-4f, -0x1.3aa2fp-3f},
     0x85223835e29595b0u},
    {4,
     0x0p+0f,
     0x1.68p+8f,
     {0x1.1acc22p+8f, 0x1.46c1e8p+7f, 0x1.abdc48p+7f, 0x1.66e7a4p+4f},
     0xd1d25a77e4eaed23u},
    {8,
     -0x1.68p+6f,
     0x1.68p+6f,
     {-0x1.6d63p+1f, 0x1.2cad34p+6f, 0x1.04deacp+6f, 0x1.033af4p+6f},
     0x6cc04ff1cdb013abu},
    {11,
     0x1.333334p-2f,
     0x1.333334p-1f,
     {0x1.661b6ap-2f, 0x1.1065f4p-1f, 0x1.a75452p-2f, 0x1.04e8c8p-1f},
     0xf94419af729f6df1u},
};

TEST(RandomDraws, IntegersAreTheSameWithEveryLibrary) {
    for (const IntCase& c : kIntCases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", " << c.min << ".." << c.maxExclusive);
        Random random(c.seed);
        uint64_t hash = kHashStart;
        for (int i = 0; i < kDraws; ++i) {
            int v = random.Range(c.min, c.maxExclusive);
            if (i < 6) {
                EXPECT_EQ(v, c.first[i]) << "draw " << i;
            }
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            hash = Mix(hash, static_cast<uint32_t>(v));
        }
        EXPECT_EQ(hash, c.hash);
    }
}

TEST(RandomDraws, FloatsAreTheSameWithEveryLibrary) {
    for (const FloatCase& c : kFloatCases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", " << c.min << ".." << c.max);
        Random random(c.seed);
        uint64_t hash = kHashStart;
        for (int i = 0; i < kDraws; ++i) {
            float v = random.Range(c.min, c.max);
            if (i < 4) {
                EXPECT_EQ(v, c.first[i]) << "draw " << i;
            }
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            hash = Mix(hash, Bits(v));
        }
        EXPECT_EQ(hash, c.hash);
    }
}

TEST(RandomDraws, AnEmptyRangeAnswersItsBottomAndDrawsNothing) {
    Random random(3), untouched(3);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(2.5f, -1.0f), 2.5f);
    EXPECT_EQ(random.Range(0, 100), untouched.Range(0, 100));
}

#ifdef __GLIBCXX__
// Built with libstdc++: any seed and range draw what its standard distributions draw.
TEST(RandomDraws, MatchLibstdcxxsStandardDistributions) {
    for (uint64_t seed = 100; seed < 140; ++seed) {
        Random random(seed);
        std::mt19937_64 gen(seed);
        for (int i = 0; i < 500; ++i) {
            int low = -(i * 7919 % 1000);
            int top = low + 1 + (i * 104729 % (i % 3 == 0 ? 2000000000 : 97));
            ASSERT_EQ(random.Range(low, top), std::uniform_int_distribution<int>(low, top - 1)(gen));
            float a = static_cast<float>(low) / 7, b = a + static_cast<float>(i % 50) + 0.25f;
            ASSERT_EQ(random.Range(a, b),
                      std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1))(gen));
        }
    }
}
#endif

}  // namespace
}  // namespace engine
