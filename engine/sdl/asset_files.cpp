/*
 * Opens and reads shipped files by joining a name to a root that is either a real folder or a
 * place inside the app package. The build's platform chooses the root, and Under narrows it while
 * keeping the package flag. Read goes through Open, so both share the same checks and report
 * failures through FileText.
 */
#include "engine/sdl/asset_files.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/sdl/asset_dir.h"

namespace engine {

AssetFiles AssetFiles::OfThisBuild() {
#if defined(__ANDROID__)
    return AssetFiles({}, true);
#elif defined(__EMSCRIPTEN__)
    return AssetFiles("assets");  // packed into the page's file system beside the program
#else
    return AssetFiles(FindAssetDir());
#endif
}

AssetFiles AssetFiles::MadeByThisBuild() {
#if defined(__ANDROID__)
    return AssetFiles("streaming_assets", true);
#elif defined(__EMSCRIPTEN__)
    return AssetFiles("streaming_assets");
#else
    return AssetFiles(FindStreamingAssetDir());
#endif
}

AssetFiles AssetFiles::Under(std::string_view folder) const {
    return AssetFiles(root_ / folder, inPackage_);
}

std::filesystem::path AssetFiles::Path(std::string_view name) const {
    return root_.empty() ? std::filesystem::path(name) : root_ / name;
}

std::string AssetFiles::Describe(std::string_view name) const {
    return Path(name).string();
}

SDL_RWops* AssetFiles::Open(std::string_view name, size_t maxBytes, FileText& why) const {
    std::filesystem::path path = Path(name);
    // A package entry is no regular file on disk, so only names in a folder can be checked before
    // opening.
    if (!inPackage_) {
        why = CheckRegularFile(path, maxBytes);
        if (!why.ok())
            return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        // Inside a package nothing but absence keeps a file from opening.
        why = FileText::Failure(inPackage_ ? ReadProblem::Absent : ReadProblem::Unreadable, SDL_GetError());
        return nullptr;
    }
    Sint64 size = SDL_RWsize(rw);
    // A negative size means unknown and passes here, leaving the cap to the reader; testing the
    // sign first keeps -1 from turning into a huge unsigned number.
    if (size >= 0 && static_cast<unsigned long long>(size) > maxBytes) {
        SDL_RWclose(rw);
        why = FileText::Failure(ReadProblem::TooLarge, fmt::format("is larger than {} bytes", maxBytes));
        return nullptr;
    }
    why = {};
    return rw;
}

FileText AssetFiles::Read(std::string_view name, size_t maxBytes) const {
    FileText result;
    // A failed Open leaves its reason in result; a successful one resets it, so the text starts
    // empty.
    SDL_RWops* rw = Open(name, maxBytes, result);
    if (!rw)
        return result;
    // The size a package reports may be unknown (-1); one byte beyond the cap tells a file too large.
    char buffer[4096];
    for (;;) {
        size_t n = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (n == 0)
            break;
        result.text.append(buffer, n);
        // Tested after the append, so a file of exactly maxBytes passes and the text outgrows the
        // cap by at most one 4096-byte buffer before it is dropped.
        if (result.text.size() > maxBytes) {
            SDL_RWclose(rw);
            return FileText::Failure(ReadProblem::TooLarge, fmt::format("is larger than {} bytes", maxBytes));
        }
    }
    SDL_RWclose(rw);
    return result;
}

}  // namespace engine
