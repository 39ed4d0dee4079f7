// Objects behind the graphics handles and the helpers the drawing files share.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi.h"

namespace tarvex::gfx {

enum class Kind { Pen, Brush, Font, Bitmap, Region, DC };

// Every object is reachable from its handle only while registered; `holds` counts the device
// contexts (and saved states) that keep it selected, so a deletion while selected is deferred.
struct DCObject;
struct GdiObject {
    explicit GdiObject(Kind k) : kind(k) {}
    virtual ~GdiObject() = default;
    Kind kind;
    bool stock = false;
    bool deleted = false;
    std::atomic<int> holds{0};  // device contexts of any thread may select shared objects
};

void Register(GdiObject* object);
GdiObject* Lookup(const void* handle);
template <class T>
T* LookupAs(const void* handle, Kind kind) {
    GdiObject* o = Lookup(handle);
    return (o && o->kind == kind && !o->deleted) ? static_cast<T*>(o) : nullptr;
}
void Hold(GdiObject* object);
void Unhold(GdiObject* object);
// Deletes the object now when nothing holds it, else when the last holder lets go.
bool Destroy(GdiObject* object);

// ---- Regions: y-sorted bands of x-sorted, disjoint spans ----------------------------------

struct Span {
    int x0, x1;
};
struct Band {
    int top, bottom;
    std::vector<Span> spans;
};

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);
    static Region FromRowSpans(int top, const std::vector<std::vector<Span>>& rows);
    static Region FromBands(std::vector<Band> bands);
    // The pixels whose whole (2w+1) x (2h+1) neighbourhood lies inside the region.
    Region Eroded(int w, int h) const;
    bool Empty() const { return bands_.empty(); }
    RECT Box() const;
    int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& r) const;
    void Offset(int dx, int dy);
    static Region Combine(const Region& a, const Region& b, int mode);
    bool operator==(const Region& o) const;
    const std::vector<Band>& Bands() const { return bands_; }
    std::vector<RECT> Rects() const;
    // Index of the band holding row y, or -1.
    int BandAt(int y) const;

private:
    void Coalesce();
    std::vector<Band> bands_;
};

// Shapes shared by regions and filled drawing: the pixels whose centre lies inside the shape,
// on rows lo .. hi - 1 only (drawing passes its clip box; regions keep within +-65536 rows).
constexpr int kMinRow = -65536, kMaxRow = 65536;
Region EllipseRegion(int left, int top, int right, int bottom, int lo = kMinRow, int hi = kMaxRow);
Region RoundRectRegion(int left, int top, int right, int bottom, int ew, int eh, int lo = kMinRow,
                       int hi = kMaxRow);
Region PolygonRegion(const std::vector<std::pair<double, double>>& pts,
                     const std::vector<int>& counts, int fillMode, int lo = kMinRow,
                     int hi = kMaxRow);
// The spans of each row lo .. hi - 1 the polygons cover, left to right and apart, handed to
// `emit` row by row (rows without spans are skipped); PolygonRegion is made of them. Edges with
// a coordinate that is not a finite number are left out.
void PolygonRowSpans(const std::vector<std::pair<double, double>>& pts,
                     const std::vector<int>& counts, int fillMode, int lo, int hi,
                     const std::function<void(int y, const std::vector<Span>& spans)>& emit);

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(Kind::Region) {}
    Region rgn;
};

// ---- Bitmaps, pens, brushes ---------------------------------------------------------------

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(Kind::Bitmap) {}
    int width = 0, height = 0;
    bool dib = false;       // made by CreateDIBSection: the caller addresses `storage` directly
    bool bottomUp = false;  // storage holds the bottom row first
    std::vector<std::uint32_t> storage;
    DCObject* selectedInto = nullptr;  // the memory DC holding it selected, if any
};

// Row addressing of a bitmap: top row first whatever the storage order.
struct Surface {
    std::uint32_t* base = nullptr;
    int width = 0, height = 0;
    ptrdiff_t rowStep = 0;  // in pixels; negative for bottom-up storage
    std::uint32_t* Row(int y) const { return base + rowStep * y; }
};
Surface SurfaceOf(BitmapObject* b);
BitmapObject* NewBitmap(int width, int height, bool dib, bool bottomUp);

struct PenObject : GdiObject {
    PenObject() : GdiObject(Kind::Pen) {}
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
    bool dcPen = false;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
    int patW = 0, patH = 0;
    std::vector<std::uint32_t> pattern;
    bool dcBrush = false;
    bool sysColour = false;
};

struct FontInstance;
struct FontObject : GdiObject {
    FontObject() : GdiObject(Kind::Font) {}
    LOGFONT lf{};
    std::shared_ptr<FontInstance> instance;  // resolved on first use
};
std::shared_ptr<FontInstance> ResolveFont(FontObject* f);

// ---- Device contexts ----------------------------------------------------------------------

struct DCState {
    PenObject* pen = nullptr;
    BrushObject* brush = nullptr;
    FontObject* font = nullptr;
    BitmapObject* bitmap = nullptr;
    COLORREF textColour = 0;
    COLORREF bkColour = 0xFFFFFF;
    COLORREF dcBrushColour = 0xFFFFFF;
    COLORREF dcPenColour = 0;
    int bkMode = OPAQUE;
    UINT textAlign = 0;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int charExtra = 0;
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    POINT brushOrg{0, 0};
    POINT pos{0, 0};
    bool hasClip = false;
    Region clip;  // device coordinates relative to the DC origin
};

struct DCObject : GdiObject {
    DCObject() : GdiObject(Kind::DC) {}
    bool memoryDC = true;
    BitmapObject* surface = nullptr;  // surface DCs: the surface they draw on
    POINT origin{0, 0};               // DC origin in surface pixels
    bool hasVisible = false;
    Region visible;  // surface coordinates
    DCState s;
    std::vector<DCState> saved;

    BitmapObject* Target() const { return memoryDC ? s.bitmap : surface; }
    // The effective clip in surface coordinates (surface bounds, visible area, clip region).
    const Region& Clip();
    void InvalidateClip() { clipValid_ = false; }
    // Logical to surface coordinates.
    int DX(int x) const { return x - s.windowOrg.x + s.viewportOrg.x + origin.x; }
    int DY(int y) const { return y - s.windowOrg.y + s.viewportOrg.y + origin.y; }

private:
    bool clipValid_ = false;
    Region clip_;
};

DCObject* LookupDC(HDC dc);
BitmapObject* DefaultBitmap();
GdiObject* StockObject(int index);
HDC AsHDC(DCObject* dc);
void SelectInto(DCState& s, GdiObject* o);  // holds the new object and unholds the previous
void HoldState(const DCState& s);
void UnholdState(const DCState& s);

// ---- Pixels -------------------------------------------------------------------------------

// COLORREF 0x00BBGGRR to the pixel 0x00RRGGBB (alpha 0, as drawing writes it).
constexpr std::uint32_t PixelOf(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColourOf(std::uint32_t p) {
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
std::uint32_t Rop2(int rop, std::uint32_t pen, std::uint32_t dst);

// Writes n copies of v: a short head, then doubling block copies.
inline void FillPixels(std::uint32_t* p, int n, std::uint32_t v) {
    if (n <= 0) return;
    int head = n < 16 ? n : 16;
    for (int i = 0; i < head; ++i) p[i] = v;
    for (int done = head; done < n;) {
        int c = done < n - done ? done : n - done;
        std::memcpy(p + done, p, static_cast<size_t>(c) * 4);
        done += c;
    }
}

// Brush pattern pixel for surface position (x, y); `transparentGap` tells that a hatch gap
// pixel should be left alone (hatched brush, transparent mode).
struct BrushPainter {
    BrushObject* brush = nullptr;
    std::uint32_t solid = 0;
    std::uint32_t bk = 0;
    bool opaqueBk = true;
    int orgX = 0, orgY = 0;
    bool IsNull() const { return !brush || brush->style == BS_NULL; }
    bool Solid() const { return brush && brush->style == BS_SOLID; }
    bool At(int x, int y, std::uint32_t* out) const;
};
BrushPainter MakeBrushPainter(DCObject* dc, BrushObject* brush);

// Fills spans with a brush through the DC's ROP2.
void FillSpansWithBrush(DCObject* dc, const std::vector<std::vector<Span>>& rows, int top,
                        BrushObject* brush);
void FillRegionWithBrush(DCObject* dc, const Region& surfaceRgn, BrushObject* brush, int rop2);
// Fills a surface rectangle with a solid brush (copy pen) when the DC's clip is one rectangle;
// returns false, having drawn nothing, when the brush or the clip needs the general path.
bool FillRectSimple(DCObject* dc, const RECT& surfaceRect, BrushObject* brush);

// Text decoding: bytes in the process code page to code points.
std::u32string DecodeText(const char* text, int length);
std::u32string DecodeWide(const WCHAR* text, int length);

}  // namespace tarvex::gfx
