// Reading the back table.
#include "ui/back_table.h"

#include <algorithm>

// Both scans ask the rows in table order and stop at the first match, so row order decides which
// screen counts as topmost.
const BackRow* TopShown(const std::vector<BackRow>& rows) {
    auto top = std::find_if(rows.begin(), rows.end(), [](const BackRow& row) { return row.shown(); });
    return top == rows.end() ? nullptr : &*top;
}

bool AnyHoldingShown(const std::vector<BackRow>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const BackRow& row) { return row.holdsInput && row.shown(); });
}
