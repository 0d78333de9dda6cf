// Reading the more-games list.
#include "ui/more_game_info.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "services/json_nesting.h"

namespace {

using Json = nlohmann::json;

// Turns the text of a list into entries, or into an error with no entries. ParseMoreGameList tests
// size, nesting, array form and entry count in that order, so the cheap refusals come before
// parsing. The Read overloads, picked by the type of the field, write only when the key exists
// with a fitting value, so the default set in MoreGameInfo survives otherwise.
void Read(const Json& entry, const char* key, int& out) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_number_integer()) {
        auto v = it->get<int64_t>();
        // Tested in 64 bits first, so a number too large for int keeps the default instead of
        // being cut to a wrong value.
        if (v >= INT32_MIN && v <= INT32_MAX)
            out = static_cast<int>(v);
    }
}

void Read(const Json& entry, const char* key, std::string& out) {
    auto it = entry.find(key);
    if (it != entry.end() && it->is_string())
        out = it->get<std::string>();
}

}  // namespace

MoreGameList ParseMoreGameList(std::string_view text) {
    MoreGameList list;
    if (text.size() > kMaxMoreGameListBytes) {
        list.error = fmt::format("the list is {} bytes, past {}", text.size(), kMaxMoreGameListBytes);
        return list;
    }
    if (std::string why = OstraLib::JsonNestingRefusal(text); !why.empty()) {
        list.error = "the list is " + why;
        return list;
    }
    // With false as last argument, malformed text gives a discarded value rather than an
    // exception.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        list.error = "the list is not a JSON array";
        return list;
    }
    if (json.size() > kMaxMoreGameEntries) {
        list.error = fmt::format("the list has {} entries, past {}", json.size(), kMaxMoreGameEntries);
        return list;
    }
    for (const Json& entry : json) {
        if (!entry.is_object()) {
            // Entries read before the bad one are dropped too, so a list with an error is always
            // empty.
            list.items.clear();
            list.error = "an entry is not an object";
            return list;
        }
        MoreGameInfo info;
        Read(entry, "id", info.id);
        Read(entry, "name", info.name);
        Read(entry, "market", info.market);
        Read(entry, "status", info.status);
        Read(entry, "appid", info.appid);
        Read(entry, "titlecn", info.titlecn);
        Read(entry, "titleen", info.titleen);
        Read(entry, "subtitlecn", info.subtitlecn);
        Read(entry, "subtitleen", info.subtitleen);
        Read(entry, "descn", info.descn);
        Read(entry, "desen", info.desen);
        Read(entry, "imgcn", info.imgcn);
        Read(entry, "imgen", info.imgen);
        Read(entry, "orderid", info.orderid);
        list.items.push_back(std::move(info));
    }
    return list;
}
