// Reading a JSON object from a file's text, with a reason a person can act on when it is not one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace OstraLib {

// The parsed object; nothing when the text is not JSON (the reason gives the parser's message and the byte
// where it stopped), is JSON but not an object, or nests deeper than kMaxJsonNesting.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string& error);

}  // namespace OstraLib
