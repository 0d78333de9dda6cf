// Fuzz target: any text through the more-games list reader; an answer is entries within the limit, or an
// error with none.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/more_game_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MoreGameList list = ParseMoreGameList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!list.error.empty() && !list.items.empty())
        std::abort();
    if (list.items.size() > kMaxMoreGameEntries)
        std::abort();
    return 0;
}
