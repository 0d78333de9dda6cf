// The files that ship with the game, by a name relative to the asset folder ("sprites/coin.svg"), read
// through SDL_RWops: from a folder on the desktop, from the package itself on a phone, where SDL reads a
// relative name from the app's own assets.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/file_text.h"

struct SDL_RWops;  // SDL's, declared so that the app can read assets without SDL's headers

namespace engine {

class AssetFiles {
  public:
    // Names relative to the folder `root`, or, in a package, to `root` inside the app's own assets.
    explicit AssetFiles(std::filesystem::path root, bool inPackage = false)
        : root_(std::move(root)), inPackage_(inPackage) {}
    // This build's assets: the package's on a phone, FindAssetDir() elsewhere.
    static AssetFiles OfThisBuild();
    // What the build made (the fonts, generated pictures): the package's "streaming_assets" on a phone,
    // FindStreamingAssetDir() elsewhere.
    static AssetFiles MadeByThisBuild();

    AssetFiles Under(std::string_view folder) const;

    // The file opened for reading (closed by the caller or by the SDL call it is handed to), or null
    // with the reason in `why`. In a folder, only a regular file of at most maxBytes is opened, so a pipe
    // never blocks the read.
    SDL_RWops* Open(std::string_view name, size_t maxBytes, FileText& why) const;
    // The whole file, under the cap.
    FileText Read(std::string_view name, size_t maxBytes) const;
    // Where a message says the file is.
    std::string Describe(std::string_view name) const;

  private:
    std::filesystem::path Path(std::string_view name) const;
    std::filesystem::path root_;
    bool inPackage_ = false;
};

}  // namespace engine
