// Reading the outside identifiers and addresses.
#include "ads/link_settings.h"

#include <stdexcept>

#include <fmt/format.h>

#include "ads/json_text.h"
#include "engine/net/url_policy.h"
#include "engine/store/file_text.h"

namespace OstraLib {
namespace {

using Json = nlohmann::json;

// Turns the links file into a LinkSettings, all or nothing. LoadLinkSettings reads the file and
// passes its text to ParseLinkSettings, which takes the fields out through Object, Text and
// Address. These helpers throw std::runtime_error at the first bad field and ParseLinkSettings
// catches it, so callers see only an empty optional and a reason. Neither function stores anything
// in Links(); that is left to the caller.
const Json& Object(const Json& root, const char* key) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_object())
        throw std::runtime_error(fmt::format("\"{}\" must be an object", key));
    return *it;
}

// The lookup uses key alone; path only names the field in the error, so a missing "zh" is reported
// as "shareText.zh".
std::string Text(const Json& object, const char* key, const char* path) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw std::runtime_error(fmt::format("\"{}\" must be a string", path));
    // The type check above has to come first: on a non-string, get would throw the JSON library's
    // own exception, which is not a std::runtime_error and would pass the catch in
    // ParseLinkSettings.
    return it->get<std::string>();
}

// Empty, or an address the web layer would ask.
std::string Address(const Json& object, const char* key, const char* path) {
    std::string url = Text(object, key, path);
    if (!url.empty()) {
        // An empty refusal means the address is accepted.
        if (std::string refusal = engine::net::UrlRefusal(url); !refusal.empty())
            throw std::runtime_error(fmt::format("\"{}\": {}", path, refusal));
    }
    return url;
}

}  // namespace

LinkSettings& Links() {
    static LinkSettings links;
    return links;
}

std::optional<LinkSettings> ParseLinkSettings(std::string_view json, std::string& error) {
    std::optional<Json> parsed = ParseJsonObject(json, error);
    if (!parsed)
        return std::nullopt;
    try {
        const Json& root = *parsed;
        // Filled field by field with copies, so a throw half way drops the partial result and
        // nothing in it refers to the parsed document.
        LinkSettings s;
        const Json& boards = Object(root, "leaderboards");
        s.leaderboards = {Text(boards, "square", "leaderboards.square"),
                          Text(boards, "hexagon", "leaderboards.hexagon")};
        s.storePage = Address(root, "storePage", "storePage");
        s.makerSite = Address(root, "makerSite", "makerSite");
        s.developerPage = Address(root, "developerPage", "developerPage");
        const Json& share = Object(root, "shareText");
        s.shareTextChinese = Text(share, "zh", "shareText.zh");
        s.shareTextEnglish = Text(share, "en", "shareText.en");
        const Json& more = Object(root, "moreGames");
        s.moreGamesList = Address(more, "list", "moreGames.list");
        s.moreGamesIcons = Address(more, "icons", "moreGames.icons");
        return s;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<LinkSettings> LoadLinkSettings(const std::filesystem::path& file, std::string& error) {
    engine::FileText text = engine::ReadFileText(file, engine::kJsonSettingLimit);
    if (!text.ok()) {
        error = text.reason;
        return std::nullopt;
    }
    return ParseLinkSettings(text.text, error);
}

}  // namespace OstraLib
