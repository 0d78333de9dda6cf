/*
 * Turns the text of a service answer into a settings list or an ad-distribution record. Both entry
 * points parse through one helper, then fill their structs with Read overloads that leave a field
 * alone when its key is absent. Failures come in two grades: a malformed document or a wrongly
 * typed field throws, and the entry point turns that into the error text and an empty result,
 * while a bad network, weight or group drops just its own ad entry and leaves a reason in the
 * refused list.
 */
#include "ads/config_item.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "services/json_nesting.h"

namespace OstraLib {
namespace {

using nlohmann::json;

// get throws on anything but a string, null included, which fails the whole answer.
void Read(const json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end())
        out = it->get<std::string>();
}

// An integer of int's range, else the reason; 4294967300 is not 4.
std::optional<int> IntOf(const json& value, std::string& why) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so the signed branch has to exclude them. Both branches compare at 64 bits before
    // narrowing to int.
    if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
        return static_cast<int>(value.get<uint64_t>());
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT_MIN &&
        value.get<int64_t>() <= INT_MAX)
        return static_cast<int>(value.get<int64_t>());
    // A number written as 1.0 is a float to the parser and ends as "not an integer".
    why = value.is_number_integer() ? "past int" : "not an integer";
    return std::nullopt;
}

void Read(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end())
        return;
    std::string why;
    std::optional<int> v = IntOf(*it, why);
    if (!v)
        throw std::runtime_error(fmt::format("{} is {}", key, why));
    out = *v;
}

// Empty when the entry's field is absent or within [low, high]; else why not.
std::string RangeRefusal(const json& e, const char* key, int low, int high, int& out) {
    // Returns the reason instead of throwing, for a wrong type as well, so one bad value costs one
    // entry. out is written only on success: "a" of -1 yields "a -1 is outside 0..1000000" and
    // leaves it untouched.
    auto it = e.find(key);
    if (it == e.end())
        return {};
    std::string why;
    std::optional<int> v = IntOf(*it, why);
    if (!v)
        return fmt::format("{} is {}", key, why);
    if (*v < low || *v > high)
        return fmt::format("{} {} is outside {}..{}", key, *v, low, high);
    out = *v;
    return {};
}

void Read(const json& j, const char* key, std::vector<VersionAd>& out, std::vector<std::string>& refused) {
    auto it = j.find(key);
    if (it == j.end())
        return;
    if (!it->is_array())
        throw std::runtime_error(std::string(key) + " is not a list");
    int index = 0;
    for (const json& e : *it) {
        if (!e.is_object())
            throw std::runtime_error(std::string(key) + " holds a non-object");
        VersionAd ad;
        // Read before the ranges so that a refusal can name the entry. This is the throwing Read,
        // so an n that is no string fails the whole answer.
        Read(e, "n", ad.n);
        std::string why = RangeRefusal(e, "i", 0, AD_NUM - 1, ad.i);
        // Checking ends at the first reason, so an entry adds at most one line to refused.
        if (why.empty())
            why = RangeRefusal(e, "a", 0, kMaxAdWeight, ad.a);
        if (why.empty())
            why = RangeRefusal(e, "g", 0, kMaxAdGroup, ad.g);
        if (why.empty())
            out.push_back(std::move(ad));
        else
            refused.push_back(fmt::format("{} entry {} ({}): {}", key, index, ad.n, why));
        // Counts refused entries too, so the logged index is the zero-based position in the
        // received list.
        ++index;
    }
}

// The answer parsed, once its nesting is known to be shallow; the parser's message otherwise.
json Parse(std::string_view answer) {
    if (std::string why = JsonNestingRefusal(answer); !why.empty())
        throw std::runtime_error(why);
    return json::parse(answer);
}

}  // namespace

std::optional<std::vector<ConfigItem>> ConfigItemsFromAnswer(std::string_view answer, std::string& error) {
    try {
        json doc = Parse(answer);
        if (!doc.is_array())
            throw std::runtime_error(fmt::format("the answer is a JSON {}, not a list", doc.type_name()));
        std::vector<ConfigItem> out;
        for (const json& e : doc) {
            if (!e.is_object())
                throw std::runtime_error("an item is not an object");
            ConfigItem item;
            Read(e, "conKey", item.conKey);
            Read(e, "conValue", item.conValue);
            out.push_back(std::move(item));
        }
        return out;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<AdItem> AdItemFromAnswer(std::string_view answer, std::string& error,
                                       std::vector<std::string>& refused) {
    try {
        json doc = Parse(answer);
        if (!doc.is_object())
            throw std::runtime_error(fmt::format("the answer is a JSON {}, not an object", doc.type_name()));
        AdItem item;
        Read(doc, "v", item.v);
        Read(doc, "g", item.g);
        Read(doc, "c", item.c);
        // The three lists share refused, and the key in each reason tells them apart. Reasons
        // gathered before a later field throws stay there although no item is returned.
        Read(doc, "banners", item.banners, refused);
        Read(doc, "inters", item.inters, refused);
        Read(doc, "videos", item.videos, refused);
        return item;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace OstraLib
