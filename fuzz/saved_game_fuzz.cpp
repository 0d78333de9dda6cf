// Fuzz target: any bytes as either board's saved game. A file the loader accepts becomes a state whose
// records write out as the same text and load again into the same state.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/game_data.h"
#include "board/saved_game_state.h"

namespace {

template <class Record>
void RoundTrip(const Record& record, rules::Board board) {
    SavedGameSettings settings;
    rules::State state = StateFromSaved(record, settings);
    if (state.board != board)
        std::abort();
    for (int8_t n : state.number)
        if (n != rules::kEmpty && (n < 1 || n > 9))
            std::abort();
    std::string written =
        board == rules::Board::Hexagon ? ToJson(ToHexDataList(state)) : ToJson(ToRectDataList(state));
    if (written != ToJson(record))
        std::abort();
    auto again = board == rules::Board::Hexagon ? StateFromSaved(*HexDataListFromJson(written), settings)
                                                : StateFromSaved(*RectDataListFromJson(written), settings);
    if (!(again == state))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (std::optional<HexDataList> hex = HexDataListFromJson(text, &error))
        RoundTrip(*hex, rules::Board::Hexagon);
    else if (error.empty())
        std::abort();
    error.clear();
    if (std::optional<RectDataList> rect = RectDataListFromJson(text, &error))
        RoundTrip(*rect, rules::Board::Square);
    else if (error.empty())
        std::abort();
    return 0;
}
