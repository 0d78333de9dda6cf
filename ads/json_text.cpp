// JSON objects with the parser's own reason.
#include "ads/json_text.h"

#include <fmt/format.h>

#include "services/json_nesting.h"

namespace OstraLib {
namespace {

// what() starts with the exception's id in brackets, of no use to the reader.
std::string_view WithoutId(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    if (size_t close = what.find("] "); what.rfind('[', 0) == 0 && close != std::string_view::npos)
        what.remove_prefix(close + 2);
    return what;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string& error) {
    if (std::string why = JsonNestingRefusal(text); !why.empty()) {
        error = "not read: " + why;
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = fmt::format("not valid JSON at byte {}: {}", e.byte, WithoutId(e));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {  // a number too large for a double, say
        error = fmt::format("not valid JSON: {}", WithoutId(e));
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = fmt::format("not a JSON object but {} {}", doc.is_array() ? "an" : "a", doc.type_name());
        return std::nullopt;
    }
    return doc;
}

}  // namespace OstraLib
