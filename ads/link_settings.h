// The game's outside identifiers and addresses: the two leaderboards, the store page, the maker's site and
// developer page, the share texts and the more-games addresses. They are per build, read from a file that
// ships with the game, never written in the code.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace OstraLib {

struct LinkSettings {
    static constexpr std::string_view kFileName = "links.json";

    // Index 0 the square board's, 1 the hexagon board's.
    std::array<std::string, 2> leaderboards;
    std::string storePage;
    std::string makerSite;
    std::string developerPage;
    std::string shareTextChinese;
    std::string shareTextEnglish;
    std::string moreGamesList;   // where the more-games list is fetched; empty: it is not fetched
    std::string moreGamesIcons;  // the icon server's folder, ending in '/'
};

// The build's settings: the program sets them before the scene starts; empty strings until then, so
// nothing is opened or sent.
LinkSettings& Links();

// The JSON form of assets/config/links.json: {"leaderboards": {"square", "hexagon"}, "storePage",
// "makerSite", "developerPage", "shareText": {"zh", "en"}, "moreGames": {"list", "icons"}}, every value a
// string and all of them present; addresses are empty or https (the list and icons may also be http to
// the loopback, for a local server). Anything else fails with the reason in `error`.
std::optional<LinkSettings> ParseLinkSettings(std::string_view json, std::string& error);
std::optional<LinkSettings> LoadLinkSettings(const std::filesystem::path& file, std::string& error);

}  // namespace OstraLib
