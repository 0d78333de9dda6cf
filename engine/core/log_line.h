// What a log line may hold: printable text only, so a name or a damaged file never drives the terminal.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `line` with every control byte (C0, DEL, C1) and every byte outside well-formed UTF-8 written as an
// escape ("\n", "\t", "\r", else "\xNN"); other text, Chinese included, stays as it is.
std::string EscapeLogLine(std::string_view line);

}  // namespace engine
