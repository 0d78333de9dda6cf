// Every JSON the game reads from outside is measured for nesting before anything recurses over it: a
// document of brackets a few hundred kilobytes deep is refused with a reason, and the reader goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_unit_code.h"
#include "ads/config_item.h"
#include "ads/json_text.h"
#include "ads/link_settings.h"
#include "board/game_data.h"
#include "engine/store/settings_store.h"
#include "platform/ad_sandbox_config.h"
#include "services/json_nesting.h"
#include "support/log_capture.h"
#include "ui/local_leaderboard.h"
#include "ui/more_game_info.h"

namespace {

std::string DeepArrays(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

std::string DeepObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"Items\":";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int limit;
        bool refused;
    };
    std::vector<Case> cases = {
        {"[[[]]]", 3, false},
        {"[[[[]]]]", 3, true},
        {R"(["[[[[[[", "\"[[[[["])", 1, false},  // brackets in strings, an escaped quote among them
        {R"({"a":[{"b":[]}]})", 4, false},
        {"]]]]]][[[", 3, false},  // stray closers never make room below zero
        {"[[[[\"unterminated", 3, true},
        {DeepArrays(60000), 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(!OstraLib::JsonNestingRefusal(c.text, c.limit).empty(), c.refused);
    }
    EXPECT_EQ(OstraLib::JsonNestingRefusal("[[[[]]]]", 3), "nested deeper than 3 levels at byte 3");
}

// Each reader of outside JSON, answering its reason for a text it refuses (empty when it took it).
struct Reader {
    const char* name;
    std::function<std::string(const std::string&)> read;
};

TEST(JsonNesting, EveryReaderOfOutsideJsonRefusesADeepDocumentWithAReason) {
    // A reader that answers whether it took the text and sets its reason when not.
    auto reason = [](auto parse) {
        return [parse](const std::string& t) {
            std::string error;
            return parse(t, error) ? std::string() : error;
        };
    };
    std::vector<Reader> readers = {
        {"settings answer",
         reason([](auto& t, auto& e) { return OstraLib::ConfigItemsFromAnswer(t, e).has_value(); })},
        {"ad record", reason([](auto& t, auto& e) {
             std::vector<std::string> refused;
             return OstraLib::AdItemFromAnswer(t, e, refused).has_value();
         })},
        {"JSON object file",
         reason([](auto& t, auto& e) { return OstraLib::ParseJsonObject(t, e).has_value(); })},
        {"links file",
         reason([](auto& t, auto& e) { return OstraLib::ParseLinkSettings(t, e).has_value(); })},
        {"ad units file", reason([](auto& t, auto& e) { return OstraLib::ParseAdUnits(t, e).has_value(); })},
        {"ad sandbox file", reason([](auto& t, auto& e) { return ParseAdSandboxConfig(t, e).has_value(); })},
        {"more-games list", [](const std::string& t) { return ParseMoreGameList(t).error; }},
        {"hexagon saved game",
         reason([](auto& t, auto& e) { return HexDataListFromJson(t, &e).has_value(); })},
        {"square saved game",
         reason([](auto& t, auto& e) { return RectDataListFromJson(t, &e).has_value(); })},
        {"leaderboard record",
         [](const std::string& t) {
             auto store = engine::SettingsStore::OpenInMemory();
             store->SetString(LocalLeaderboard::kHexagonKey, t);
             LogCapture log;
             LocalLeaderboard::Load(*store, GameMode::Hexagon);
             return log.lines.empty() ? std::string() : log.lines.front();
         }},
    };
    for (const std::string& deep : {DeepArrays(60000), DeepObjects(60000), DeepArrays(5000)}) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(reader.name) + ", " + deep.substr(0, 12));
            std::string why = reader.read(deep);
            EXPECT_FALSE(why.empty());
            if (reader.name != std::string("leaderboard record")) {
                EXPECT_NE(why.find("nested deeper than 64 levels"), std::string::npos) << why;
            }
        }
    }
}

}  // namespace
