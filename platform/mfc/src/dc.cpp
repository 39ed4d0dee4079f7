/*
 * Wraps GDI handles and device contexts in objects, with many methods passing straight to the GDI
 * call of the same name. CGdiObject and its subclasses delete the handle they hold when destroyed,
 * while a CDC does so only if m_owned is set, as Attach does. FromHandle, the GetCurrent methods
 * and the SelectObject overloads that return a pointer give out wrappers from two per-thread
 * tables, which do not own their handles and live until delete_temporary_gdi. The paint, client
 * and window DCs set m_hDC themselves and give it back in their destructors. Drawing and queries
 * both go through m_hDC.
 */
#include "platform/dc.h"

#include <memory>
#include <unordered_map>

#include "mfc_internal.h"
#include "platform/wnd.h"

// The address of a class's runtime class is the kind half of TempKey, so a wrapper class used with
// temporary() needs its own entry here.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Temporary wrappers of this thread, by handle and wrapper kind.
struct TempKey {
    const void* handle;
    // One handle can be asked for as a CPen and as a CGdiObject. The kind keeps these as two
    // wrappers, so the static_cast in temporary() meets an object that was really made as T.
    const CRuntimeClass* kind;
    bool operator==(const TempKey& o) const { return handle == o.handle && kind == o.kind; }
};
struct TempKeyHash {
    std::size_t operator()(const TempKey& k) const {
        // Equality compares both fields, so a hash collision costs time but cannot mix up
        // wrappers.
        return std::hash<const void*>{}(k.handle) ^ (std::hash<const void*>{}(k.kind) << 1);
    }
};
thread_local std::unordered_map<TempKey, std::unique_ptr<CGdiObject>, TempKeyHash> t_objects;
thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> t_dcs;

template <typename T>
T* temporary(HGDIOBJ handle) {
    if (handle == nullptr) return nullptr;
    // The lookup inserts an empty slot for a new key, which the block below fills; a later call
    // with the same handle and kind gets the same wrapper back.
    auto& slot = t_objects[TempKey{handle, RUNTIME_CLASS(T)}];
    if (!slot) {
        auto wrapper = std::make_unique<T>();
        // A temporary wrapper never owns: it is filled in directly, not by Attach.
        wrapper->m_hObject = handle;
        slot = std::move(wrapper);
    }
    return static_cast<T*>(slot.get());
}

}  // namespace

namespace tarvex::mfc {
// Ends the life of the calling thread's temporary wrappers. Pointers obtained from FromHandle,
// SelectObject or the GetCurrent methods dangle afterwards, so callers must not keep them across
// this call.
void delete_temporary_gdi() {
    // Temporary wrappers must not delete the handles they show.
    for (auto& [key, object] : t_objects) object->m_hObject = nullptr;
    // Has to follow the loop above: clearing runs ~CGdiObject, whose DeleteObject does nothing
    // only when m_hObject is already null.
    t_objects.clear();
    for (auto& [dc, wrapper] : t_dcs) wrapper->m_hDC = nullptr;
    t_dcs.clear();
}
}  // namespace tarvex::mfc

// ---- Drawing objects
// -----------------------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

// Takes ownership of the handle. An object that already holds one refuses, so the held handle is
// not overwritten and lost; Detach or DeleteObject must come first.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (object == nullptr || m_hObject != nullptr) return FALSE;
    m_hObject = object;
    return TRUE;
}

// Hands ownership to the caller: with m_hObject null, the destructor has nothing left to delete.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    // The handle is forgotten even when the system call fails, so a second DeleteObject, or the
    // destructor, does not try it again.
    m_hObject = nullptr;
    return ok;
}

int CGdiObject::GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return temporary<CGdiObject>(object); }

// The result is dropped, here and in the brush constructors, so a failed creation shows only as a
// null m_hObject.
CPen::CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    return Attach(::CreatePen(style, width, colour));
}
BOOL CPen::CreatePenIndirect(LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
CPen* CPen::FromHandle(HPEN pen) { return temporary<CPen>(pen); }

CBrush::CBrush(COLORREF colour) { CreateSolidBrush(colour); }
CBrush::CBrush(int hatch, COLORREF colour) { CreateHatchBrush(hatch, colour); }
BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
    return Attach(::CreateHatchBrush(hatch, colour));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    // The null test guards the read of m_hObject; a null bitmap gives FALSE and leaves the brush
    // empty.
    return bitmap != nullptr &&
           Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    return Attach(::CreateBrushIndirect(brush));
}
CBrush* CBrush::FromHandle(HBRUSH brush) { return temporary<CBrush>(brush); }

// A null handle from the system is refused by Attach, so creation failure comes back as FALSE; the
// other Create methods that go through Attach work the same way.
BOOL CFont::CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline,
                               strikeOut, charSet, outPrecision, clipPrecision, quality,
                               pitchAndFamily, faceName));
}
// A pointSize of 120 (12 points) gives MulDiv(120, 96, 720) = 16 and so a height of -16. The minus
// sign makes GDI match the character height and not the cell height.
BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC*) {
    // Tenths of a point at 96 dots per inch, as a character height.
    return CreateFont(-MulDiv(pointSize, 96, 720), 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, faceName);
}
// Returns the number of bytes stored, 0 on failure, not a plain BOOL.
int CFont::GetLogFont(LOGFONT* font) const { return ::GetObject(m_hObject, sizeof(LOGFONT), font); }
CFont* CFont::FromHandle(HFONT font) { return temporary<CFont>(font); }

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
int CBitmap::GetBitmap(BITMAP* out) const { return ::GetObject(m_hObject, sizeof(BITMAP), out); }
// Reads the dimension recorded with SetBitmapDimensionEx, which is 0 by 0 if none was set. The
// size in pixels comes from GetBitmap.
CSize CBitmap::GetBitmapDimension() const {
    SIZE s{0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &s);
    return CSize(s);
}
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return temporary<CBitmap>(bitmap); }

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) {
    return Attach(::CreateEllipticRgn(l, t, r, b));
}
BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
}
BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int mode) {
    return Attach(::CreatePolygonRgn(points, count, mode));
}
// Reshapes the region already held and creates none, so one of the Create methods or Attach has to
// come first.
void CRgn::SetRectRgn(int l, int t, int r, int b) {
    ::SetRectRgn(static_cast<HRGN>(m_hObject), l, t, r, b);
}
// The result replaces the contents of this object's region, which must therefore exist beforehand.
// `b` may be null for RGN_COPY, which reads only `a`. The return value is the kind of region
// produced, with ERROR (0) for failure.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}
int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), dx, dy); }
int CRgn::GetRgnBox(LPRECT rect) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect); }
BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}
BOOL CRgn::RectInRegion(LPCRECT rect) const {
    return ::RectInRegion(static_cast<HRGN>(m_hObject), rect);
}
BOOL CRgn::EqualRgn(const CRgn* other) const {
    return other != nullptr &&
           ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(other->m_hObject));
}
CRgn* CRgn::FromHandle(HRGN region) { return temporary<CRgn>(region); }

// ---- Device contexts
// ------------------------------------------------------------------------------

CDC::~CDC() {
    // Wrappers from FromHandle and the DCs borrowed from windows do not set m_owned, so their
    // handles are not deleted here.
    if (m_owned) DeleteDC();
}

// Unlike Attach, this does not set m_owned: the wrapper only shows the DC. It is shared by later
// calls for the same handle on this thread.
CDC* CDC::FromHandle(HDC dc) {
    if (dc == nullptr) return nullptr;
    auto& slot = t_dcs[dc];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = slot->m_hAttribDC = dc;
    }
    return slot.get();
}

// Makes this object the owner, so the DC will end in DeleteDC. A DC that must go back through
// ReleaseDC or EndPaint does not belong here; the derived classes below set m_hDC directly for
// that reason.
BOOL CDC::Attach(HDC dc) {
    if (dc == nullptr || m_hDC != nullptr) return FALSE;
    m_hDC = m_hAttribDC = dc;
    m_owned = true;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    // Cleared along with the handle so that ~CDC leaves the caller's DC alone.
    m_owned = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* reference) {
    // Tested before anything is created: Attach would refuse a second handle and the new memory DC
    // would be left without an owner.
    if (m_hDC != nullptr) return FALSE;
    return Attach(::CreateCompatibleDC(reference ? reference->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) return FALSE;
    // Detach runs first, as the argument, so the object is already empty when the system deletes
    // the DC, whatever the outcome.
    BOOL ok = ::DeleteDC(Detach());
    return ok;
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// A positive value is one returned by SaveDC; a negative one counts back from the latest, so -1
// restores the most recent state.
BOOL CDC::RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

// Returns the previous pen as a temporary wrapper, null if the selection failed. Select the old
// pen back before the new one is destroyed, since a GDI object must not be deleted while a DC has
// it selected. The brush, font and bitmap overloads follow the same pattern.
CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(
        static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(
        static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(
        static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(
        static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}
// A region becomes the clipping region instead of displacing an object, so the result is the
// region kind and there is nothing to select back.
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }
// The index does not tell which type was displaced, so the old object comes back as a plain
// CGdiObject; restore it through the CGdiObject overload.
CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
// The wrapper comes from the same per-thread table as FromHandle, so it does not own the pen and
// must not be kept.
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
UINT CDC::SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }

CPoint CDC::SetViewportOrg(int x, int y) {
    // Preset to zero so that a failed call returns (0, 0) and not stray values; the other methods
    // here that return a CPoint or CSize do the same.
    POINT old{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}
CPoint CDC::GetViewportOrg() const {
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    POINT old{0, 0};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
}
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}
CPoint CDC::GetWindowOrg() const {
    POINT p{0, 0};
    ::GetWindowOrgEx(m_hDC, &p);
    return CPoint(p);
}
// Converts the points in place, overwriting the caller's array.
void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hDC, points, count); }
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hDC, points, count); }

// A null region removes the clipping. GDI clips with its own copy, so the region object may be
// changed or destroyed afterwards.
int CDC::SelectClipRgn(CRgn* region) {
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}
int CDC::IntersectClipRect(int l, int t, int r, int b) {
    return ::IntersectClipRect(m_hDC, l, t, r, b);
}
int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    return ::ExcludeClipRect(m_hDC, l, t, r, b);
}
int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

CPoint CDC::MoveTo(int x, int y) {
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}
// Draws up to but not including the end point, then makes that point the current position for the
// next LineTo.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
CPoint CDC::GetCurrentPosition() const {
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
}
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
BOOL CDC::Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
BOOL CDC::Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
    return ::RoundRect(m_hDC, l, t, r, b, w, h);
}
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
// The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) {
    return ::DrawEdge(m_hDC, rect, edge, flags);
}
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    // The background colour paints the rectangle, and stays set, as callers expect.
    ::SetBkColor(m_hDC, colour);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    // Right and bottom are exclusive: x = 10 with cx = 5 gives right = 15 and fills columns 10 to
    // 14.
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}
// Turns corners into position and size for the overload below; rect is read unchecked, so it must
// not be null.
void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
               bottomRight);
}
// Draws four one-pixel bars. For x = 10, y = 10, cx = 5, cy = 4 the top bar covers columns 10 to
// 13 and the left bar rows 10 to 12, while the right bar (column 14) and the bottom bar (row 13)
// run the full length. The top-right and bottom-left corners thus get bottomRight, which also
// stays behind as the DC's background colour.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    // Both objects are tested before their handles are read; a null one gives FALSE and paints
    // nothing.
    return region && brush &&
           ::FillRgn(m_hDC, static_cast<HRGN>(region->m_hObject),
                     static_cast<HBRUSH>(brush->m_hObject));
}
BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
    return region && brush &&
           ::FrameRgn(m_hDC, static_cast<HRGN>(region->m_hObject),
                      static_cast<HBRUSH>(brush->m_hObject), w, h);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

// A null src passes a null source DC, which suits raster operations that read no source, such as
// PATCOPY or BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc,
                        srcWidth, srcHeight, rop);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    // Passes the stored length, so the text is not measured again and does not end at an embedded
    // null character.
    return ::DrawText(m_hDC, text.GetString(), text.GetLength(), rect, format);
}
BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
    return ::TextOut(m_hDC, x, y, text, count);
}
BOOL CDC::TextOut(int x, int y, const CString& text) {
    return ::TextOut(m_hDC, x, y, text.GetString(), text.GetLength());
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                     const int* dx) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
}
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
    SIZE s{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, count, &s);
    return CSize(s);
}
CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    // BeginPaint fills m_ps, which the destructor needs for the matching EndPaint, so both are
    // kept in the object. It also validates the update region, so create this object only while
    // handling WM_PAINT.
    HDC dc = ::BeginPaint(m_hWnd, &m_ps);
    m_hDC = m_hAttribDC = dc;
}
CPaintDC::~CPaintDC() {
    if (m_hDC != nullptr) ::EndPaint(m_hWnd, &m_ps);
    // Empties the object before ~CDC runs, so the base class does not call DeleteDC on a DC that
    // EndPaint has already released.
    Detach();
}

// With a null wnd the DC covers the whole screen. The window handle is stored because ReleaseDC
// must be given the same one.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    m_hDC = m_hAttribDC = ::GetDC(m_hWnd);
}
CClientDC::~CClientDC() {
    // Must come before Detach, which clears the m_hDC passed here.
    if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, m_hDC);
    Detach();
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    // Covers the whole window, title bar and borders included, with the origin at the window's
    // top-left corner and not the client area's.
    m_hDC = m_hAttribDC = ::GetWindowDC(m_hWnd);
}
CWindowDC::~CWindowDC() {
    if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, m_hDC);
    // As in the other borrowed DCs, leaves ~CDC with no handle and m_owned false.
    Detach();
}
