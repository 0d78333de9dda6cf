// The system's faces, found through fontconfig (loaded at the first look-up): the desktop's fonts.
#include "engine/sdl/font_faces.h"

#ifdef LUMATILE_FONTCONFIG
#include <strings.h>

#include "engine/sdl/fontconfig_api.h"
#endif

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace engine {

#ifdef LUMATILE_FONTCONFIG

namespace {

constexpr char32_t kHanProbe = 0x4E2D;  // a common Han character every Chinese face has

// fontconfig answers with its nearest face even when the family asked for is not installed, so the
// match's own names have to be compared. A face may carry several family names; the loop walks
// them by index until there are no more, ignoring letter case.
bool FamilyIs(const FontconfigApi& fc, FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; fc.PatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
            return true;
    return false;
}

// The charset belongs to the match and is not freed here; a match without one counts as not
// covering the character.
bool Covers(const FontconfigApi& fc, FcPattern* match, char32_t codepoint) {
    FcCharSet* charset = nullptr;
    return fc.PatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
           fc.CharSetHasChar(charset, codepoint);
}

// The best face for the pattern; accepted only when it is the family asked for (when one is) and has
// the probe character (when one is given).
std::optional<FontFace> Match(const FontconfigApi& fc, FcPattern* pattern, const char* family,
                              char32_t probe) {
    // Both substitutions must run before FontMatch, which expects the configured rules and the
    // defaults to be filled in already.
    fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
    // Match owns the pattern it is given: it is destroyed here, ahead of the null test, so both
    // ways out release it and the callers must not.
    fc.PatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    bool accepted = (!family || FamilyIs(fc, match, family)) && (!probe || Covers(fc, match, probe));
    if (accepted && fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The file string lives inside the match, so it is copied into the path before the match
        // is destroyed below. A file /fonts/a/B.ttf becomes the folder /fonts/a and the name
        // B.ttf.
        std::filesystem::path path = reinterpret_cast<const char*>(file);
        face.emplace();
        face->files = AssetFiles(path.parent_path());
        face->name = path.filename().string();
        fc.PatternGetInteger(match, FC_INDEX, 0, &face->index);
        FcChar8* name = nullptr;
        if (fc.PatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            face->family = reinterpret_cast<const char*>(name);
    }
    fc.PatternDestroy(match);
    return face;
}

// The weight is only a wish: Match tests the family and the probe character, so a family lacking
// that weight can still be accepted in another.
std::optional<FontFace> ByFamily(const FontconfigApi& fc, const char* family, int weight, char32_t probe) {
    FcPattern* pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    fc.PatternAddInteger(pattern, FC_WEIGHT, weight);
    return Match(fc, pattern, family, probe);
}

std::optional<FontFace> ByCoverage(const FontconfigApi& fc, char32_t probe) {
    FcPattern* pattern = fc.PatternCreate();
    fc.PatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcCharSet* charset = fc.CharSetCreate();
    fc.CharSetAddChar(charset, probe);
    fc.PatternAddCharSet(pattern, FC_CHARSET, charset);
    // The pattern holds its own reference to the set by now, so the local one is released.
    fc.CharSetDestroy(charset);
    return Match(fc, pattern, nullptr, probe);
}

// Preference is the order of the list. Its elements are computed before the call, so the later
// look-ups run even when the first succeeds.
FontFace First(std::initializer_list<std::optional<FontFace>> candidates, const char* what) {
    for (const auto& c : candidates)
        if (c)
            return *c;
    LogWarning("no {} font found; such texts are not drawn", what);
    return {};
}

}  // namespace

FontFaces SystemFontFaces() {
    FontFaces faces;
    std::string why;
    const FontconfigApi* api = Fontconfig(why);
    if (!api) {
        LogWarning("fontconfig could not be loaded ({}); no system font can be used", why);
        return faces;
    }
    const FontconfigApi& fc = *api;
    if (!fc.Init()) {
        LogWarning("fontconfig could not start; no system font can be used");
        return faces;
    }
    faces.latin = First(
        {ByFamily(fc, "Roboto", FC_WEIGHT_MEDIUM, 'A'), ByFamily(fc, "DejaVu Sans", FC_WEIGHT_BOOK, 'A')},
        "Latin");
    faces.latinBold =
        First({ByFamily(fc, "Roboto", FC_WEIGHT_BOLD, 'A'), ByFamily(fc, "DejaVu Sans", FC_WEIGHT_BOLD, 'A')},
              "bold Latin");
    // ByCoverage stands last because it names no family: whatever face fontconfig offers is taken
    // if it has the probe character.
    faces.cjk =
        First({ByFamily(fc, "WenQuanYi Micro Hei", FC_WEIGHT_REGULAR, kHanProbe),
               ByFamily(fc, "Noto Sans CJK SC", FC_WEIGHT_REGULAR, kHanProbe), ByCoverage(fc, kHanProbe)},
              "Chinese");
    Log("text faces: {} / {} / {}", faces.latin.family, faces.latinBold.family, faces.cjk.family);
    return faces;
}

#else

FontFaces SystemFontFaces() {
    return {};
}

#endif

}  // namespace engine
