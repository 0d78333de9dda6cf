// The merge passes alone, from a board set up cell by cell: which cells the first pass looks at, the
// chain they go on from, and how a drop's or a tool's end follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "board/rules_random.h"
#include "rules/apply.h"

namespace {

template <class E>
int Count(const rules::Events& events) {
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [](const rules::Event& e) { return std::holds_alternative<E>(e); }));
}

template <class E>
const E* First(const rules::Events& events) {
    for (const rules::Event& e : events)
        if (const E* found = std::get_if<E>(&e))
            return found;
    return nullptr;
}

TEST(ResolvePasses, CandidatesChainAndEnd) {
    struct Case {
        const char* name;
        uint64_t candidates;
        int chain;
        bool byTool;
        int merges;
        int chainCoins;  // paid after the merge, 0 for none
        bool newPiece;
    };
    // Three 3s at the top of the square board's first line: cells 0, 1, 2.
    const Case cases[] = {
        {"a candidate in the group merges", uint64_t{1} << 2, 0, false, 1, 0, true},
        {"no candidate in the group: no merge", uint64_t{1} << 40, 0, false, 0, 0, true},
        {"a tool looks at every cell and draws no piece", 0, 0, true, 1, 0, false},
        {"the chain goes on: the third merge pays a coin", uint64_t{1} << 2, 2, false, 1, 1, true},
    };
    for (const Case& c : cases) {
        rules::State state;
        state.board = rules::Board::Square;
        state.piece = {1, 0, {1, 2, 1, 0}};
        for (int cell : {0, 1, 2})
            state.number[static_cast<size_t>(cell)] = 3;
        rules::History history;
        SeededRandom random(5);
        rules::Events events;
        rules::ResolveInPlace(state, c.candidates, c.chain, c.byTool, history, random, &events);
        EXPECT_EQ(Count<rules::Merged>(events), c.merges) << c.name;
        if (c.merges) {
            EXPECT_EQ(First<rules::Merged>(events)->chain, c.chain + 1) << c.name;
            EXPECT_EQ(state.number[0], 4) << c.name;
        }
        const rules::ChainCoins* coins = First<rules::ChainCoins>(events);
        EXPECT_EQ(coins ? coins->coins : 0, c.chainCoins) << c.name;
        EXPECT_EQ(Count<rules::NewPiece>(events), c.newPiece ? 1 : 0) << c.name;
        ASSERT_NE(First<rules::Saved>(events), nullptr) << c.name;
        EXPECT_TRUE(First<rules::Saved>(events)->withHistory) << c.name;
        EXPECT_EQ(history.size(), 1u) << c.name;
    }
}

}  // namespace
