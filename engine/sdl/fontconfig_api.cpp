/*
 * Fills a table of fontconfig functions at run time, so the program can start without the library.
 * LoadFontconfigFrom does the loading and hands back a table only when it is complete. Fontconfig
 * wraps it for the whole process and records that it was asked, which FontconfigAsked reports
 * without loading anything.
 */
#include "engine/sdl/fontconfig_api.h"

#include <dlfcn.h>

#include <atomic>

#include "engine/core/loaded_library.h"

namespace engine {

std::unique_ptr<const FontconfigApi> LoadFontconfigFrom(const char* library, std::string& error) {
    void* handle = OpenLibrary(library, error);
    if (!handle)
        return nullptr;
    auto api = std::make_unique<FontconfigApi>();
    std::string missing;
    TakeSymbol(handle, "FcInit", api->Init, missing);
    TakeSymbol(handle, "FcPatternCreate", api->PatternCreate, missing);
    TakeSymbol(handle, "FcPatternDestroy", api->PatternDestroy, missing);
    TakeSymbol(handle, "FcPatternAddString", api->PatternAddString, missing);
    TakeSymbol(handle, "FcPatternAddInteger", api->PatternAddInteger, missing);
    TakeSymbol(handle, "FcPatternAddCharSet", api->PatternAddCharSet, missing);
    TakeSymbol(handle, "FcPatternGetString", api->PatternGetString, missing);
    TakeSymbol(handle, "FcPatternGetInteger", api->PatternGetInteger, missing);
    TakeSymbol(handle, "FcPatternGetCharSet", api->PatternGetCharSet, missing);
    TakeSymbol(handle, "FcCharSetCreate", api->CharSetCreate, missing);
    TakeSymbol(handle, "FcCharSetDestroy", api->CharSetDestroy, missing);
    TakeSymbol(handle, "FcCharSetAddChar", api->CharSetAddChar, missing);
    TakeSymbol(handle, "FcCharSetHasChar", api->CharSetHasChar, missing);
    TakeSymbol(handle, "FcConfigSubstitute", api->ConfigSubstitute, missing);
    TakeSymbol(handle, "FcDefaultSubstitute", api->DefaultSubstitute, missing);
    TakeSymbol(handle, "FcFontMatch", api->FontMatch, missing);
    // One check covers all the look-ups above, so a caller never meets a table with a gap in it.
    if (!missing.empty()) {
        error = std::string(library) + " has no " + missing;
        // Closing is possible here because FcInit has not been called yet and the table holding
        // the pointers is dropped on return.
        dlclose(handle);
        return nullptr;
    }
    // The handle is never closed: fontconfig's configuration, made by its FcInit, lasts the process.
    return api;
}

namespace {

std::atomic<bool> asked{false};

}  // namespace

const FontconfigApi* Fontconfig(std::string& error) {
    // Set before the load is tried, so a library that cannot be loaded still counts as asked for.
    asked = true;
    return LoadedOnce<FontconfigApi>(
        [](std::string& why) { return LoadFontconfigFrom(LUMATILE_FONTCONFIG_LIBRARY, why); }, error);
}

bool FontconfigAsked() {
    return asked;
}

}  // namespace engine
