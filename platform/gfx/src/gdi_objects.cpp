// The handle table, the stock objects, pens, brushes and bitmaps, and GetObject/DeleteObject.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "gdi_internal.h"
#include "row_kernels.h"

namespace tarvex::gfx {

namespace {

// Built on first use, so objects can be registered from static initialisers that run before this
// file's own. The mutex is recursive: a thread that already holds it may enter Register,
// Unregister or Lookup again.
std::recursive_mutex& TableLock() {
    static std::recursive_mutex m;
    return m;
}
// Allocated once and not deleted, so handles still resolve while other statics are being destroyed
// at exit. The set holds addresses only; ownership stays with the code that calls Free.
std::unordered_set<const GdiObject*>& Table() {
    static auto* t = new std::unordered_set<const GdiObject*>;
    return *t;
}

// Every drawing call looks its handles up, so each thread keeps its last few answers. An answer
// holds while no object has left the table since it was found: removals bump the generation.
std::atomic<std::uint64_t> g_generation{0};

// One remembered hit. An unused slot has a null handle, and Lookup turns null away before it
// scans, so empty slots cannot match.
struct RecentLookup {
    const void* handle = nullptr;
    GdiObject* object = nullptr;
    std::uint64_t generation = 0;
};
constexpr int kRecentLookups = 4;
// The library is linked, never loaded late, so its thread-locals can use the static model.
__attribute__((tls_model("initial-exec"))) thread_local RecentLookup t_recent[kRecentLookups];
// The slot to overwrite next. It runs 0, 1, 2, 3, 0, so a fifth distinct handle replaces the
// oldest answer.
__attribute__((tls_model("initial-exec"))) thread_local int t_nextRecent = 0;

// Takes the object out of the table and makes every thread's remembered answers stale at once. It
// must run before the memory is released: a later object may get the same address, and an old
// cached answer for that address must no longer match.
void Unregister(GdiObject* o) {
    std::lock_guard<std::recursive_mutex> g(TableLock());
    Table().erase(o);
    // Bumped after the erase and under the same lock, so a thread that looks the handle up under
    // the new number finds the table without the object.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

// Pixel stores of deleted bitmaps, kept for the next bitmaps of about their size. Windows and
// off-screen buffers come and go with every dialog; fresh memory for each would be zeroed page
// by page by the system (a fault per page) before the platform zeroes it again. A reused store
// is cleared like a new one. Only stores of at least kSpareMin bytes are kept, at most kSpareMax
// bytes in all, the oldest leaving first.
constexpr std::size_t kSpareMin = 64 * 1024;
// Counted by capacity, not by the pixels in use. One store larger than this is not kept at all.
constexpr std::size_t kSpareMax = 32 * 1024 * 1024;
// Second limit beside the byte total. Sixteen stores of 64 KiB make only 1 MiB, so with small
// stores it is the count that triggers eviction, and the search in TakeSpare stays short.
constexpr std::size_t kSpareCount = 16;

// The list and its byte total change together under the lock. The total must equal the sum of
// BytesOf over the list, so a store's capacity may not change while it is in here.
struct SpareStores {
    std::mutex lock;
    std::vector<std::vector<std::uint32_t>> stores;  // oldest first
    std::size_t bytes = 0;
};
// Like the handle table, left alive to the end of the process, so bitmaps freed during static
// destruction still have somewhere to put their stores.
SpareStores& Spares() {
    static auto* s = new SpareStores;
    return *s;
}

// Uses capacity because that is the memory really held: a store cut down to a smaller bitmap still
// occupies its full allocation.
std::size_t BytesOf(const std::vector<std::uint32_t>& v) { return v.capacity() * 4; }

// A store for n pixels from the spares (at least n, at most twice n); empty when none fits.
std::vector<std::uint32_t> TakeSpare(std::size_t n) {
    // Stores this small are not kept by KeepSpare, so the search would be wasted; leave before
    // taking the lock. The limit of 64 KiB is 16384 pixels, for example 128 x 128.
    if (n * 4 < kSpareMin) return {};
    SpareStores& s = Spares();
    std::lock_guard<std::mutex> g(s.lock);
    // The list size serves as "nothing found yet", since no valid index can equal it.
    std::size_t best = s.stores.size();
    for (std::size_t i = 0; i < s.stores.size(); ++i) {
        const std::size_t c = s.stores[i].capacity();
        // Best fit with an upper bound. For n = 20000, stores of 18000 and 50000 pixels are passed
        // over, and of 39000 and 24000 the second wins. The factor of two stops a small bitmap
        // from tying up a very large store.
        if (c >= n && c <= 2 * n && (best == s.stores.size() || c < s.stores[best].capacity()))
            best = i;
    }
    if (best == s.stores.size()) return {};
    // Moved out before the erase, which would otherwise destroy the pixels. The erase shifts the
    // later entries down and so keeps the oldest-first order that eviction relies on.
    std::vector<std::uint32_t> store = std::move(s.stores[best]);
    s.stores.erase(s.stores.begin() + static_cast<std::ptrdiff_t>(best));
    s.bytes -= BytesOf(store);
    return store;
}

// Takes over the store or lets it go: a store outside the size limits is left with the caller's
// vector and is freed along with it.
void KeepSpare(std::vector<std::uint32_t>&& store) {
    // Measured before the move below, after which the vector no longer has the allocation.
    const std::size_t bytes = BytesOf(store);
    if (bytes < kSpareMin || bytes > kSpareMax) return;
    SpareStores& s = Spares();
    std::lock_guard<std::mutex> g(s.lock);
    // Drops from the front until the new store fits both limits. With 30 MiB kept and 4 MiB
    // arriving, the oldest go until at most 28 MiB remain. It must end: one store alone is within
    // the limit, and an empty list has a total of zero.
    while (!s.stores.empty() && (s.bytes + bytes > kSpareMax || s.stores.size() >= kSpareCount)) {
        s.bytes -= BytesOf(s.stores.front());
        s.stores.erase(s.stores.begin());
    }
    s.bytes += bytes;
    s.stores.push_back(std::move(store));
}

// Frees an object that has left the table; a bitmap's pixel store is kept for reuse.
void Free(GdiObject* o) {
    // The cast is valid only for this kind, hence the test. The store has to be moved out before
    // the delete, which would release it with the object.
    if (o->kind == Kind::Bitmap) KeepSpare(std::move(static_cast<BitmapObject*>(o)->storage));
    delete o;
}

}  // namespace

// Makes the object's address a valid handle. The generation needs no bump here, because threads
// remember only successful lookups: a handle that was unknown a moment ago is searched for in the
// table again.
void Register(GdiObject* object) {
    std::lock_guard<std::recursive_mutex> g(TableLock());
    Table().insert(object);
}

// Turns a handle into its object, or null when it is not a live one. The pointer is compared and
// hashed but not read until the table confirms it, so a stale or made-up handle gives null instead
// of a read through it. Objects deleted while still held are found too; callers check the deleted
// flag.
GdiObject* Lookup(const void* handle) {
    if (!handle) return nullptr;
    // Read before the table is consulted. If an object is removed between this load and the
    // insertion below, the answer is stored under the older number and will not match next time.
    // Loading it afterwards could mark an outdated answer as current.
    const std::uint64_t generation = g_generation.load(std::memory_order_acquire);
    for (const RecentLookup& r : t_recent) {
        if (r.handle == handle && r.generation == generation) return r.object;
    }
    std::lock_guard<std::recursive_mutex> g(TableLock());
    auto* p = static_cast<const GdiObject*>(handle);
    if (!Table().count(p)) return nullptr;
    GdiObject* object = const_cast<GdiObject*>(p);
    // Stored in this thread's own ring, so no lock is needed for the slot itself.
    t_recent[t_nextRecent] = {handle, object, generation};
    t_nextRecent = (t_nextRecent + 1) % kRecentLookups;
    return object;
}

// Counts one use of the object, which keeps it in memory even after DeleteObject. Each Hold needs
// one matching Unhold; null is accepted by both.
void Hold(GdiObject* o) {
    if (o) ++o->holds;
}

void Unhold(GdiObject* o) {
    if (!o) return;
    // The last release finishes a deletion that Destroy had to put off. Without the deleted flag,
    // an object that drops to zero holds simply stays alive for its owner.
    if (--o->holds <= 0 && o->deleted) {
        Unregister(o);
        Free(o);
    }
}

// Deletes now or marks for later. An object with holds is only flagged, and the Unhold that brings
// the count to zero frees it. The result says whether the request was accepted, not whether memory
// was released.
bool Destroy(GdiObject* o) {
    // A stock object reports success and is left untouched, while null reports failure.
    if (!o || o->stock) return o != nullptr;
    // A second delete of an object that is waiting for its last Unhold fails, and so cannot free
    // it twice.
    if (o->deleted) return false;
    o->deleted = true;
    if (o->holds <= 0) {
        Unregister(o);
        Free(o);
    }
    return true;
}

// Describes the pixels so that row 0 is the top of the picture whichever way they are stored. The
// view points into the bitmap's storage and is valid only while that bitmap lives. For null or an
// empty store the default Surface comes back, and drawing code tests its base.
Surface SurfaceOf(BitmapObject* b) {
    Surface s;
    if (!b || b->storage.empty()) return s;
    s.width = b->width;
    s.height = b->height;
    // The top row is the last one stored, so the walk starts there and steps backwards. With width
    // 4 and height 3, base is pixel 8 and the step is -4, which puts the third row at pixel 0.
    if (b->bottomUp) {
        s.base = b->storage.data() + static_cast<size_t>(b->height - 1) * b->width;
        s.rowStep = -static_cast<ptrdiff_t>(b->width);
    } else {
        s.base = b->storage.data();
        s.rowStep = b->width;
    }
    return s;
}

// Creates and registers a cleared bitmap, or returns null for a bad size or when the pixels cannot
// be allocated. Registration comes last, so a handle is never visible for a bitmap without its
// pixels.
BitmapObject* NewBitmap(int width, int height, bool dib, bool bottomUp) {
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return nullptr;
    // The side limits alone would let through 32768 x 32768, which is 2^30 pixels. This caps the
    // total at 2^28, or 1 GiB at four bytes each: 16384 x 16384 is just accepted. The product is
    // formed in 64 bits.
    if (static_cast<long long>(width) * height > (1LL << 28)) return nullptr;
    auto* b = new BitmapObject;
    b->width = width;
    b->height = height;
    b->dib = dib;
    b->bottomUp = bottomUp;
    try {
        const size_t n = static_cast<size_t>(width) * height;
        b->storage = TakeSpare(n);
        // Must be noted before the resize, after which both kinds of store are non-empty.
        const bool spare = !b->storage.empty();
        // A spare has capacity for at least n pixels, so this only sets its length and does not
        // reallocate. Its old contents survive the resize, which is why the clearing below is
        // needed.
        b->storage.resize(n);  // new pixels come cleared
        // A spare store is cleared in one go: without optimisation, assign() cleared it a pixel
        // at a time, and bitmaps are made at every window's first paint.
        if (spare) std::memset(b->storage.data(), 0, n * sizeof(std::uint32_t));
    } catch (const std::bad_alloc&) {
        delete b;
        return nullptr;
    }
    Register(b);
    return b;
}

// Combines pen or brush pixel p with destination d, bit by bit. With p = 0x0000FF and d =
// 0x00FF00, R2_XORPEN gives 0x00FFFF and R2_MASKPEN gives 0. The operation works on whole 32-bit
// values, top byte included.
std::uint32_t Rop2(int rop, std::uint32_t p, std::uint32_t d) {
    switch (rop) {
        case R2_BLACK:
            return 0;
        case R2_NOTMERGEPEN:
            return ~(p | d);
        case R2_MASKNOTPEN:
            return d & ~p;
        case R2_NOTCOPYPEN:
            return ~p;
        case R2_MASKPENNOT:
            return p & ~d;
        case R2_NOT:
            return ~d;
        case R2_XORPEN:
            return p ^ d;
        case R2_NOTMASKPEN:
            return ~(p & d);
        case R2_MASKPEN:
            return p & d;
        case R2_NOTXORPEN:
            return ~(p ^ d);
        case R2_NOP:
            return d;
        case R2_MERGENOTPEN:
            return d | ~p;
        case R2_COPYPEN:
            return p;
        case R2_MERGEPENNOT:
            return p | ~d;
        case R2_MERGEPEN:
            return p | d;
        case R2_WHITE:
            return 0x00FFFFFF;
        // An unknown code behaves like R2_NOP and leaves the destination as it was.
        default:
            return d;
    }
}

namespace {

// The parameter type matters: a derived pointer is converted to GdiObject* first, so the handle is
// the same address that Register stored and that Lookup casts back.
HGDIOBJ H(GdiObject* o) { return static_cast<void*>(o); }

// Does no checking of style or width; the public creators clean their arguments first. The object
// is in the table on return, so the caller gets a live handle.
PenObject* MakePen(UINT style, int width, COLORREF c, bool stock) {
    auto* p = new PenObject;
    p->style = style;
    p->width = width;
    // Keeps the three colour bytes and drops the top byte, which in a COLORREF can carry flags
    // instead of colour.
    p->colour = c & 0xFFFFFF;
    p->stock = stock;
    Register(p);
    return p;
}

// Shared by solid, hatched, null and pattern brushes. The hatch value matters for BS_HATCHED only,
// and a pattern brush gets its pixels afterwards from CreatePatternBrush.
BrushObject* MakeBrush(UINT style, COLORREF c, int hatch, bool stock) {
    auto* b = new BrushObject;
    b->style = style;
    b->colour = c & 0xFFFFFF;
    b->hatch = hatch;
    b->stock = stock;
    Register(b);
    return b;
}

// The predefined objects, indexed by the platform's own stock numbers. Numbers without an entry
// here stay null. Each object is marked stock, so Destroy accepts a delete request but keeps the
// object.
struct Stock {
    GdiObject* objects[20] = {};
    BitmapObject* defaultBitmap = nullptr;
    Stock() {
        objects[WHITE_BRUSH] = MakeBrush(BS_SOLID, RGB(255, 255, 255), 0, true);
        objects[LTGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(192, 192, 192), 0, true);
        objects[GRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(128, 128, 128), 0, true);
        objects[DKGRAY_BRUSH] = MakeBrush(BS_SOLID, RGB(64, 64, 64), 0, true);
        objects[BLACK_BRUSH] = MakeBrush(BS_SOLID, RGB(0, 0, 0), 0, true);
        objects[NULL_BRUSH] = MakeBrush(BS_NULL, 0, 0, true);
        objects[WHITE_PEN] = MakePen(PS_SOLID, 1, RGB(255, 255, 255), true);
        objects[BLACK_PEN] = MakePen(PS_SOLID, 1, 0, true);
        objects[NULL_PEN] = MakePen(PS_NULL, 1, 0, true);
        auto* dcBrush = MakeBrush(BS_SOLID, RGB(255, 255, 255), 0, true);
        // Marks the brush whose colour is taken from the DC at paint time; the white given above
        // is not what MakeBrushPainter uses for it. The pen below carries a matching flag.
        dcBrush->dcBrush = true;
        objects[DC_BRUSH] = dcBrush;
        auto* dcPen = MakePen(PS_SOLID, 1, 0, true);
        dcPen->dcPen = true;
        objects[DC_PEN] = dcPen;
        // Fonts: a proportional sans serif for the system and GUI fonts, a fixed-pitch one
        // for the fixed fonts.
        auto font = [](LONG height, LONG weight, const char* face, BYTE pitch) {
            auto* f = new FontObject;
            // A positive height asks for a cell height and a negative one for a character height,
            // so 16 and -11 in the calls below are measured differently.
            f->lf.lfHeight = height;
            f->lf.lfWeight = weight;
            f->lf.lfCharSet = DEFAULT_CHARSET;
            f->lf.lfPitchAndFamily = pitch;
            // Copies at most 31 characters and pads shorter names with zeros; the last element of
            // the array is not written here.
            std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
            f->stock = true;
            Register(f);
            return f;
        };
        objects[SYSTEM_FONT] = font(16, FW_BOLD, "System", VARIABLE_PITCH | FF_SWISS);
        objects[DEVICE_DEFAULT_FONT] = font(16, FW_NORMAL, "System", VARIABLE_PITCH | FF_SWISS);
        objects[DEFAULT_GUI_FONT] = font(-11, FW_NORMAL, "MS Shell Dlg", VARIABLE_PITCH | FF_SWISS);
        objects[ANSI_VAR_FONT] = font(-11, FW_NORMAL, "MS Sans Serif", VARIABLE_PITCH | FF_SWISS);
        objects[ANSI_FIXED_FONT] = font(-12, FW_NORMAL, "Courier", FIXED_PITCH | FF_MODERN);
        objects[OEM_FIXED_FONT] = font(-12, FW_NORMAL, "Terminal", FIXED_PITCH | FF_MODERN);
        objects[SYSTEM_FIXED_FONT] = font(-12, FW_NORMAL, "Fixedsys", FIXED_PITCH | FF_MODERN);
        // The 1 x 1 bitmap handed out by DefaultBitmap. It goes through NewBitmap like any other
        // and is flagged stock afterwards, so that deleting it has no effect.
        defaultBitmap = NewBitmap(1, 1, false, false);
        defaultBitmap->stock = true;
    }
};

}  // namespace

// The whole set is built on the first request, and the language makes that initialisation run once
// even with several threads. The Stock constructor must therefore not call StockObject or
// DefaultBitmap, which would re-enter it.
Stock& TheStock() {
    static Stock* s = new Stock;
    return *s;
}

BitmapObject* DefaultBitmap() { return TheStock().defaultBitmap; }
// Out-of-range numbers give null, and so do gaps in the table.
GdiObject* StockObject(int i) { return (i >= 0 && i < 20) ? TheStock().objects[i] : nullptr; }

}  // namespace tarvex::gfx

using namespace tarvex::gfx;

HGDIOBJ GetStockObject(int index) { return static_cast<void*>(StockObject(index)); }

DWORD GetObjectType(HGDIOBJ h) {
    GdiObject* o = Lookup(h);
    // An object deleted while still held remains in the table, so the flag has to be tested as
    // well. To the outside such a handle is already dead.
    if (!o || o->deleted) return 0;
    switch (o->kind) {
        case Kind::Pen:
            return OBJ_PEN;
        case Kind::Brush:
            return OBJ_BRUSH;
        case Kind::Font:
            return OBJ_FONT;
        case Kind::Bitmap:
            return OBJ_BITMAP;
        case Kind::Region:
            return OBJ_REGION;
        case Kind::DC:
            return static_cast<DCObject*>(o)->memoryDC ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

// For an object in use this returns TRUE at once and the memory goes with the last Unhold. DCs are
// refused here; a second delete of the same object gives FALSE.
BOOL DeleteObject(HGDIOBJ h) {
    GdiObject* o = Lookup(h);
    if (!o || o->kind == Kind::DC) return FALSE;
    return Destroy(o) ? TRUE : FALSE;
}

// Copies a description of the object into the caller's buffer and returns the bytes written, or
// the size needed when out is null. Except for fonts, a buffer that is too small gets nothing and
// the result is 0.
int GetObject(HGDIOBJ h, int size, LPVOID out) {
    GdiObject* o = Lookup(h);
    if (!o || o->deleted) return 0;
    switch (o->kind) {
        case Kind::Bitmap: {
            auto* b = static_cast<BitmapObject*>(o);
            // Every bitmap is held at 32 bits, so a row takes width * 4 bytes: 40 for a width of
            // 10. The pixel address is given for DIB sections only; for other bitmaps the field is
            // null.
            BITMAP bm{
                0, b->width, b->height, b->width * 4, 1, 32, b->dib ? b->storage.data() : nullptr};
            if (!out) return b->dib ? sizeof(DIBSECTION) : sizeof(BITMAP);
            // A DIB section asked with a buffer of only BITMAP size falls through and gets the
            // shorter structure.
            if (b->dib && size >= static_cast<int>(sizeof(DIBSECTION))) {
                DIBSECTION ds{};
                ds.dsBm = bm;
                // The sign of the height carries the row order: positive for bottom-up, negative
                // for top-down. This mirrors how CreateDIBSection reads it.
                ds.dsBmih = {sizeof(BITMAPINFOHEADER),
                             b->width,
                             b->bottomUp ? b->height : -b->height,
                             1,
                             32,
                             BI_RGB,
                             static_cast<DWORD>(b->width * 4 * b->height),
                             0,
                             0,
                             0,
                             0};
                std::memcpy(out, &ds, sizeof ds);
                return sizeof ds;
            }
            if (size < static_cast<int>(sizeof(BITMAP))) return 0;
            std::memcpy(out, &bm, sizeof bm);
            return sizeof bm;
        }
        case Kind::Pen: {
            auto* p = static_cast<PenObject*>(o);
            // Only the x part of the width point has a meaning for a pen.
            LOGPEN lp{p->style, {p->width, 0}, p->colour};
            if (!out) return sizeof lp;
            if (size < static_cast<int>(sizeof lp)) return 0;
            std::memcpy(out, &lp, sizeof lp);
            return sizeof lp;
        }
        case Kind::Brush: {
            auto* b = static_cast<BrushObject*>(o);
            LOGBRUSH lb{b->style, b->colour, static_cast<ULONG_PTR>(b->hatch)};
            if (!out) return sizeof lb;
            if (size < static_cast<int>(sizeof lb)) return 0;
            std::memcpy(out, &lb, sizeof lb);
            return sizeof lb;
        }
        case Kind::Font: {
            auto* f = static_cast<FontObject*>(o);
            if (!out) return sizeof(LOGFONT);
            // Fonts allow a short buffer and return as many leading bytes as fit; a larger one is
            // filled only up to the size of LOGFONT.
            int n = std::min<int>(size, sizeof(LOGFONT));
            if (n <= 0) return 0;
            std::memcpy(out, &f->lf, n);
            return n;
        }
        // Regions and DCs have no description here.
        default:
            return 0;
    }
}

// Keeps only the style bits, then rejects values beyond the last known style. A width of zero or
// less becomes 1, so PS_SOLID with 0 gives a one-pixel pen and PS_DASH with 5 does too.
HPEN CreatePen(int style, int width, COLORREF colour) {
    UINT st = static_cast<UINT>(style) & PS_STYLE_MASK;
    if (st > PS_ALTERNATE) return nullptr;
    // Styled cosmetic pens are one pixel wide whatever the width asked.
    if (st != PS_SOLID && st != PS_NULL && st != PS_INSIDEFRAME) width = 1;
    return reinterpret_cast<HPEN>(H(MakePen(st, std::max(1, width), colour, false)));
}

HPEN CreatePenIndirect(const LOGPEN* p) {
    return p ? CreatePen(static_cast<int>(p->lopnStyle), p->lopnWidth.x, p->lopnColor) : nullptr;
}

// Reduces an extended pen to the same object CreatePen makes. Of the brush, only the colour and
// whether it is BS_NULL are used. The custom dash array is ignored, so PS_USERSTYLE becomes a
// solid line, and a cosmetic pen is forced to width 1.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
    if (!brush) return nullptr;
    UINT st = style & PS_STYLE_MASK;
    if (brush->lbStyle == BS_NULL) st = PS_NULL;
    if ((style & PS_TYPE_MASK) == PS_COSMETIC) width = 1;
    return reinterpret_cast<HPEN>(
        H(MakePen(st == PS_USERSTYLE ? PS_SOLID : st, std::max<int>(1, static_cast<int>(width)),
                  brush->lbColor, false)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return reinterpret_cast<HBRUSH>(H(MakeBrush(BS_SOLID, colour, 0, false)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    // Checked here because HatchBit answers false for an unknown hatch, which would give a brush
    // with no lines.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    return reinterpret_cast<HBRUSH>(H(MakeBrush(BS_HATCHED, colour, hatch, false)));
}

// Copies the bitmap's pixels into the brush, so the bitmap may be changed or deleted afterwards
// without affecting the pattern.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto* b = LookupAs<BitmapObject>(bitmap, Kind::Bitmap);
    if (!b) return nullptr;
    auto* br = MakeBrush(BS_PATTERN, 0, 0, false);
    Surface s = SurfaceOf(b);
    br->patW = s.width;
    br->patH = s.height;
    // Stored tightly and top row first. Reading through Surface::Row turns bottom-up bitmaps
    // round, so At can index with plain py * patW + px.
    br->pattern.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&br->pattern[static_cast<size_t>(y) * s.width], s.Row(y), s.width * 4);
    return reinterpret_cast<HBRUSH>(H(br));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(lb->lbColor);
        case BS_NULL:
            // Returns the shared stock brush instead of a new one. The caller may still pass it to
            // DeleteObject, which succeeds and leaves it alive.
            return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        case BS_HATCHED:
            return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
        case BS_PATTERN:
            // For this style lbHatch holds a bitmap handle, not a hatch number.
            return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
        default:
            return nullptr;
    }
}

// ---- Brush painting -----------------------------------------------------------------------

namespace tarvex::gfx {

namespace {

// 8x8 hatch masks, one byte per row, bit 7 = leftmost pixel.
bool HatchBit(int hatch, int x, int y) {
    // Masking repeats the 8 x 8 cell and also works left of or above the origin: -1 & 7 is 7, the
    // last column of the preceding cell.
    x &= 7;
    y &= 7;
    switch (hatch) {
        case HS_HORIZONTAL:
            return y == 7;
        case HS_VERTICAL:
            return x == 7;
        case HS_FDIAGONAL:
            return x == y;
        case HS_BDIAGONAL:
            return x == 7 - y;
        case HS_CROSS:
            return x == 7 || y == 7;
        case HS_DIAGCROSS:
            return x == y || x == 7 - y;
        default:
            return false;
    }
}

}  // namespace

// Gives the brush pixel for one surface position. False means the destination is to be left alone,
// and *out is then not written: this covers null brushes, empty patterns and the gaps of a hatch
// on a transparent background.
bool BrushPainter::At(int x, int y, std::uint32_t* out) const {
    if (!brush) return false;
    switch (brush->style) {
        case BS_SOLID:
            *out = solid;
            return true;
        case BS_HATCHED:
            if (HatchBit(brush->hatch, x - orgX, y - orgY)) {
                *out = solid;
                return true;
            }
            // Between hatch lines the background mode decides: OPAQUE paints the DC's background
            // colour, otherwise the pixel is skipped.
            if (!opaqueBk) return false;
            *out = bk;
            return true;
        case BS_PATTERN: {
            if (brush->patW <= 0 || brush->patH <= 0) return false;
            // The second remainder is for positions before the origin, where % gives a negative
            // result. With a width of 8 and an offset of -1: -1 % 8 is -1, plus 8 is 7, and 7 % 8
            // stays 7.
            int px = ((x - orgX) % brush->patW + brush->patW) % brush->patW;
            int py = ((y - orgY) % brush->patH + brush->patH) % brush->patH;
            *out = brush->pattern[static_cast<size_t>(py) * brush->patW + px];
            return true;
        }
        default:
            return false;
    }
}

// Resolves everything that depends on the DC once, so the per-pixel code needs no DC. The result
// is a snapshot: later changes of colour or origin need a new painter. It keeps the brush pointer,
// so the brush must outlive it.
BrushPainter MakeBrushPainter(DCObject* dc, BrushObject* brush) {
    BrushPainter bp;
    bp.brush = brush;
    if (!brush) return bp;
    COLORREF c = brush->dcBrush ? dc->s.dcBrushColour : brush->colour;
    // A system colour brush uses its own colour whatever the DC brush flag says.
    if (brush->sysColour) c = brush->colour;
    bp.solid = PixelOf(c);
    bp.bk = PixelOf(dc->s.bkColour);
    bp.opaqueBk = dc->s.bkMode == OPAQUE;
    // At is given surface coordinates, so the DC's origin is added to the brush origin. That keeps
    // hatches and patterns aligned with the DC's drawing area instead of the surface corner.
    bp.orgX = dc->origin.x + dc->s.brushOrg.x;
    bp.orgY = dc->origin.y + dc->s.brushOrg.y;
    return bp;
}

// Paints the part of a region, in surface coordinates, that lies within the DC's clip. Nothing
// here compares against the surface size, so the clip is what keeps the row pointers and x
// positions inside the bitmap.
void FillRegionWithBrush(DCObject* dc, const Region& rgn, BrushObject* brush, int rop2) {
    BitmapObject* bmp = dc->Target();
    Surface sf = SurfaceOf(bmp);
    if (!sf.base) return;
    BrushPainter bp = MakeBrushPainter(dc, brush);
    if (bp.IsNull()) return;
    const std::vector<Band>& clip = dc->Clip().Bands();
    if (clip.empty()) return;
    if (clip.size() == 1 && clip[0].spans.size() == 1 && bp.Solid() && rop2 == R2_COPYPEN) {
        // A rectangular clip (the common case: the whole surface or one update rectangle):
        // each span is cut to it in place, without building the intersection.
        const Band& c = clip[0];
        const int left = c.spans[0].x0, right = c.spans[0].x1;
        for (const Band& b : rgn.Bands()) {
            // Bands and spans are half-open, so touching edges give an empty range. A span of 5 to
            // 20 cut to a clip of 10 to 15 fills the five pixels 10 to 14.
            const int top = std::max(b.top, c.top), bottom = std::min(b.bottom, c.bottom);
            for (int y = top; y < bottom; ++y) {
                std::uint32_t* row = sf.Row(y);
                for (const Span& s : b.spans) {
                    const int x0 = std::max(s.x0, left), x1 = std::min(s.x1, right);
                    if (x0 < x1) FillPixels(row + x0, x1 - x0, bp.solid);
                }
            }
        }
        return;
    }
    // The general case: the intersection is built first, so each position visited below is both in
    // the region and in the clip.
    Region r = Region::Combine(rgn, dc->Clip(), RGN_AND);
    for (const Band& b : r.Bands()) {
        for (int y = b.top; y < b.bottom; ++y) {
            std::uint32_t* row = sf.Row(y);
            for (const Span& s : b.spans) {
                // A plain copy does not need the old pixel, so the span is filled in one go. Any
                // other operation, hatch or pattern goes pixel by pixel.
                if (bp.Solid() && rop2 == R2_COPYPEN) {
                    FillPixels(row + s.x0, s.x1 - s.x0, bp.solid);
                    continue;
                }
                for (int x = s.x0; x < s.x1; ++x) {
                    std::uint32_t p;
                    if (bp.At(x, y, &p)) row[x] = Rop2(rop2, p, row[x]);
                }
            }
        }
    }
}

// Fast path for a plain solid rectangle. False means nothing was drawn and the caller has to take
// the general route; true means the job is finished, even when there was nothing to paint. The
// pixels are overwritten: the DC's rop2 plays no part.
bool FillRectSimple(DCObject* dc, const RECT& rc, BrushObject* brush) {
    if (!brush || brush->style != BS_SOLID) return false;
    const std::vector<Band>& bands = dc->Clip().Bands();
    // Only a clip of one rectangle can be handled by cutting the four edges. The test stands
    // before any drawing, so a refusal leaves the surface unchanged.
    if (bands.size() > 1 || (bands.size() == 1 && bands[0].spans.size() != 1)) return false;
    if (bands.empty()) return true;
    Surface sf = SurfaceOf(dc->Target());
    if (!sf.base) return true;
    const Band& clip = bands[0];
    const int left = std::max<int>(rc.left, clip.spans[0].x0);
    const int right = std::min<int>(rc.right, clip.spans[0].x1);
    const int top = std::max<int>(rc.top, clip.top), bottom = std::min<int>(rc.bottom, clip.bottom);
    if (left >= right || top >= bottom) return true;
    const std::uint32_t value = MakeBrushPainter(dc, brush).solid;
    const RowKernels& kernels = ActiveRowKernels();
    // The rows must follow each other in memory without a gap and in rising order. A bottom-up
    // bitmap has a negative rowStep and therefore uses the loop below. For width 100 and rows 10
    // to 30 this is one run of 2000 pixels.
    if (right - left == sf.width && sf.rowStep == sf.width) {
        // Whole rows of a tightly stored top-down surface: one run.
        kernels.fill(sf.Row(top), sf.width * (bottom - top), value);
        return true;
    }
    for (int y = top; y < bottom; ++y) kernels.fill(sf.Row(y) + left, right - left, value);
    return true;
}

// Takes the raster operation from the DC, unlike FillRegionWithBrush, which is told which one to
// use.
void FillSpansWithBrush(DCObject* dc, const std::vector<std::vector<Span>>& rows, int top,
                        BrushObject* brush) {
    Region rgn = Region::FromRowSpans(top, rows);
    FillRegionWithBrush(dc, rgn, brush, dc->s.rop2);
}

}  // namespace tarvex::gfx

// ---- Bitmaps ------------------------------------------------------------------------------

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width == 0 || height == 0) width = height = 1;  // a 1x1 bitmap, as the platform gives
    // Negative sizes are taken by magnitude. The DC is ignored, because every bitmap here has the
    // same 32-bit format.
    return reinterpret_cast<HBITMAP>(
        static_cast<void*>(NewBitmap(std::abs(width), std::abs(height), false, false)));
}

// Converts the caller's rows into 32-bit pixels. With null bits the bitmap stays cleared. Depths
// other than 1, 8, 24 and 32, and more than one plane, are refused.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1) return nullptr;
    if (bpp != 1 && bpp != 8 && bpp != 24 && bpp != 32) return nullptr;
    BitmapObject* b = NewBitmap(width, height, false, false);
    if (!b || !bits) return reinterpret_cast<HBITMAP>(static_cast<void*>(b));
    const auto* src = static_cast<const BYTE*>(bits);
    // Source rows are padded to whole 16-bit words. A width of 17 takes 4 bytes at 1 bit per
    // pixel, and a width of 3 at 24 bits takes 10 bytes for 9 used.
    size_t stride = ((static_cast<size_t>(width) * bpp + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
        const BYTE* row = src + stride * y;
        // Direct indexing is right because the bitmap was just made top-down.
        std::uint32_t* out = b->storage.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            switch (bpp) {
                case 1:
                    // The highest bit is the leftmost pixel: x = 10 reads byte 1 with mask 0x20.
                    out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0x00FFFFFF : 0;
                    break;
                case 8:
                    // Treats the byte as a grey level by repeating it in all three channels: 0x80
                    // becomes 0x808080.
                    out[x] = row[x] * 0x010101u;
                    break;
                case 24:
                    // The bytes come blue, green, red, which puts red in bits 16 to 23 of the
                    // stored pixel.
                    out[x] = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
                    break;
                default:
                    out[x] = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) |
                             (static_cast<std::uint32_t>(row[x * 4 + 3]) << 24);
            }
        }
    }
    return reinterpret_cast<HBITMAP>(static_cast<void*>(b));
}

// Makes a bitmap whose pixels the caller can write directly. Only 32-bit formats are taken; the
// channel masks of BI_BITFIELDS are not read. The output pointer is cleared first, so it is null
// after every failure.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
    if (bits) *bits = nullptr;
    if (!info) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount != 32 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return nullptr;
    // The most negative height has no positive counterpart, so std::abs could not be applied to
    // it.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return nullptr;
    BitmapObject* b = NewBitmap(h.biWidth, std::abs(h.biHeight), true, h.biHeight > 0);
    if (!b) return nullptr;
    // Points at the first stored row, which for a positive height is the bottom of the picture.
    // The storage must not be resized while the bitmap lives, or this pointer would dangle.
    if (bits) *bits = b->storage.data();
    return reinterpret_cast<HBITMAP>(static_cast<void*>(b));
}

LONG GetBitmapBits(HBITMAP h, LONG size, LPVOID bits) {
    auto* b = LookupAs<BitmapObject>(h, Kind::Bitmap);
    if (!b || !bits || size <= 0) return 0;
    Surface s = SurfaceOf(b);
    LONG done = 0;
    // Copies top row first for both storage orders and may stop inside a row. For a 10 x 2 bitmap
    // and size 50 it copies 40 bytes, then 10, and returns 50.
    for (int y = 0; y < s.height && done < size; ++y) {
        LONG n = std::min<LONG>(size - done, s.width * 4);
        std::memcpy(static_cast<char*>(bits) + done, s.Row(y), n);
        done += n;
    }
    return done;
}

LONG SetBitmapBits(HBITMAP h, DWORD size, const void* bits) {
    auto* b = LookupAs<BitmapObject>(h, Kind::Bitmap);
    if (!b || !bits) return 0;
    Surface s = SurfaceOf(b);
    LONG done = 0;
    // The reverse of GetBitmapBits: it ends with the last row or the last byte given, and pixels
    // beyond that keep their values.
    for (int y = 0; y < s.height && static_cast<DWORD>(done) < size; ++y) {
        LONG n = std::min<LONG>(static_cast<LONG>(size) - done, s.width * 4);
        std::memcpy(s.Row(y), static_cast<const char*>(bits) + done, n);
        done += n;
    }
    return done;
}

// No dimensions are stored for bitmaps, so any valid handle reports 0 by 0.
BOOL GetBitmapDimensionEx(HBITMAP h, LPSIZE size) {
    if (!LookupAs<BitmapObject>(h, Kind::Bitmap) || !size) return FALSE;
    *size = {0, 0};
    return TRUE;
}

// ---- System colours -----------------------------------------------------------------------

namespace {

// One fixed scheme: the classic grey 3D look.
constexpr COLORREF kSysColours[31] = {
    RGB(200, 200, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(181, 181, 181), RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(51, 153, 255),  RGB(240, 240, 240)};

}  // namespace

DWORD GetSysColor(int index) {
    // An index out of range gives 0, which is also the value of black.
    if (index < 0 || index >= 31) return 0;
    return kSysColours[index];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= 31) return nullptr;
    // One brush for each colour, all made on the first call and then shared. They are marked
    // stock, so a caller's DeleteObject does not remove them for everyone else.
    static BrushObject* brushes[31] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < 31; ++i) {
            auto* b = new BrushObject;
            b->style = BS_SOLID;
            b->colour = kSysColours[i];
            b->stock = true;
            b->sysColour = true;
            Register(b);
            brushes[i] = b;
        }
    });
    return reinterpret_cast<HBRUSH>(static_cast<void*>(static_cast<GdiObject*>(brushes[index])));
}

// ---- Rectangles ---------------------------------------------------------------------------

BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
    if (!r) return FALSE;
    *r = {l, t, rr, b};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT d, const RECT* s) {
    if (!d || !s) return FALSE;
    *d = *s;
    return TRUE;
}
// A missing rectangle counts as empty, and so does an inverted one.
BOOL IsRectEmpty(const RECT* r) { return !r || r->left >= r->right || r->top >= r->bottom; }
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
// The left and top edges belong to the rectangle, the right and bottom edges do not. In a
// rectangle from 0 to 10, x = 9 is inside and x = 10 is outside.
BOOL PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
// Moves each edge outwards, so the width grows by 2 * dx. Negative values shrink, and may leave an
// inverted rectangle that IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
    if (!d || !a || !b) return FALSE;
    // Worked out in a local first, so d may be the same rectangle as a or b. Rectangles that only
    // share an edge do not intersect.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (r.left >= r.right || r.top >= r.bottom) {
        *d = {0, 0, 0, 0};
        return FALSE;
    }
    *d = r;
    return TRUE;
}
BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) {
    if (!d || !a || !b) return FALSE;
    // An empty rectangle adds nothing: its coordinates must not stretch the result, so the other
    // one is copied unchanged.
    if (IsRectEmpty(a)) {
        if (IsRectEmpty(b)) {
            *d = {0, 0, 0, 0};
            return FALSE;
        }
        *d = *b;
        return TRUE;
    }
    if (IsRectEmpty(b)) {
        *d = *a;
        return TRUE;
    }
    *d = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
    return TRUE;
}
// The result has to be a rectangle, so b removes something only where it spans a full side of a.
// From {0,0,10,10}, removing {5,0,20,10} leaves {0,0,5,10}; a hole in the middle or a bite from a
// corner leaves a unchanged.
BOOL SubtractRect(LPRECT d, const RECT* a, const RECT* b) {
    if (!d || !a || !b) return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        if (i.top == r.top && i.bottom == r.bottom) {
            // When b covers a completely, this branch moves left up to right, and the empty result
            // makes the function return FALSE.
            if (i.left == r.left)
                r.left = i.right;
            else if (i.right == r.right)
                r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top)
                r.top = i.bottom;
            else if (i.bottom == r.bottom)
                r.bottom = i.top;
        }
    }
    *d = r;
    return IsRectEmpty(&r) ? FALSE : TRUE;
}
