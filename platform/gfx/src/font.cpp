// Face matching, FreeType faces and sizes, metrics and glyph rendering.
#include "font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "gdi_internal.h"
#include "platform/codepage.h"
#include "platform/gdi_surface.h"

namespace tarvex::gfx {

// Turns a LOGFONT into a ready-to-draw FontInstance and rasterises its glyphs on demand. The
// requested face name goes through an alias table, fontconfig picks a file for it, FreeType opens
// that file, and the platform metrics are computed from the font's own tables. One process-wide
// Engine, used under FontLock(), holds the FreeType library, the fontconfig configuration and the
// caches. FreeType faces are shared between instances of different sizes, so glyph code has to set
// the size and transform before loading and clear the transform afterwards.
struct FontFace {
    FT_Face face = nullptr;
    std::string file;
    int index = 0;
    bool bold = false, italic = false;
    ~FontFace() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// The face map holds weak pointers, so a face closes once the last instance or fallback slot using
// it goes; the instance map holds strong ones, so a font stays built until another configuration
// is loaded.
struct Engine {
    FT_Library library = nullptr;
    FcConfig* config = nullptr;  // null = fontconfig's current configuration
    std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
    std::map<std::string, std::shared_ptr<FontInstance>> instances;  // by LOGFONT key
    // The Chinese fallback face for regular [0] and bold [1] requests.
    std::shared_ptr<FontFace> cjkFallback[2];
    // Records that the lookup was tried, not that it succeeded, so a system without the fallback
    // is not searched again for each new font.
    bool cjkLooked[2] = {false, false};

    Engine() {
        FT_Init_FreeType(&library);

        if (const char* file = std::getenv("TARVEX_FONTCONFIG_FILE"); file && *file) Load(file);
    }
    // Builds the new configuration completely before touching the old one, so a file that fails to
    // load leaves the current fonts in use. On success the cached instances and fallbacks are
    // dropped, as they were matched against the old configuration; callers still holding an
    // instance keep it.
    bool Load(const std::string& file) {
        FcConfig* c = FcConfigCreate();
        if (!FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
            !FcConfigBuildFonts(c)) {
            FcConfigDestroy(c);
            return false;
        }
        if (config) FcConfigDestroy(config);
        config = c;
        instances.clear();
        for (int bold = 0; bold < 2; ++bold) {
            cjkFallback[bold].reset();
            cjkLooked[bold] = false;
        }
        return true;
    }
};

void ReleaseFontConfig();

// Made on first use, under FontLock(); kept for the whole process.
Engine& TheEngine() {
    // The engine is allocated and not deleted, so the FreeType library outlives font objects
    // destroyed during exit. Callers take FontLock() first, which also constructs the mutex before
    // the exit handler is registered; exit runs in reverse order, so the mutex still exists when
    // the handler locks it.
    static Engine* e = [] {
        auto* engine = new Engine;
        std::atexit(ReleaseFontConfig);
        return engine;
    }();
    return *e;
}

// fontconfig keeps its configuration and caches until it is told to let them go. They are let go
// at exit, so a leak checker sees a clean process: matching fontconfig's leftovers against a
// suppression made it read every loaded library's symbols, a third of a short test program's
// time. A font call after this (another exit handler drawing) starts fontconfig again.
void ReleaseFontConfig() {
    std::lock_guard<std::recursive_mutex> g(FontLock());
    Engine& e = TheEngine();
    if (e.config) {
        FcConfigDestroy(e.config);
        // Cleared so that a later call passes null, meaning fontconfig's current configuration,
        // and not a freed pointer.
        e.config = nullptr;
    }
    FcFini();
}

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which UTF-8 bytes above
    // 0x7F become where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Names are compared with the lower-cased UTF-8 request, so entries must be lower case themselves.
// forceBold raises the weight to at least FW_BOLD, for heavy faces replaced by a family with
// lighter strokes.
struct Alias {
    const char* name;
    const char* family;
    bool forceBold;
};

// The faces the product names, mapped to installed families.
constexpr Alias kAliases[] = {
    {"", "DejaVu Sans", false},
    {"system", "DejaVu Sans", false},
    {"ms shell dlg", "DejaVu Sans", false},
    {"ms shell dlg 2", "DejaVu Sans", false},
    {"ms sans serif", "DejaVu Sans", false},
    {"microsoft sans serif", "DejaVu Sans", false},
    {"tahoma", "DejaVu Sans", false},
    {"arial", "DejaVu Sans", false},
    {"segoe ui", "DejaVu Sans", false},
    {"verdana", "DejaVu Sans", false},
    {"helvetica", "DejaVu Sans", false},
    {"impact", "DejaVu Sans Condensed", true},
    {"arial black", "DejaVu Sans", true},
    {"courier", "DejaVu Sans Mono", false},
    {"courier new", "DejaVu Sans Mono", false},
    {"terminal", "DejaVu Sans Mono", false},
    {"fixedsys", "DejaVu Sans Mono", false},
    {"consolas", "DejaVu Sans Mono", false},
    {"lucida console", "DejaVu Sans Mono", false},
    {"times new roman", "DejaVu Serif", false},
    {"times", "DejaVu Serif", false},
    {"georgia", "DejaVu Serif", false},
    {"宋体", "WenQuanYi Micro Hei", false},
    {"新宋体", "WenQuanYi Micro Hei", false},
    {"simsun", "WenQuanYi Micro Hei", false},
    {"nsimsun", "WenQuanYi Micro Hei", false},
    {"黑体", "WenQuanYi Micro Hei", false},
    {"simhei", "WenQuanYi Micro Hei", false},
    {"微软雅黑", "WenQuanYi Micro Hei", false},
    {"microsoft yahei", "WenQuanYi Micro Hei", false},
    {"楷体", "WenQuanYi Micro Hei", false},
    {"kaiti", "WenQuanYi Micro Hei", false},
};

// Returns the same object for the same file and index as long as someone holds it, which lets
// callers compare faces by pointer. An expired entry is simply overwritten by the newly opened
// face.
std::shared_ptr<FontFace> OpenFace(Engine& e, const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    if (auto it = e.faces.find(key); it != e.faces.end())
        if (auto f = it->second.lock()) return f;
    auto f = std::make_shared<FontFace>();
    if (FT_New_Face(e.library, file.c_str(), index, &f->face) != 0) {
        f->face = nullptr;
        return nullptr;
    }
    f->file = file;
    f->index = index;
    f->bold = (f->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    f->italic = (f->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    e.faces[key] = f;
    return f;
}

// Asks fontconfig for the closest font, not an exact one: an unknown family still gives a face,
// and a bold or italic request may return a plain one. Callers therefore check the style flags
// OpenFace read from the file. Null means no match or a file FreeType could not open.
std::shared_ptr<FontFace> MatchFace(Engine& e, const std::string& family, int weight, bool italic,
                                    bool mono, const char* lang = nullptr) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (mono) FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
    if (lang) {
        FcLangSet* ls = FcLangSetCreate();
        FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(pat, FC_LANG, ls);
        FcLangSetDestroy(ls);
    }
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // the second fills in defaults for properties not set.
    FcConfigSubstitute(e.config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(e.config, pat, &res);
    FcPatternDestroy(pat);
    if (!m) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    std::shared_ptr<FontFace> f;
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        f = OpenFace(e, reinterpret_cast<const char*>(file), index);
    }
    // The file string belongs to this pattern, so the pattern is released only after OpenFace has
    // made its copy.
    FcPatternDestroy(m);
    return f;
}

// Uses the raw bytes of the fields before the name, then the name only up to its terminator, so
// leftover bytes after the terminator do not create a second instance of the same font. strnlen
// also covers a name that fills the array with no terminator.
std::string LogFontKey(const LOGFONT& lf) {
    std::string k(reinterpret_cast<const char*>(&lf), offsetof(LOGFONT, lfFaceName));
    k.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return k;
}

}  // namespace

// Recursive because locked functions call each other: ResolveFont holds the lock while
// MakeFontInstance takes it again.
std::recursive_mutex& FontLock() {
    static std::recursive_mutex m;
    return m;
}

bool UseFontConfigFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> g(FontLock());
    return TheEngine().Load(path);
}

// The body runs before the faces member is destroyed, so each size is released while its face is
// still open. Entries are null where the size could not be created.
FontInstance::~FontInstance() {
    for (void* s : sizes)
        if (s) FT_Done_Size(static_cast<FT_Size>(s));
}

// Returns the cached instance for an equal LOGFONT, otherwise matches faces, computes metrics and
// creates sizes. Null means no primary face was found; that result is not cached, so the next call
// tries again.
std::shared_ptr<FontInstance> MakeFontInstance(const LOGFONT& lfIn) {
    std::lock_guard<std::recursive_mutex> g(FontLock());
    Engine& e = TheEngine();
    std::string key = LogFontKey(lfIn);
    if (auto it = e.instances.find(key); it != e.instances.end()) return it->second;

    auto fi = std::make_shared<FontInstance>();
    fi->lf = lfIn;
    std::string face(lfIn.lfFaceName, strnlen(lfIn.lfFaceName, LF_FACESIZE));
    std::string faceUtf8 = to_utf8(face);
    std::string lower = Lower(faceUtf8);
    std::string family = faceUtf8;
    bool forceBold = false;
    // Fixed pitch was asked for; unrelated to fi->mono below, which means one-bit rendering.
    bool mono =
        (lfIn.lfPitchAndFamily & 3) == FIXED_PITCH || (lfIn.lfPitchAndFamily & 0xF0) == FF_MODERN;
    bool known = false;
    for (const Alias& a : kAliases) {
        if (lower == a.name) {
            family = a.family;
            forceBold = a.forceBold;
            known = true;
            break;
        }
    }
    if (!known && faceUtf8.empty()) family = mono ? "DejaVu Sans Mono" : "DejaVu Sans";
    if (faceUtf8.empty() && (lfIn.lfPitchAndFamily & 0xF0) == FF_ROMAN) family = "DejaVu Serif";
    int weight = lfIn.lfWeight == FW_DONTCARE ? FW_NORMAL : lfIn.lfWeight;
    if (forceBold) weight = std::max<int>(weight, FW_BOLD);
    bool italic = lfIn.lfItalic != 0;
    // The pitch hint counts only when no face name was given; a named family decides its own
    // spacing.
    auto primary = MatchFace(e, family, weight, italic, mono && faceUtf8.empty());
    if (!primary) return nullptr;
    fi->faces.push_back(primary);
    // The fallback follows the weight asked for: a bold face when fontconfig has one, else the
    // regular one emboldened as it is drawn (below), so bold Chinese text stays bold.
    const int bold = weight >= 600 ? 1 : 0;
    if (!e.cjkLooked[bold]) {
        e.cjkLooked[bold] = true;
        e.cjkFallback[bold] =
            MatchFace(e, "WenQuanYi Micro Hei", bold ? FW_BOLD : FW_NORMAL, false, false, "zh-cn");
    }
    // When the primary already is the fallback face, the pointers are equal and it is not listed
    // twice.
    if (e.cjkFallback[bold] && e.cjkFallback[bold] != primary)
        fi->faces.push_back(e.cjkFallback[bold]);
    fi->boldWanted = bold != 0;
    // Decided by the primary face alone, then applied to whichever face supplies a glyph.
    fi->synthItalic = italic && !primary->italic;
    fi->mono = lfIn.lfQuality == NONANTIALIASED_QUALITY;
    fi->familyName = faceUtf8.empty()
                         ? std::string(primary->face->family_name ? primary->face->family_name : "")
                         : faceUtf8;

    FT_Face f = primary->face;
    // The fallback value keeps the divisions below from dividing by zero when a face reports no
    // units per em.
    int upem = f->units_per_EM ? f->units_per_EM : 2048;
    TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    TT_HoriHeader* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
    double winAscent = os2 ? os2->usWinAscent : f->ascender;
    double winDescent = os2 ? os2->usWinDescent : -f->descender;
    double cellUnits = std::max(1.0, winAscent + winDescent);
    // Negative height is the em size, positive is the whole cell, zero means a 16-pixel cell. With
    // 1000 units per em, ascent 1000 and descent 250, a height of 20 gives em 20 * 1000 / 1250 =
    // 16, while -20 gives em 20 and a cell of 25.
    int h = lfIn.lfHeight;
    int em;
    if (h < 0)
        em = -h;
    else if (h > 0)
        em = static_cast<int>(std::lround(h * upem / cellUnits));
    else
        em = static_cast<int>(std::lround(16 * upem / cellUnits));
    em = std::clamp(em, 1, 2000);
    fi->em = em;
    double scale = static_cast<double>(em) / upem;
    int descent = static_cast<int>(std::lround(winDescent * scale));
    // For a positive height the ascent is what the descent leaves over, so rounding cannot change
    // the requested cell: 20 with a descent of 4 gives 16.
    int ascent = h > 0 ? h - descent : static_cast<int>(std::lround(winAscent * scale));
    if (h == 0) ascent = 16 - descent;
    TEXTMETRIC& tm = fi->tm;
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    tm.tmHeight = ascent + descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
    tm.tmExternalLeading =
        hhea ? std::max(0, static_cast<int>(std::lround(hhea->Line_Gap * scale))) : 0;
    double naturalAvg = os2 && os2->xAvgCharWidth ? os2->xAvgCharWidth * scale : em / 2.0;
    // A width asks for that average character width: the glyphs are scaled across.
    double xScale = lfIn.lfWidth > 0
                        ? std::clamp(std::abs(lfIn.lfWidth) / std::max(1.0, naturalAvg), 0.05, 20.0)
                        : 1.0;
    // Only the horizontal size is stretched. With a natural average of 8, a requested width of 12
    // scales by 1.5, so an em of 16 becomes 24 across and stays 16 high.
    int xem = std::clamp(static_cast<int>(std::lround(em * xScale)), 1, 4000);
    tm.tmAveCharWidth =
        lfIn.lfWidth > 0 ? lfIn.lfWidth : std::max(1, static_cast<int>(std::lround(naturalAvg)));
    tm.tmMaxCharWidth =
        std::max(1, static_cast<int>(std::lround(f->max_advance_width * scale * xScale)));
    tm.tmWeight = weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = lfIn.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lfIn.lfStrikeOut ? 1 : 0;
    // The low bit set means variable pitch, as the platform defines it.
    tm.tmPitchAndFamily =
        static_cast<BYTE>((FT_IS_FIXED_WIDTH(f) ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                          TMPF_TRUETYPE | (lfIn.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = lfIn.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lfIn.lfCharSet;
    fi->underlineThickness =
        std::max(1, static_cast<int>(std::lround(f->underline_thickness * scale)));
    // FreeType gives a negative position for below the baseline, hence the sign change.
    fi->underlinePos = std::max(1, static_cast<int>(std::lround(-f->underline_position * scale)));
    // Keeps the line inside the descent: with descent 4 and thickness 2 the position is at most 3.
    fi->underlinePos =
        std::min(fi->underlinePos, std::max(1, descent - fi->underlineThickness + 1));
    fi->strikeThickness = fi->underlineThickness;
    fi->strikePos = os2 && os2->yStrikeoutPosition
                        ? static_cast<int>(std::lround(os2->yStrikeoutPosition * scale))
                        : ascent / 3;

    // Tenths of a degree, brought into 0..3599: -900 becomes 2700, which picks entry 3 in the
    // quarter-turn table, cosine 0 and sine -1.
    int esc = lfIn.lfEscapement % 3600;
    if (esc < 0) esc += 3600;
    fi->rotated = esc != 0;
    double rad = esc * 0.1 * 3.14159265358979323846 / 180.0;
    fi->cosA = std::cos(rad);
    fi->sinA = std::sin(rad);
    // Computed values would leave tiny remainders where the cosine or sine should be exactly zero.
    if (esc % 900 == 0) {  // exact quarter turns
        static const double c[4] = {1, 0, -1, 0}, s[4] = {0, 1, 0, -1};
        fi->cosA = c[esc / 900];
        fi->sinA = s[esc / 900];
    }
    // Each instance gets its own FT_Size because the face may be shared with other instances. The
    // size must be activated first, since FT_Set_Pixel_Sizes changes the active one.
    for (auto& ff : fi->faces) {
        FT_Size size = nullptr;
        if (FT_New_Size(ff->face, &size) == 0) {
            FT_Activate_Size(size);
            FT_Set_Pixel_Sizes(ff->face, static_cast<FT_UInt>(xem), static_cast<FT_UInt>(em));
        }
        // Pushed even when null, so that sizes[i] keeps belonging to faces[i].
        fi->sizes.push_back(size);
    }
    e.instances[key] = fi;
    return fi;
}

// Renders a glyph once and caches the result, including empty ones from failures. The returned
// reference survives later insertions, because unordered_map does not move its elements when it
// grows.
const Glyph& FontInstance::GlyphOf(char32_t c) {
    std::lock_guard<std::recursive_mutex> g(FontLock());
    if (auto it = cache.find(c); it != cache.end()) return it->second;
    Glyph gl;
    if (c < 0x20 || c == 0x7F) return cache[c] = gl;  // control characters draw nothing
    size_t which = 0;
    FT_UInt index = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        index = FT_Get_Char_Index(faces[i]->face, c);
        if (index) {
            which = i;
            break;
        }
    }
    // If no face has the character, index is 0 and which is 0, so the primary face's missing-glyph
    // shape is drawn.
    FT_Face face = faces[which]->face;
    if (!sizes[which]) return cache[c] = gl;
    // Another instance sharing this face may have activated its own size since the last call.
    FT_Activate_Size(static_cast<FT_Size>(sizes[which]));
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(std::lround(cosA * 65536));
    m.xy = static_cast<FT_Fixed>(std::lround(-sinA * 65536));
    m.yx = static_cast<FT_Fixed>(std::lround(sinA * 65536));
    m.yy = static_cast<FT_Fixed>(std::lround(cosA * 65536));
    FT_Set_Transform(face, rotated ? &m : nullptr, nullptr);
    // Embedded bitmaps are refused because rotation, slanting and emboldening work on outlines.
    FT_Int32 flags = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(face, index, flags) == 0) {
        FT_GlyphSlot slot = face->glyph;
        // Rounds 26.6 fixed point to whole pixels: 500 becomes 532 >> 6 = 8. These metrics are not
        // affected by the rotation transform.
        gl.advance = static_cast<int>((slot->metrics.horiAdvance + 32) >> 6);
        if (synthItalic) FT_GlyphSlot_Oblique(slot);
        // Each face is emboldened on its own: a bold primary face may come with a regular
        // fallback.
        if (boldWanted && !faces[which]->bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Strength is in 64ths of a pixel, 1/24 of the em but at least half a pixel: em 48
            // gives 128, two pixels.
            FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, em * 64 / 24));
            gl.advance += 1;
        }
        if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
            FT_Bitmap& bm = slot->bitmap;
            gl.left = slot->bitmap_left;
            gl.top = slot->bitmap_top;
            gl.width = static_cast<int>(bm.width);
            gl.height = static_cast<int>(bm.rows);
            gl.coverage.resize(static_cast<size_t>(gl.width) * gl.height);
            for (int y = 0; y < gl.height; ++y) {
                // Rows are stepped by pitch, which can be larger than the width because of
                // padding.
                const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                for (int x = 0; x < gl.width; ++x) {
                    // One-bit rows store the leftmost pixel in the highest bit: x = 10 reads byte
                    // 1 with mask 0x20. Expanding to 0 or 255 gives both modes the same coverage
                    // format.
                    std::uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO
                                         ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0)
                                         : row[x];
                    gl.coverage[static_cast<size_t>(y) * gl.width + x] = v;
                }
            }
        }
    }
    // The transform stays on the shared face until replaced, so it is cleared here for other users
    // of that face.
    FT_Set_Transform(face, nullptr, nullptr);
    return cache[c] = std::move(gl);
}

// Builds the instance on first use and keeps it in the font object, so a configuration loaded
// later does not change a font already resolved. A null result is tried again on the next call.
std::shared_ptr<FontInstance> ResolveFont(FontObject* f) {
    if (!f) return nullptr;
    std::lock_guard<std::recursive_mutex> g(FontLock());  // a font may be selected on two threads
    if (!f->instance) f->instance = MakeFontInstance(f->lf);
    return f->instance;
}

}  // namespace tarvex::gfx
