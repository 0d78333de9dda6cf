/*
 * Turns the configuration service's wrapped JSON into typed lists. Each public function gives
 * ReadItems a lambda that fills one item, and the Read overloads copy a field when its key is
 * present. A bad value throws, and ReadItems turns the exception into an error text and an empty
 * optional, so the caller gets the whole list or nothing.
 */
#include "ads/config_item.h"

#include <nlohmann/json.hpp>

namespace OstraLib {
namespace {

using nlohmann::json;

// A missing key leaves `out` alone, but a key that holds something other than a string, null
// included, makes get throw.
void Read(const json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end())
        out = it->get<std::string>();
}

void Read(const json& j, const char* key, int& out) {
    if (auto it = j.find(key); it != j.end()) {
        // get<int> on its own would quietly turn 1.9 or true into 1, so anything but an integer is
        // refused first.
        if (!it->is_number_integer())
            throw std::runtime_error(std::string(key) + " is not an integer");
        out = it->get<int>();
    }
}

void Read(const json& j, const char* key, std::vector<VersionAd>& out) {
    auto it = j.find(key);
    if (it == j.end())
        return;
    // The conversion to a vector throws unless the value is an array.
    for (const json& e : it->get<std::vector<json>>()) {
        VersionAd ad;
        // find on a non-object reports no key instead of failing, so without this check a stray
        // number would pass as an entry of defaults.
        if (!e.is_object())
            throw std::runtime_error(std::string(key) + " holds a non-object");
        Read(e, "i", ad.i);
        Read(e, "n", ad.n);
        Read(e, "a", ad.a);
        Read(e, "g", ad.g);
        out.push_back(std::move(ad));
    }
}

// The array in "Items", each element read by `one`.
template <class T, class F>
std::optional<std::vector<T>> ReadItems(std::string_view wrapped, std::string& error, F one) {
    try {
        json doc = json::parse(wrapped);
        std::vector<T> out;
        // `at` throws when "Items" is missing, so a document without the list is an error and not
        // an empty list.
        for (const json& e : doc.at("Items").get<std::vector<json>>()) {
            if (!e.is_object())
                throw std::runtime_error("an item is not an object");
            out.push_back(one(e));
        }
        return out;
    } catch (const std::exception& e) {
        // Written on failure only; after a success the caller's string still holds whatever it
        // held before.
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<ConfigItem>> ConfigItemsFromJson(std::string_view wrapped, std::string& error) {
    return ReadItems<ConfigItem>(wrapped, error, [](const json& e) {
        ConfigItem item;
        Read(e, "conKey", item.conKey);
        Read(e, "conValue", item.conValue);
        return item;
    });
}

std::optional<std::vector<AdItem>> AdItemsFromJson(std::string_view wrapped, std::string& error) {
    return ReadItems<AdItem>(wrapped, error, [](const json& e) {
        AdItem item;
        Read(e, "v", item.v);
        Read(e, "g", item.g);
        Read(e, "c", item.c);
        Read(e, "banners", item.banners);
        Read(e, "inters", item.inters);
        Read(e, "videos", item.videos);
        return item;
    });
}

}  // namespace OstraLib
