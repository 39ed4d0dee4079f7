// The framework's device-context and drawing-object wrappers over platform/gdi.h.
//
// A wrapper created with Create... owns its handle and deletes it in its destructor; one made by
// Attach owns it too until Detach. FromHandle gives a temporary wrapper (not owning) that lives
// until the thread's AfxDeleteTempMap.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi.h"
#include "platform/geometry.h"
#include "platform/object.h"
#include "platform/window.h"

class CWnd;

// Holds one untyped handle for every kind of drawing object; the derived wrappers below add no
// fields, so the kind is known only from the wrapper's class.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    // Null while the wrapper is empty. Assigning to it directly replaces the handle without
    // deleting the one it held.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;
    // Not copyable: two wrappers over one handle would both delete it when they are destroyed.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }  // NOLINT: implicit as in the original
    // Reads the field through this, so the wrapper itself must exist; an empty one gives null.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID out) const;
    static CGdiObject* FromHandle(HGDIOBJ object);
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // A constructor has no result to test; CreatePen returns a BOOL for callers that must know
    // whether the pen was made.
    CPen(int style, int width, COLORREF colour);
    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(LOGPEN* pen);
    // An unchecked cast: a handle of another kind, attached through the base class, would come
    // back as an HPEN.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
    static CPen* FromHandle(HPEN pen);
};

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit, because a COLORREF is a plain integer and would otherwise turn silently into a
    // brush.
    explicit CBrush(COLORREF colour);
    CBrush(int hatch, COLORREF colour);
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatch, COLORREF colour);
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
    static CBrush* FromHandle(HBRUSH brush);
};

class CDC;

// Has no constructor that makes a font: declare the object, then call one of the Create members.
class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONT* font);
    // A negative height is the character height, a positive one the cell height. At 96 dots per
    // inch, 9 points is -(9 * 96 / 72) = -12.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
    // Size in tenths of a point at the screen's 96 dots per inch.
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
    static CFont* FromHandle(HFONT font);
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* out) const;
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
    static CBitmap* FromHandle(HBITMAP bitmap);
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    // The right and bottom edges are excluded: (0, 0, 10, 10) covers 0 to 9 each way, so the point
    // (10, 10) is outside.
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
    BOOL CreatePolygonRgn(const POINT* points, int count, int mode);
    void SetRectRgn(int left, int top, int right, int bottom);
    // Writes the result into this object, which must already hold a region; a small rectangle made
    // beforehand will do.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int OffsetRgn(int dx, int dy);
    int GetRgnBox(LPRECT rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL RectInRegion(LPCRECT rect) const;
    BOOL EqualRgn(const CRgn* other) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT
    static CRgn* FromHandle(HRGN region);
};

// The wrapper keeps only handles and an ownership flag. Selected objects, colours, origins and
// clipping belong to the device context, so two wrappers over one handle see each other's changes.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }  // NOLINT: implicit as in the original
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    // Makes a memory context, which needs a bitmap selected before it can hold a picture. Draw,
    // copy with BitBlt, then select the old bitmap back before deleting either object.
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();
    // Returns the level to hand to RestoreDC, 0 on failure. Restoring an outer level also drops
    // those saved after it: after levels 1 and 2, RestoreDC(1) discards both.
    int SaveDC();
    BOOL RestoreDC(int saved);
    int GetDeviceCaps(int index) const;

    // Selection returns the object selected before (a temporary wrapper).
    CPen* SelectObject(CPen* pen);
    // Select the returned object back before the new one is deleted, and before AfxDeleteTempMap
    // ends the temporary wrapper.
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // The overload follows the pointer's static type: a CRgn passed as a CGdiObject pointer
    // arrives here, not at the region overload that returns an int.
    CGdiObject* SelectObject(CGdiObject* object);
    int SelectObject(CRgn* region);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetROP2(int mode);
    int SetStretchBltMode(int mode);
    UINT SetTextAlign(UINT flags);

    // Returns the previous origin, which the POINT overload accepts directly to put it back.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    // Converts the points in place. In the default mapping mode device = logical - window origin +
    // viewport origin: with window (3, 0) and viewport (10, 20), (5, 5) becomes (12, 25).
    void LPtoDP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPPOINT points, int count = 1) const;

    // The region is in device units, while IntersectClipRect takes logical ones, so a moved
    // viewport origin shifts only the latter. Null removes the clipping.
    int SelectClipRgn(CRgn* region);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect) {
        // The rectangle is read without a check, so it must not be null.
        return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(LPCRECT rect) {
        return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    int GetClipBox(LPRECT rect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT rect) const;

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // Draws from the current position up to, but not including, the end point, then makes that the
    // current position.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    // Outlines with the selected pen and fills with the selected brush, whereas FillRect takes its
    // brush as an argument.
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) {
        return Rectangle(rect->left, rect->top, rect->right, rect->bottom);
    }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int w, int h);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect);
    // Drawn by exclusive or: a second call with the same rectangle erases the first.
    void DrawFocusRect(LPCRECT rect);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    // Takes a width and height, not right and bottom: (10, 10, 30, 20) fills x 10 to 39 and y 10
    // to 29.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;

    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);
    // Combines the selected brush with the destination; there is no source context.
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    // A count of -1 means NUL-terminated text. With DT_CALCRECT nothing is drawn and the rectangle
    // is resized to fit, hence the non-const pointer.
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, LPCSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                    const int* dx);
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;

protected:
    bool m_owned = false;  // created here (DeleteDC) rather than attached
};

// BeginPaint/EndPaint around a WM_PAINT handler.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // For use while handling WM_PAINT: BeginPaint validates the update region, without which the
    // window would keep receiving that message.
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    // Filled by BeginPaint and needed again by EndPaint, so it must last as long as the object;
    // rcPaint bounds the area to redraw.
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

// GetDC/ReleaseDC of the client area.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    // Runs before the CDC destructor, so the context can be released while its handle is still
    // held.
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// GetWindowDC/ReleaseDC of the whole window.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    // The origin is the window's outer corner, so drawing can reach the frame and caption; in
    // CClientDC (0, 0) is the client corner.
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    // Kept because ReleaseDC needs the window as well as the context.
    HWND m_hWnd;
};
