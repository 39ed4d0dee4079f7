// Icons, cursors and bitmaps from resources and files, and the built-in standard icons.
#include "platform/resource_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "platform/window.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads little-endian one byte at a time, so p needs no alignment and the host byte order does not
// matter.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// ---- Icon files ----------------------------------------------------------------------------

struct IconEntry {
    int width = 0, height = 0, bits = 0;
    // Byte range of the picture within the file; ParseIconFile checks it before the entry is used.
    std::uint32_t offset = 0, size = 0;
    std::uint16_t hotX = 0, hotY = 0;  // cursors
};

// The directory of an icon (type 1) or cursor (type 2) file; false when damaged.
bool ParseIconFile(const std::uint8_t* d, std::size_t n, bool* cursor,
                   std::vector<IconEntry>* out) {
    // The six-byte header is a zero word, the type and the entry count.
    if (!d || n < 6 || U16(d) != 0 || (U16(d + 2) != 1 && U16(d + 2) != 2)) return false;
    *cursor = U16(d + 2) == 2;
    int count = U16(d + 4);
    // The whole directory must fit before an entry is read: two entries need 6 + 32 = 38 bytes.
    if (count == 0 || 6 + static_cast<std::size_t>(count) * 16 > n) return false;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* e = d + 6 + i * 16;
        IconEntry ie;
        // A stored 0 means 256, which does not fit in one byte.
        ie.width = e[0] ? e[0] : 256;
        ie.height = e[1] ? e[1] : 256;
        ie.size = U32(e + 8);
        ie.offset = U32(e + 12);
        // The offset is tested first so that n - offset cannot wrap, and comparing the size with
        // what remains avoids an overflowing sum. One bad entry rejects the whole file.
        if (ie.offset > n || ie.size > n - ie.offset || ie.size < 12) return false;
        const std::uint8_t* img = d + ie.offset;
        bool png = ie.size >= 8 && std::memcmp(img, "\x89PNG\r\n\x1a\n", 8) == 0;
        // The same four directory bytes hold the hotspot in a cursor and the planes and colour
        // depth in an icon.
        if (*cursor) {
            ie.hotX = U16(e + 4);
            ie.hotY = U16(e + 6);
        } else {
            ie.bits = U16(e + 6);
        }
        // With no depth in the directory, a PNG counts as 32 bits and a bitmap gives the bit count
        // from its own header. ChooseEntry needs it to break ties.
        if (ie.bits == 0) ie.bits = png ? 32 : (ie.size >= 16 ? U16(img + 14) : 0);
        out->push_back(ie);
    }
    return true;
}

// Closest size first (the larger of two equally close), then the deeper colour.
const IconEntry* ChooseEntry(const std::vector<IconEntry>& entries, int cx, int cy) {
    const IconEntry* best = nullptr;
    // Tuples compare left to right and the smallest wins, hence the minus signs. For 32 x 32,
    // entries of 16 and 48 are both 32 away; -96 is below -32, so 48 is taken.
    auto key = [cx, cy](const IconEntry& e) {
        return std::make_tuple(std::abs(e.width - cx) + std::abs(e.height - cy),
                               -(e.width + e.height), -e.bits);
    };
    for (const IconEntry& e : entries)
        if (!best || key(e) < key(*best)) best = &e;
    // Points into the caller's vector, which must stay unchanged while the entry is in use; null
    // when there are no entries.
    return best;
}

// Picks the best picture in an icon or cursor file and makes a handle from it. A zero cx or cy
// leaves that side to defaultSize.
HICON IconFromFile(const std::uint8_t* d, std::size_t n, int cx, int cy, bool defaultSize) {
    bool cursor = false;
    std::vector<IconEntry> entries;
    if (!ParseIconFile(d, n, &cursor, &entries)) return nullptr;
    // An unspecified side still needs a target for the choice, so the system size stands in for
    // it.
    int wantX = cx > 0 ? cx : kSystemIconSize, wantY = cy > 0 ? cy : kSystemIconSize;
    const IconEntry* e = ChooseEntry(entries, wantX, wantY);
    if (!e) return nullptr;
    // Zero passed on here asks for the picture's own size, unlike the target used for choosing
    // above.
    int makeX = cx > 0 ? cx : (defaultSize ? kSystemIconSize : 0);
    int makeY = cy > 0 ? cy : (defaultSize ? kSystemIconSize : 0);
    if (!cursor)
        return CreateIconFromResourceEx(d + e->offset, e->size, TRUE, 0x00030000, makeX, makeY,
                                        LR_DEFAULTCOLOR);
    // Cursor data must begin with its hotspot, x then y as little-endian words. A file keeps those
    // in the directory, so they are put in front of a copy of the picture.
    Bytes withHotspot{static_cast<std::uint8_t>(e->hotX), static_cast<std::uint8_t>(e->hotX >> 8),
                      static_cast<std::uint8_t>(e->hotY), static_cast<std::uint8_t>(e->hotY >> 8)};
    withHotspot.insert(withHotspot.end(), d + e->offset, d + e->offset + e->size);
    return CreateIconFromResourceEx(withHotspot.data(), static_cast<DWORD>(withHotspot.size()),
                                    FALSE, 0x00030000, makeX, makeY, LR_DEFAULTCOLOR);
}

// ---- Resource and file bytes ----------------------------------------------------------------

bool ResourceBytes(HMODULE module, LPCSTR name, LPCSTR type, const std::uint8_t** data,
                   std::size_t* size) {
    // The bytes found belong to the module and are not freed by callers; they stay valid while it
    // is loaded.
    HRSRC r = FindResource(module, name, type);
    if (!r) return false;
    HGLOBAL g = LoadResource(module, r);
    *data = static_cast<const std::uint8_t*>(LockResource(g));
    *size = SizeofResource(module, r);
    return *data != nullptr;
}

// Tries the group type first and then the single type. The callers hand the result to
// IconFromFile, so the resource has to contain a whole icon or cursor file, directory included.
bool IconResourceBytes(HMODULE module, LPCSTR name, bool cursor, const std::uint8_t** data,
                       std::size_t* size) {
    return ResourceBytes(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, data, size) ||
           ResourceBytes(module, name, cursor ? RT_CURSOR : RT_ICON, data, size);
}

bool FileBytes(LPCSTR path, Bytes* out) {
    // An integer resource id is not a string pointer and must not be opened as a path.
    if (!path || IS_INTRESOURCE(path)) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

// A decoded picture as a 32-bit top-down DIB section (stretched to cx x cy when both are given).
HBITMAP BitmapOf(const tarvex::DecodedImage& img, int cx, int cy, bool premultiplied) {
    // Each side falls back on its own: cx 64 with cy 0 gives a bitmap 64 wide at the picture's own
    // height.
    int w = cx > 0 ? cx : img.width, h = cy > 0 ? cy : img.height;
    std::uint32_t* out = nullptr;
    HBITMAP b = tarvex::gfx::CreateDib32(w, h, &out);
    if (!b || !out) return nullptr;
    // Shrinking 4 pixels to 2 takes source columns 1 and 3; enlarging 2 to 4 takes 0, 0, 1, 1. The
    // result stays below the source size, so no clamping is needed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Nearest source pixel of the pixel's centre.
            int sx = static_cast<int>((2LL * x + 1) * img.width / (2LL * w));
            int sy = static_cast<int>((2LL * y + 1) * img.height / (2LL * h));
            std::uint32_t p = img.pixels[static_cast<std::size_t>(sy) * img.width + sx];
            if (premultiplied) {
                std::uint32_t a = p >> 24;
                // Scales a channel by alpha with rounding: 255 at alpha 128 gives 128, and at
                // alpha 255 a channel is unchanged.
                auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                p = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) |
                    mul(p & 0xFF);
            }
            out[static_cast<std::size_t>(y) * w + x] = p;
        }
    return b;
}

HBITMAP DecodeToBitmap(const std::uint8_t* d, std::size_t n, int cx, int cy, bool premultiplied) {
    tarvex::DecodedImage img;
    if (tarvex::DecodeImage(d, n, &img) != tarvex::ImageError::None || img.width <= 0 ||
        img.height <= 0)
        return nullptr;
    long long w = cx > 0 ? cx : img.width, h = cy > 0 ? cy : img.height;
    // The product is taken in 64 bits and capped at 2^26 pixels, so 8192 x 8192 still passes. The
    // test comes before BitmapOf allocates anything.
    if (cx < 0 || cy < 0 || w > 32768 || h > 32768 || w * h > (1LL << 26)) return nullptr;
    return BitmapOf(img, cx, cy, premultiplied);
}

// ---- Built-in icons ------------------------------------------------------------------------

constexpr int kN = kSystemIconSize;

// A 32 x 32 straight-alpha picture painted with anti-aliased shapes (4 x 4 samples a pixel).
struct Painter {
    // Row by row from the top, alpha in the high byte and then red, green and blue; 0 is fully
    // transparent.
    std::vector<std::uint32_t> px = std::vector<std::uint32_t>(kN * kN, 0);

    // Paints rgb wherever inside(x, y) is true, in pixel coordinates with y pointing down. Later
    // fills cover earlier ones, so callers paint from back to front.
    template <class Inside>
    void Fill(Inside&& inside, std::uint32_t rgb) {
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x) {
                int hits = 0;
                // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both directions.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
                // The share of samples hit becomes the alpha: 16 hits give 255, 8 give 127.
                if (hits) Over(px[static_cast<std::size_t>(y) * kN + x], rgb, hits * 255 / 16);
            }
    }
    // Source-over blending on straight alpha. White at alpha 127 over opaque black gives alpha 127
    // + 128 = 255 and channels of 127.
    static void Over(std::uint32_t& d, std::uint32_t rgb, std::uint32_t a) {
        std::uint32_t da = d >> 24;
        std::uint32_t oa = a + da * (255 - a) / 255;
        // Guards the division by oa below.
        if (oa == 0) return;
        std::uint32_t out = oa << 24;
        for (int sh = 0; sh < 24; sh += 8) {
            std::uint32_t s = (rgb >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
            // Dividing by the combined alpha turns the weighted sum back into a straight colour.
            out |= ((s * a + dc * da * (255 - a) / 255) / oa) << sh;
        }
        d = out;
    }
    // The centre is fixed at (16, 16), the middle of the picture.
    void Disc(double r, std::uint32_t rgb) {
        Fill([r](double x, double y) { return (x - 16) * (x - 16) + (y - 16) * (y - 16) <= r * r; },
             rgb);
    }
    // A 5 x 7 glyph (rows of '#'), each cell `scale` pixels, with its top-left at (left, top).
    void Glyph(const char* const rows[7], int left, int top, int scale, std::uint32_t rgb) {
        Fill(
            [&](double x, double y) {
                // floor matters left of and above the glyph: a plain cast would turn -0.3 into 0
                // and smear the first column or row by one cell.
                int c = static_cast<int>(std::floor((x - left) / scale)),
                    r = static_cast<int>(std::floor((y - top) / scale));
                return c >= 0 && c < 5 && r >= 0 && r < 7 && rows[r][c] == '#';
            },
            rgb);
    }
};

constexpr const char* kQuestion[7] = {".###.", "#...#", "....#", "...#.",
                                      "..#..", ".....", "..#.."};
constexpr const char* kBang[7] = {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."};
constexpr const char* kInfo[7] = {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."};

// Paints the picture for a standard icon id. Shapes are laid down outline first, then filling,
// then symbol.
std::vector<std::uint32_t> StandardIconPixels(int id) {
    Painter p;
    switch (id) {
        case 32513:  // error: a red disc with a white cross
            // The larger disc shows as a rim 1.5 pixels wide around the second one.
            p.Disc(15, 0x8B0000);
            p.Disc(13.5, 0xE02020);
            p.Fill(
                [](double x, double y) {
                    bool box = x > 9 && x < 23 && y > 9 && y < 23;
                    return box && (std::abs(x - y) < 2.2 || std::abs(x + y - 32) < 2.2);
                },
                0xFFFFFF);
            break;
        case 32514:  // question: a blue disc with a white question mark
            p.Disc(15, 0x103C8C);
            p.Disc(13.5, 0x2F6FD0);
            // At scale 3 the glyph covers 15 x 21 pixels, here x 9 to 24 and y 6 to 27.
            p.Glyph(kQuestion, 9, 6, 3, 0xFFFFFF);
            break;
        case 32515:  // warning: a yellow triangle with a black exclamation mark
            p.Fill(
                [](double x, double y) {
                    // Apex (16, 1), base from (1, 30) to (31, 30).
                    return y <= 30 && y >= 1 && std::abs(x - 16) <= (y - 1) * 15.0 / 29.0;
                },
                0x806000);
            p.Fill(
                [](double x, double y) {
                    // A smaller triangle inside the first, half-width 0 at y 4 and 12 at y 28.5,
                    // leaves the darker edge showing.
                    return y <= 28.5 && y >= 4 && std::abs(x - 16) <= (y - 4) * 12.0 / 24.5;
                },
                0xF8D030);
            p.Glyph(kBang, 9, 8, 3, 0x000000);
            break;
        case 32516:  // information: a blue disc with a white i
            p.Disc(15, 0x103C8C);
            p.Disc(13.5, 0x2F6FD0);
            p.Glyph(kInfo, 9, 6, 3, 0xFFFFFF);
            break;
        case 32518:  // shield: blue and yellow quarters on a shield
            p.Fill(
                [](double x, double y) {
                    // Straight sides down to y 16, then the lower half of a circle of radius 11
                    // about (16, 16), which meets them at x 5 and 27.
                    return x >= 5 && x <= 27 && y >= 2 &&
                           (y <= 16 || (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 121);
                },
                0x1E3C78);
            p.Fill([](double x, double y) { return x >= 7 && x <= 16 && y >= 4 && y <= 16; },
                   0x3070E0);
            p.Fill([](double x, double y) { return x >= 16 && x <= 25 && y >= 4 && y <= 16; },
                   0xF0C020);
            p.Fill(
                [](double x, double y) {
                    // The lower quarters use radius 9, leaving a border of 2 pixels inside the
                    // outline's 11.
                    return x >= 7 && x <= 16 && y > 16 &&
                           (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 81;
                },
                0xF0C020);
            p.Fill(
                [](double x, double y) {
                    return x > 16 && x <= 25 && y > 16 &&
                           (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 81;
                },
                0x3070E0);
            break;
        // Of the ids IsStandardIconId accepts, 32512 and 32517 end up here.
        default:  // the application (and window logo): a window with a title bar
            p.Fill([](double x, double y) { return x >= 2 && x <= 30 && y >= 4 && y <= 28; },
                   0x303030);
            p.Fill([](double x, double y) { return x >= 3 && x <= 29 && y >= 5 && y <= 10; },
                   0x2050B0);
            p.Fill([](double x, double y) { return x >= 3 && x <= 29 && y > 10 && y <= 27; },
                   0xFFFFFF);
            break;
    }
    return p.px;
}

// Paints an icon on its first request and returns the same handle for that id afterwards.
HICON StandardIcon(int id) {
    static std::mutex lock;
    static std::map<int, HICON> made;
    // Held while painting too, so two threads asking for the same id cannot create two icons.
    std::lock_guard<std::mutex> g(lock);
    auto it = made.find(id);
    if (it != made.end()) return it->second;
    std::vector<std::uint32_t> px = StandardIconPixels(id);
    HICON icon = tarvex::gfx::CreateIconFromPixels(kN, kN, px.data());
    // The cached handle is given to many callers, so it is marked as shared rather than owned by
    // one of them.
    if (icon) tarvex::gfx::MarkIconShared(icon);
    made[id] = icon;
    return icon;
}

// The type test comes first: a string name is a pointer whose numeric value means nothing here.
bool IsStandardIconId(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return false;
    auto id = reinterpret_cast<ULONG_PTR>(name);
    return id >= 32512 && id <= 32518;
}

// ---- Shared handles --------------------------------------------------------------------------

using SharedKey = std::tuple<HINSTANCE, std::string, UINT, int, int>;

// Gives ids and strings one key form, so id 32512 becomes "#32512". Strings are copied, as the
// caller's buffer may not outlive the cache entry.
std::string NameKey(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name ? std::string(name) : std::string();
}

// A function-local static is created on first use, so the lock is ready even for calls made during
// static initialisation.
std::mutex& SharedLock() {
    static std::mutex m;
    return m;
}
std::map<SharedKey, HANDLE>& Shared() {
    static auto* m =
        new std::map<SharedKey, HANDLE>();  // shared handles live as long as the process
    return *m;
}

// Does the loading for LoadImage without looking in the shared map or locking it; LoadImage may
// already hold SharedLock when it calls this.
HANDLE LoadImageUnshared(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    bool fromFile = (flags & LR_LOADFROMFILE) != 0;
    bool defaultSize = (flags & LR_DEFAULTSIZE) != 0;
    if (type == IMAGE_BITMAP) {
        // Owns the file contents that d points into, so it has to live until decoding is done.
        Bytes file;
        const std::uint8_t* d = nullptr;
        std::size_t n = 0;
        if (fromFile) {
            if (!FileBytes(name, &file)) return nullptr;
            d = file.data();
            n = file.size();
        } else if (!ResourceBytes(instance, name, RT_BITMAP, &d, &n)) {
            return nullptr;
        }
        return DecodeToBitmap(d, n, cx, cy, false);
    }
    if (type != IMAGE_ICON && type != IMAGE_CURSOR) return nullptr;
    // No module plus an integer id means a system image. Icon ids outside the standard range go on
    // to the resource lookup.
    if (!fromFile && !instance && IS_INTRESOURCE(name)) {
        if (type == IMAGE_CURSOR) return LoadCursor(nullptr, name);
        // This handle comes from StandardIcon's cache, so it is shared even when LR_SHARED was not
        // asked for.
        if (IsStandardIconId(name))
            return StandardIcon(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    Bytes file;
    const std::uint8_t* d = nullptr;
    std::size_t n = 0;
    if (fromFile) {
        if (!FileBytes(name, &file)) return nullptr;
        d = file.data();
        n = file.size();
    } else if (!IconResourceBytes(instance, name, type == IMAGE_CURSOR, &d, &n)) {
        return nullptr;
    }
    return IconFromFile(d, n, cx, cy, defaultSize);
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    // Standard ids are honoured just without a module; with one, the same number names a resource
    // of that module.
    if (!instance && IsStandardIconId(name))
        return StandardIcon(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    const std::uint8_t* d = nullptr;
    std::size_t n = 0;
    if (!IconResourceBytes(instance, name, false, &d, &n)) return nullptr;
    // Both sides are given, so the entry nearest the system size is chosen and made at that size.
    return IconFromFile(d, n, kSystemIconSize, kSystemIconSize, true);
}

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (!name || cx < 0 || cy < 0) return nullptr;
    // Without LR_SHARED the cache is neither read nor filled.
    if (!(flags & LR_SHARED)) return LoadImageUnshared(instance, name, type, cx, cy, flags);
    // The requested size is part of the key, so one name asked for at 16 and at 32 gives two
    // handles.
    SharedKey key{instance, NameKey(name), type, cx, cy};
    // Held across the load, so concurrent requests for one key get the same handle.
    std::lock_guard<std::mutex> g(SharedLock());
    auto it = Shared().find(key);
    if (it != Shared().end()) return it->second;
    HANDLE h = LoadImageUnshared(instance, name, type, cx, cy, flags);
    // Failures are not cached; a later call tries again.
    if (!h) return nullptr;
    // Bitmaps are kept in the map as well, but the shared mark applies to icons and cursors.
    if (type != IMAGE_BITMAP) tarvex::gfx::MarkIconShared(static_cast<HICON>(h));
    Shared()[key] = h;
    return h;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    const std::uint8_t* d = nullptr;
    std::size_t n = 0;
    if (!ResourceBytes(instance, name, RT_BITMAP, &d, &n)) return nullptr;
    // Zero for both sides keeps the picture's own size.
    return DecodeToBitmap(d, n, 0, 0, false);
}

namespace tarvex::mfc {

// The caller names the resource type, so pictures stored under other types than RT_BITMAP can be
// loaded. With premultiplied set, the colour channels come out already scaled by alpha.
HBITMAP LoadImageResource(HMODULE module, LPCSTR name, LPCSTR type, bool premultiplied) {
    const std::uint8_t* d = nullptr;
    std::size_t n = 0;
    if (!type || !ResourceBytes(module, name, type, &d, &n)) return nullptr;
    return DecodeToBitmap(d, n, 0, 0, premultiplied);
}

// With defaultSize false, a zero side keeps the chosen picture's own size, though the choice still
// favours the system size. The data must be a whole icon or cursor file.
HICON IconFromIconFile(const BYTE* data, std::size_t size, int cx, int cy) {
    return IconFromFile(data, size, cx, cy, false);
}

}  // namespace tarvex::mfc
