// Fuzz target: any bytes as a script. Parsing either fails naming a line of the text, or gives commands
// in line order whose times are finite and not negative.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ScriptError error;
    std::optional<std::vector<ScriptCommand>> commands = ParseScript(text, error);
    if (!commands) {
        if (error.message.empty() || error.line < 1)
            std::abort();
        return 0;
    }
    int line = 0;
    for (const ScriptCommand& c : *commands) {
        if (c.line <= line || !std::isfinite(c.seconds) || c.seconds < 0 || !std::isfinite(c.at.x) ||
            !std::isfinite(c.at.y) || !std::isfinite(c.to.x) || !std::isfinite(c.to.y))
            std::abort();
        line = c.line;
    }
    return 0;
}
