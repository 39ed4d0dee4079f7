// Device contexts: creation, selected objects, saved states, coordinates and clipping.
#include <algorithm>

#include "gdi_internal.h"
#include "platform/gdi_surface.h"

namespace tarvex::gfx {

DCObject* LookupDC(HDC h) { return LookupAs<DCObject>(h, Kind::DC); }

HDC AsHDC(DCObject* dc) {
    return reinterpret_cast<HDC>(static_cast<void*>(static_cast<GdiObject*>(dc)));
}

// Builds the effective clip on demand and caches it until InvalidateClip. Whoever changes origin,
// visible, s.clip or the target bitmap has to invalidate, or callers keep getting the old area.
// The returned reference points at the cache.
const Region& DCObject::Clip() {
    if (clipValid_) return clip_;
    BitmapObject* b = Target();
    clip_ = b ? Region(RECT{0, 0, b->width, b->height}) : Region();
    if (hasVisible) clip_ = Region::Combine(clip_, visible, RGN_AND);
    if (s.hasClip) {
        // s.clip is relative to the DC origin while visible is in surface coordinates, so a copy
        // is shifted first: with origin (100, 50) a clip starting at (10, 10) lands at (110, 60).
        // The stored clip stays unshifted.
        Region c = s.clip;
        c.Offset(origin.x, origin.y);
        clip_ = Region::Combine(clip_, c, RGN_AND);
    }
    clipValid_ = true;
    return clip_;
}

// Each stored copy of a state needs its own set of holds, paired with one UnholdState; SaveDC
// takes a set for the copy it pushes. A surface DC passes a null bitmap here.
void HoldState(const DCState& s) {
    Hold(s.pen);
    Hold(s.brush);
    Hold(s.font);
    Hold(s.bitmap);
}

void UnholdState(const DCState& s) {
    Unhold(s.pen);
    Unhold(s.brush);
    Unhold(s.font);
    Unhold(s.bitmap);
}

namespace {

DCObject* NewDC(bool memory) {
    auto* dc = new DCObject;
    dc->memoryDC = memory;
    dc->s.pen = static_cast<PenObject*>(StockObject(BLACK_PEN));
    dc->s.brush = static_cast<BrushObject*>(StockObject(WHITE_BRUSH));
    dc->s.font = static_cast<FontObject*>(StockObject(SYSTEM_FONT));
    dc->s.bitmap = memory ? DefaultBitmap() : nullptr;
    HoldState(dc->s);
    Register(dc);
    return dc;
}

}  // namespace

// The DC holds the bitmap until DeleteDC, so deleting it earlier is deferred. A null visible sets
// no limit beyond the surface bounds. The clip needs no invalidation, as clipValid_ starts out
// false.
HDC CreateSurfaceDC(HBITMAP surface, POINT origin, const RECT* visible) {
    auto* b = LookupAs<BitmapObject>(surface, Kind::Bitmap);
    if (!b) return nullptr;
    DCObject* dc = NewDC(false);
    dc->surface = b;
    Hold(b);
    dc->origin = origin;
    if (visible) {
        dc->hasVisible = true;
        dc->visible = Region(*visible);
    }
    return AsHDC(dc);
}

// Memory DCs are refused. The region is copied, so the caller keeps its handle. The clip region in
// the state is relative to the origin and therefore moves along.
BOOL SetSurfaceDCArea(HDC h, POINT origin, HRGN visible) {
    DCObject* dc = LookupDC(h);
    if (!dc || dc->memoryDC) return FALSE;
    dc->origin = origin;
    dc->hasVisible = false;
    dc->visible = Region();
    if (visible) {
        auto* r = LookupAs<RegionObject>(visible, Kind::Region);
        if (!r) return FALSE;
        dc->hasVisible = true;
        dc->visible = r->rgn;
    }
    dc->InvalidateClip();
    return TRUE;
}

HBITMAP GetSurfaceBitmap(HDC h) {
    DCObject* dc = LookupDC(h);
    if (!dc) return nullptr;
    return reinterpret_cast<HBITMAP>(static_cast<void*>(static_cast<GdiObject*>(dc->Target())));
}

HBITMAP CreateDib32(int width, int height, std::uint32_t** bits, bool topDown) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height asks CreateDIBSection for top-down rows, so height 48 becomes -48 and bits
    // points at the top row; a positive height puts the bottom row first.
    bi.bmiHeader.biHeight = topDown ? -height : height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    if (bits) *bits = b ? static_cast<std::uint32_t*>(p) : nullptr;
    return b;
}

PixelView LockBitmapPixels(HBITMAP h) {
    PixelView v;
    auto* b = LookupAs<BitmapObject>(h, Kind::Bitmap);
    if (!b) return v;
    Surface s = SurfaceOf(b);
    if (b->bottomUp) return v;  // only top-down storage can be handed out as one block
    v.pixels = s.base;
    v.width = s.width;
    v.height = s.height;
    v.stride = s.width * 4;
    return v;
}

// Regions and DCs have no slot and leave the state unchanged. For bitmaps the caller must also
// keep selectedInto up to date.
void SelectInto(DCState& s, GdiObject* o) {
    GdiObject** slot = nullptr;
    switch (o->kind) {
        case Kind::Pen:
            slot = reinterpret_cast<GdiObject**>(&s.pen);
            break;
        case Kind::Brush:
            slot = reinterpret_cast<GdiObject**>(&s.brush);
            break;
        case Kind::Font:
            slot = reinterpret_cast<GdiObject**>(&s.font);
            break;
        case Kind::Bitmap:
            slot = reinterpret_cast<GdiObject**>(&s.bitmap);
            break;
        default:
            return;
    }
    // The new object is held before the old one is let go. When both are the same object with a
    // single hold and a pending deletion, the reverse order would drop the count to zero and
    // delete it while still selected.
    Hold(o);
    GdiObject* old = *slot;
    *slot = o;
    Unhold(old);
}

}  // namespace tarvex::gfx

using namespace tarvex::gfx;

namespace {

HGDIOBJ AsHandle(GdiObject* o) { return static_cast<void*>(o); }

}  // namespace

HDC CreateCompatibleDC(HDC) { return AsHDC(NewDC(true)); }

BOOL DeleteDC(HDC h) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    for (const DCState& st : dc->saved) UnholdState(st);
    dc->saved.clear();
    // The back pointer is cleared before the holds are dropped, because the last Unhold may free
    // the bitmap. Left set, it would make SelectObject refuse the bitmap for other DCs.
    if (dc->s.bitmap && dc->s.bitmap->selectedInto == dc) dc->s.bitmap->selectedInto = nullptr;
    UnholdState(dc->s);
    dc->s = DCState{};
    if (dc->surface) Unhold(dc->surface);
    dc->surface = nullptr;
    Destroy(dc);
    return TRUE;
}

// Returns the previous object of the same kind, or null on failure. A region is the exception: it
// is copied into the clip and the result is the clip complexity cast to a handle.
HGDIOBJ SelectObject(HDC h, HGDIOBJ object) {
    DCObject* dc = LookupDC(h);
    GdiObject* o = Lookup(object);
    if (!dc || !o || o->deleted) return nullptr;
    switch (o->kind) {
        case Kind::Region: {
            int r = SelectClipRgn(h, reinterpret_cast<HRGN>(object));
            return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
        }
        case Kind::Bitmap: {
            if (!dc->memoryDC) return nullptr;
            auto* b = static_cast<BitmapObject*>(o);
            if (b->selectedInto && b->selectedInto != dc) return nullptr;  // one DC at a time
            BitmapObject* old = dc->s.bitmap;
            // The old bitmap is released for other DCs before the new one is marked. In this
            // order, selecting the bitmap already in the DC ends with selectedInto still set to
            // dc.
            if (old && old->selectedInto == dc) old->selectedInto = nullptr;
            // Stock bitmaps stay unmarked, so several DCs can have them selected at once.
            if (!b->stock) b->selectedInto = dc;
            Hold(old);  // keep the old one alive until the caller has its handle
            SelectInto(dc->s, b);
            dc->InvalidateClip();
            HGDIOBJ ret = AsHandle(old);
            Unhold(old);
            return ret;
        }
        case Kind::Pen: {
            GdiObject* old = dc->s.pen;
            SelectInto(dc->s, o);
            return AsHandle(old);
        }
        case Kind::Brush: {
            GdiObject* old = dc->s.brush;
            SelectInto(dc->s, o);
            return AsHandle(old);
        }
        case Kind::Font: {
            GdiObject* old = dc->s.font;
            SelectInto(dc->s, o);
            return AsHandle(old);
        }
        default:
            return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
    DCObject* dc = LookupDC(h);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN:
            return AsHandle(dc->s.pen);
        case OBJ_BRUSH:
            return AsHandle(dc->s.brush);
        case OBJ_FONT:
            return AsHandle(dc->s.font);
        case OBJ_BITMAP:
            return AsHandle(dc->Target());
        default:
            return nullptr;
    }
}

// Returns the new depth, which is also the level number to give RestoreDC; 0 means failure. The
// copy gets its own holds, so an object replaced and deleted later stays alive until that level is
// restored or dropped.
int SaveDC(HDC h) {
    DCObject* dc = LookupDC(h);
    if (!dc) return 0;
    HoldState(dc->s);
    dc->saved.push_back(dc->s);
    return static_cast<int>(dc->saved.size());
}

// A positive which names a level from 1, a negative one counts back from the newest. With three
// saved states, -1 gives index 3 and -3 gives index 1; -4 gives 0 and is refused, as is a which of
// 0.
BOOL RestoreDC(HDC h, int which) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    int n = static_cast<int>(dc->saved.size());
    int index = which > 0 ? which : n + which + 1;  // 1-based
    if (which == 0 || index < 1 || index > n) return FALSE;
    DCState restored = dc->saved[index - 1];
    // A bitmap selected now into another DC cannot come back.
    if (dc->memoryDC && restored.bitmap != dc->s.bitmap && restored.bitmap &&
        restored.bitmap->selectedInto && restored.bitmap->selectedInto != dc)
        return FALSE;
    for (int i = n - 1; i >= index - 1; --i) {
        if (i != index - 1) UnholdState(dc->saved[i]);
    }
    // The current bitmap is unmarked before its hold goes and the restored one is marked
    // afterwards, which also works when both are the same bitmap.
    if (dc->s.bitmap && dc->s.bitmap->selectedInto == dc) dc->s.bitmap->selectedInto = nullptr;
    UnholdState(dc->s);
    dc->s = restored;  // the saved state's holds carry over
    if (dc->s.bitmap && !dc->s.bitmap->stock) dc->s.bitmap->selectedInto = dc;
    // The restored level is removed as well, so it cannot be restored twice; restoring level 1
    // empties the stack.
    dc->saved.resize(index - 1);
    dc->InvalidateClip();
    return TRUE;
}

int GetDeviceCaps(HDC h, int index) {
    DCObject* dc = LookupDC(h);
    BitmapObject* b = dc ? dc->Target() : nullptr;
    switch (index) {
        case HORZRES:
            return b ? b->width : 0;
        case VERTRES:
            return b ? b->height : 0;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        default:
            return 0;
    }
}

BOOL GetDCOrgEx(HDC h, LPPOINT out) {
    DCObject* dc = LookupDC(h);
    if (!dc || !out) return FALSE;
    *out = dc->origin;
    return TRUE;
}

namespace {

// The origins a DC keeps (viewport, window, brush): each call sets, moves or reads one of them,
// handing back the previous value when asked.
BOOL MoveOrigin(HDC h, POINT DCState::*origin, POINT to, bool relative, LPPOINT old) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    POINT& point = dc->s.*origin;
    if (old) *old = point;
    point = relative ? POINT{point.x + to.x, point.y + to.y} : to;
    return TRUE;
}

BOOL ReadOrigin(HDC h, POINT DCState::*origin, LPPOINT out) {
    DCObject* dc = LookupDC(h);
    if (!dc || !out) return FALSE;
    *out = dc->s.*origin;
    return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC h, int x, int y, LPPOINT old) {
    return MoveOrigin(h, &DCState::viewportOrg, {x, y}, false, old);
}

BOOL GetViewportOrgEx(HDC h, LPPOINT out) { return ReadOrigin(h, &DCState::viewportOrg, out); }

BOOL OffsetViewportOrgEx(HDC h, int dx, int dy, LPPOINT old) {
    return MoveOrigin(h, &DCState::viewportOrg, {dx, dy}, true, old);
}

BOOL SetWindowOrgEx(HDC h, int x, int y, LPPOINT old) {
    return MoveOrigin(h, &DCState::windowOrg, {x, y}, false, old);
}

BOOL GetWindowOrgEx(HDC h, LPPOINT out) { return ReadOrigin(h, &DCState::windowOrg, out); }

BOOL SetBrushOrgEx(HDC h, int x, int y, LPPOINT old) {
    return MoveOrigin(h, &DCState::brushOrg, {x, y}, false, old);
}

// Only MM_TEXT is supported: one logical unit is one pixel, so mapping is a plain shift by the
// origins. Other modes return 0, the failure value.
int SetMapMode(HDC h, int mode) { return LookupDC(h) && mode == MM_TEXT ? MM_TEXT : 0; }
int GetMapMode(HDC h) { return LookupDC(h) ? MM_TEXT : 0; }

// Adds viewport minus window origin: with viewport x 10 and window x 3, logical 20 becomes 27. The
// result is relative to the DC origin, unlike DX and DY, which add that too. Null pts is accepted
// when count is not positive.
BOOL LPtoDP(HDC h, LPPOINT pts, int count) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!pts && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        pts[i].x += dc->s.viewportOrg.x - dc->s.windowOrg.x;
        pts[i].y += dc->s.viewportOrg.y - dc->s.windowOrg.y;
    }
    return TRUE;
}

BOOL DPtoLP(HDC h, LPPOINT pts, int count) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!pts && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) {
        pts[i].x -= dc->s.viewportOrg.x - dc->s.windowOrg.x;
        pts[i].y -= dc->s.viewportOrg.y - dc->s.windowOrg.y;
    }
    return TRUE;
}

// Generates a setter that returns the previous value and the matching getter, both giving fail for
// a bad handle. Values are stored as passed; attributes with a limited range have their own
// setters below.
#define TARVEX_DC_SETTER(Setter, Getter, Type, field, fail) \
    Type Setter(HDC h, Type v) {                            \
        DCObject* dc = LookupDC(h);                         \
        if (!dc) return fail;                               \
        Type old = dc->s.field;                             \
        dc->s.field = v;                                    \
        return old;                                         \
    }                                                       \
    Type Getter(HDC h) {                                    \
        DCObject* dc = LookupDC(h);                         \
        return dc ? dc->s.field : fail;                     \
    }

TARVEX_DC_SETTER(SetTextColor, GetTextColor, COLORREF, textColour, CLR_INVALID)
TARVEX_DC_SETTER(SetBkColor, GetBkColor, COLORREF, bkColour, CLR_INVALID)
TARVEX_DC_SETTER(SetTextAlign, GetTextAlign, UINT, textAlign, GDI_ERROR)
TARVEX_DC_SETTER(SetTextCharacterExtra, GetTextCharacterExtra, int, charExtra,
                 static_cast<int>(0x80000000))
#undef TARVEX_DC_SETTER

int SetBkMode(HDC h, int mode) {
    DCObject* dc = LookupDC(h);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int old = dc->s.bkMode;
    dc->s.bkMode = mode;
    return old;
}
int GetBkMode(HDC h) {
    DCObject* dc = LookupDC(h);
    return dc ? dc->s.bkMode : 0;
}
int SetROP2(HDC h, int rop) {
    DCObject* dc = LookupDC(h);
    if (!dc || rop < R2_BLACK || rop > R2_WHITE) return 0;
    int old = dc->s.rop2;
    dc->s.rop2 = rop;
    return old;
}
int GetROP2(HDC h) {
    DCObject* dc = LookupDC(h);
    return dc ? dc->s.rop2 : 0;
}
int SetStretchBltMode(HDC h, int mode) {
    DCObject* dc = LookupDC(h);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    int old = dc->s.stretchMode;
    dc->s.stretchMode = mode;
    return old;
}
int GetStretchBltMode(HDC h) {
    DCObject* dc = LookupDC(h);
    return dc ? dc->s.stretchMode : 0;
}
int SetPolyFillMode(HDC h, int mode) {
    DCObject* dc = LookupDC(h);
    if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
    int old = dc->s.polyFillMode;
    dc->s.polyFillMode = mode;
    return old;
}
int GetPolyFillMode(HDC h) {
    DCObject* dc = LookupDC(h);
    return dc ? dc->s.polyFillMode : 0;
}
// The top byte is dropped, so a stored colour cannot equal CLR_INVALID and the failure value stays
// distinct.
COLORREF SetDCBrushColor(HDC h, COLORREF c) {
    DCObject* dc = LookupDC(h);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->s.dcBrushColour;
    dc->s.dcBrushColour = c & 0xFFFFFF;
    return old;
}
COLORREF SetDCPenColor(HDC h, COLORREF c) {
    DCObject* dc = LookupDC(h);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->s.dcPenColour;
    dc->s.dcPenColour = c & 0xFFFFFF;
    return old;
}

// ---- Clipping -----------------------------------------------------------------------------

namespace {

// Reports the effective clip, not just the region that was set: a clip wholly outside the surface
// gives NULLREGION.
int ClipResult(DCObject* dc) { return dc->Clip().Complexity(); }

// Yields coordinates relative to the DC origin, as s.clip needs. Swapped corners are put in order:
// with no offsets, l 50 and r 20 become 20 and 50.
RECT LogicalRectToDevice(DCObject* dc, int l, int t, int r, int b) {
    int dx = dc->s.viewportOrg.x - dc->s.windowOrg.x, dy = dc->s.viewportOrg.y - dc->s.windowOrg.y;
    RECT rc{l + dx, t + dy, r + dx, b + dy};
    if (rc.left > rc.right) std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
    return rc;
}

// The DC's whole drawable area in device coordinates (what "no clip region" means).
Region DeviceArea(DCObject* dc) {
    BitmapObject* b = dc->Target();
    Region all = b ? Region(RECT{0, 0, b->width, b->height}) : Region();
    // Shifts the surface bounds into DC coordinates: an 800 x 600 surface with origin (100, 50)
    // gives -100..700 by -50..550. The visible area is left out, as Clip applies it separately.
    all.Offset(-dc->origin.x, -dc->origin.y);
    return all;
}

}  // namespace

// The region is taken in device coordinates and copied, so the caller may change or delete it
// afterwards. A null region is accepted with RGN_COPY alone and removes the clip.
int ExtSelectClipRgn(HDC h, HRGN rgn, int mode) {
    DCObject* dc = LookupDC(h);
    if (!dc) return ERROR;
    if (!rgn) {
        if (mode != RGN_COPY) return ERROR;
        dc->s.hasClip = false;
        dc->s.clip = Region();
    } else {
        auto* r = LookupAs<RegionObject>(rgn, Kind::Region);
        if (!r || mode < RGN_AND || mode > RGN_COPY) return ERROR;
        Region current = dc->s.hasClip ? dc->s.clip : DeviceArea(dc);
        dc->s.clip = mode == RGN_COPY ? r->rgn : Region::Combine(current, r->rgn, mode);
        dc->s.hasClip = true;
    }
    dc->InvalidateClip();
    return ClipResult(dc);
}

int SelectClipRgn(HDC h, HRGN rgn) { return ExtSelectClipRgn(h, rgn, RGN_COPY); }

int IntersectClipRect(HDC h, int l, int t, int r, int b) {
    DCObject* dc = LookupDC(h);
    if (!dc) return ERROR;
    Region rect(LogicalRectToDevice(dc, l, t, r, b));
    // With no clip yet the rectangle alone is enough, since Clip cuts it to the surface anyway.
    dc->s.clip = dc->s.hasClip ? Region::Combine(dc->s.clip, rect, RGN_AND) : rect;
    dc->s.hasClip = true;
    dc->InvalidateClip();
    return ClipResult(dc);
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
    DCObject* dc = LookupDC(h);
    if (!dc) return ERROR;
    Region rect(LogicalRectToDevice(dc, l, t, r, b));
    // Subtraction needs a concrete area to start from, so a missing clip region is replaced by the
    // whole surface.
    Region current = dc->s.hasClip ? dc->s.clip : DeviceArea(dc);
    dc->s.clip = Region::Combine(current, rect, RGN_DIFF);
    dc->s.hasClip = true;
    dc->InvalidateClip();
    return ClipResult(dc);
}

int OffsetClipRgn(HDC h, int dx, int dy) {
    DCObject* dc = LookupDC(h);
    if (!dc) return ERROR;
    if (dc->s.hasClip) dc->s.clip.Offset(dx, dy);
    dc->InvalidateClip();
    return ClipResult(dc);
}

int GetClipBox(HDC h, LPRECT box) {
    DCObject* dc = LookupDC(h);
    if (!dc || !box) return ERROR;
    const Region& c = dc->Clip();
    RECT r = c.Box();
    if (!c.Empty()) {
        // The clip is in surface coordinates; taking off the origin and the viewport-window shift
        // gives logical ones. Origin x 100 and viewport x 10 turn surface 130 into 20. An empty
        // box is left as Box returned it.
        int dx = dc->origin.x + dc->s.viewportOrg.x - dc->s.windowOrg.x;
        int dy = dc->origin.y + dc->s.viewportOrg.y - dc->s.windowOrg.y;
        OffsetRect(&r, -dx, -dy);
    }
    *box = r;
    return c.Complexity();
}

// Returns 1 with a copy of the clip region, 0 when none is set (out is untouched) and -1 for a bad
// handle. Surface bounds and visible area are not included.
int GetClipRgn(HDC h, HRGN out) {
    DCObject* dc = LookupDC(h);
    auto* r = LookupAs<RegionObject>(out, Kind::Region);
    if (!dc || !r) return -1;
    if (!dc->s.hasClip) return 0;
    r->rgn = dc->s.clip;
    return 1;
}

BOOL PtVisible(HDC h, int x, int y) {
    DCObject* dc = LookupDC(h);
    return dc && dc->Clip().Contains(dc->DX(x), dc->DY(y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC h, const RECT* rc) {
    DCObject* dc = LookupDC(h);
    if (!dc || !rc) return FALSE;
    // DX and DY include the DC origin, which matches the surface coordinates of Clip.
    RECT d{dc->DX(rc->left), dc->DY(rc->top), dc->DX(rc->right), dc->DY(rc->bottom)};
    if (d.left > d.right) std::swap(d.left, d.right);
    if (d.top > d.bottom) std::swap(d.top, d.bottom);
    return dc->Clip().Intersects(d) ? TRUE : FALSE;
}
