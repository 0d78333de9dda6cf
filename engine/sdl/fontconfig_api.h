// fontconfig loaded at the first look-up of a system face: the bundled fonts hold every text the game
// writes, so most runs never map the library nor read the desktop's font configuration.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

namespace engine {

// The fontconfig functions the system faces' look-up calls, taken from the library once it is loaded.
struct FontconfigApi {
    decltype(&FcInit) Init;
    decltype(&FcPatternCreate) PatternCreate;
    decltype(&FcPatternDestroy) PatternDestroy;
    decltype(&FcPatternAddString) PatternAddString;
    decltype(&FcPatternAddInteger) PatternAddInteger;
    decltype(&FcPatternAddCharSet) PatternAddCharSet;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternGetInteger) PatternGetInteger;
    decltype(&FcPatternGetCharSet) PatternGetCharSet;
    decltype(&FcCharSetCreate) CharSetCreate;
    decltype(&FcCharSetDestroy) CharSetDestroy;
    decltype(&FcCharSetAddChar) CharSetAddChar;
    decltype(&FcCharSetHasChar) CharSetHasChar;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontMatch) FontMatch;
};

// Loads the library of this name: the table, or null with `error` set to the reason. A loaded library
// stays for the rest of the process.
std::unique_ptr<const FontconfigApi> LoadFontconfigFrom(const char* library, std::string& error);

// The build's fontconfig, loaded once for the whole process from any thread; null with `error` when it
// cannot be, in every call.
const FontconfigApi* Fontconfig(std::string& error);

// Whether anything in this process asked for Fontconfig yet.
bool FontconfigAsked();

}  // namespace engine
