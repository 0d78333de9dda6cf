// Sorting a move's events into the steps the scene plays.
#include "play/move_plan.h"

#include <type_traits>

// Walks the events once, in order. Those that belong to a pass go to the latest one, so
// PassStarted must precede them; Cleared alone may come earlier, and then it lands in
// plan.cleared. PassStarted, Slid, Slid, Merged, PassStarted gives two passes: one with two slides
// and a merge, and an empty one, which PlayPass takes as the end of the move.
MovePlan PlanOf(const rules::Events& events) {
    MovePlan plan;
    for (const rules::Event& event : events)
        std::visit(
            [&plan](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                // Looked up anew for each event, since emplace_back can move the passes and leave
                // an older pointer dangling.
                PassPlan* pass = plan.passes.empty() ? nullptr : &plan.passes.back();
                // A type without a branch is passed over.
                if constexpr (std::is_same_v<E, rules::Refused>)
                    plan.refused = e;
                else if constexpr (std::is_same_v<E, rules::Paid>)
                    plan.paid = e;
                else if constexpr (std::is_same_v<E, rules::Landed>)
                    plan.landed.push_back(e);
                else if constexpr (std::is_same_v<E, rules::PassStarted>)
                    plan.passes.emplace_back();
                else if constexpr (std::is_same_v<E, rules::ChainCoins>)
                    pass->chainCoins = e;
                else if constexpr (std::is_same_v<E, rules::PointCoins>)
                    pass->pointCoins = e;
                else if constexpr (std::is_same_v<E, rules::Slid>)
                    pass->slides.push_back(e);
                else if constexpr (std::is_same_v<E, rules::Merged>)
                    pass->merged = e;
                else if constexpr (std::is_same_v<E, rules::Flew>)
                    pass->flights.push_back(e);
                else if constexpr (std::is_same_v<E, rules::Grew>)
                    pass->grown = e.number;
                else if constexpr (std::is_same_v<E, rules::Bombed>)
                    pass->bomb = true;
                else if constexpr (std::is_same_v<E, rules::Cleared>)
                    (pass ? pass->band : plan.cleared).push_back(e);
            },
            event);
    return plan;
}
