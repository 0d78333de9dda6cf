// Damaged files moved aside instead of lost: "<name>.corrupt", with the two before it kept as well.
#pragma once

#include <filesystem>

namespace engine {

// How many damaged copies of one file are kept.
inline constexpr int kCorruptCopiesKept = 3;

// The newest copy is "<name>.corrupt", older ones "<name>.corrupt.1" and "<name>.corrupt.2".
std::filesystem::path CorruptCopyName(const std::filesystem::path& file, int age);

// Moves `file` to "<name>.corrupt", shifting the older copies one along and dropping the oldest. True when
// the file is out of the way afterwards (also when there was none); failures are logged. Never throws.
bool MoveAsideAsCorrupt(const std::filesystem::path& file) noexcept;

}  // namespace engine
