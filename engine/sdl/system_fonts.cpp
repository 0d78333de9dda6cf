// The system's faces, found through fontconfig: the desktop's fonts.
#include "engine/sdl/font_faces.h"

#ifdef LUMATILE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <strings.h>
#endif

#include <initializer_list>
#include <optional>

#include "engine/core/log.h"

namespace engine {

#ifdef LUMATILE_FONTCONFIG

namespace {

constexpr char32_t kHanProbe = 0x4E2D;  // a common Han character every Chinese face has

bool FamilyIs(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
            return true;
    return false;
}

bool Covers(FcPattern* match, char32_t codepoint) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
           FcCharSetHasChar(charset, codepoint);
}

// The best face for the pattern; accepted only when it is the family asked for (when one is) and has
// the probe character (when one is given).
std::optional<FontFace> Match(FcPattern* pattern, const char* family, char32_t probe) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    bool accepted = (!family || FamilyIs(match, family)) && (!probe || Covers(match, probe));
    if (accepted && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        std::filesystem::path path = reinterpret_cast<const char*>(file);
        face.emplace();
        face->files = AssetFiles(path.parent_path());
        face->name = path.filename().string();
        FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            face->family = reinterpret_cast<const char*>(name);
    }
    FcPatternDestroy(match);
    return face;
}

std::optional<FontFace> ByFamily(const char* family, int weight, char32_t probe) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    return Match(pattern, family, probe);
}

std::optional<FontFace> ByCoverage(char32_t probe) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, probe);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
    return Match(pattern, nullptr, probe);
}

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
    if (!FcInit()) {
        LogWarning("fontconfig could not start; texts are not drawn");
        return faces;
    }
    faces.latin = First(
        {ByFamily("Roboto", FC_WEIGHT_MEDIUM, 'A'), ByFamily("DejaVu Sans", FC_WEIGHT_BOOK, 'A')}, "Latin");
    faces.latinBold =
        First({ByFamily("Roboto", FC_WEIGHT_BOLD, 'A'), ByFamily("DejaVu Sans", FC_WEIGHT_BOLD, 'A')},
              "bold Latin");
    faces.cjk = First({ByFamily("WenQuanYi Micro Hei", FC_WEIGHT_REGULAR, kHanProbe),
                       ByFamily("Noto Sans CJK SC", FC_WEIGHT_REGULAR, kHanProbe), ByCoverage(kHanProbe)},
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
