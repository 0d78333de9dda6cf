// The more-games list, "moregame.json": the maker's other apps, one entry each, and its checked reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct MoreGameInfo {
    int id = 0;
    std::string name;
    int market = 0;
    int status = 0;
    std::string appid;
    std::string titlecn, titleen;
    std::string subtitlecn, subtitleen;
    std::string descn, desen;
    std::string imgcn, imgen;  // icon file names; imgcn serves both languages
    int orderid = 0;
};

struct MoreGameList {
    std::vector<MoreGameInfo> items;
    std::string error;  // why the text is not a list; empty when read
};

// A list past these is refused whole.
inline constexpr size_t kMaxMoreGameListBytes = size_t{1} << 20;
inline constexpr size_t kMaxMoreGameEntries = 200;

// The text is a JSON array of entries with the field names as keys. A field that is missing or of another
// type keeps its default, as the list's old readers did; an entry that is not an object, text that is not
// an array, or a list past the limits answers an error and no entries.
MoreGameList ParseMoreGameList(std::string_view text);
