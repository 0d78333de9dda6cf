/*
 * Measures how deeply a JSON text nests with one counter and no recursion, so even the deepest
 * input costs no stack.
 */
#include "services/json_nesting.h"

#include <fmt/format.h>

namespace OstraLib {

std::string JsonNestingRefusal(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (inString) {
            // The byte after a backslash is skipped unread, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting)
                return fmt::format("nested deeper than {} levels at byte {}", maxNesting, at);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

}  // namespace OstraLib
