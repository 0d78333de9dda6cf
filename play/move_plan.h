// A move's events as the scene plays them: the payment, the landing, then each merge pass; a continue's
// cleared cells.
#pragma once

#include <optional>
#include <vector>

#include "rules/events.h"

struct PassPlan {
    std::optional<rules::ChainCoins> chainCoins;
    std::optional<rules::PointCoins> pointCoins;
    std::vector<rules::Slid> slides;
    std::optional<rules::Merged> merged;
    std::vector<rules::Flew> flights;  // outer rings first
    int grown = 0;                     // the target's number after the merge
    bool bomb = false;
    std::vector<rules::Cleared> band;  // the bomb's cells, in clearing order
};

struct MovePlan {
    std::vector<rules::Landed> landed;
    std::optional<rules::Paid> paid;
    std::optional<rules::Refused> refused;
    bool busy = false;  // refused too: another move still plays
    std::vector<PassPlan> passes;
    std::vector<rules::Cleared> cleared;  // a continue's cells
};

MovePlan PlanOf(const rules::Events& events);
