// Outside JSON is measured for nesting before any parser, copy or dump recurses over it: a few hundred
// kilobytes of brackets would otherwise run the stack out.
#pragma once

#include <string>
#include <string_view>

namespace OstraLib {

// Deeper than any document the game reads (the ad record nests five levels) and far from the stack's limit.
inline constexpr int kMaxJsonNesting = 64;

// Empty when the arrays and objects of `text` nest at most maxNesting deep, else the reason. One pass over
// the bytes, strings (and their escapes) skipped; the text need not be valid JSON, the parser judges that.
std::string JsonNestingRefusal(std::string_view text, int maxNesting = kMaxJsonNesting);

}  // namespace OstraLib
