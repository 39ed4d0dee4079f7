// CDSControl: the base of every skinned control. A control exists as a window of its own class
// ("ClassDS<Name>", made by Create), as a standard control window it takes over in place
// (AttachControl; the window's default handling becomes the plain default window procedure), or
// as a window its class's procedure adopted. It draws itself from a list of skin image keys and a
// skin font chosen by key; derived classes fill in the hooks (InitControl, AdaptStyles,
// OnImagesChanged, GetBorderWidth).
//
// Ownership: a control attached with a non-zero owner value deletes itself after its window is
// gone (PostNcDestroy); others belong to whoever made them. Image key texts are copies the
// control owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"
#include "skin/resources/skin_store.h"

class CDSBufferDC;

class CDSControl : public CWnd {
    DECLARE_DYNAMIC(CDSControl)
public:
    // Style bit of image-object mode (held pixel blocks instead of keys); the toolkit's private
    // style bits, cleared from a window that is taken over.
    static constexpr DWORD kImageObjectStyle = 0x1000;
    static constexpr DWORD kPrivateStyles = 0xD000;
    // Style bit of a button, slider or static drawn over its parent's background.
    static constexpr DWORD kTransparentStyle = 0x2000;

    CDSControl() = default;
    ~CDSControl() override;

    virtual int CreateControl(const char* className, const char* text, DWORD style,
                              const RECT& rect, CWnd* parent, UINT id);
    // Takes over the window of `source`: 0 when this object is initialised already.
    virtual int AttachControl(CWnd* source, int ownerValue);
    // Replaces key `index` with a copy of `key` (the old text is freed); 0 in image-object mode or
    // past the key count.
    virtual int SetImageAt(int index, const char* key, BOOL erase);
    virtual int SetImageKeys(const char* const* keys, int count, BOOL erase);
    virtual const std::uint32_t* GetImage(int index);
    virtual skin::DSSkinImage* GetImageAlt(int index);
    virtual int GetImageCount();
    virtual int SetFontKey(const char* key);
    virtual HFONT GetSkinFont();
    virtual void AdaptStyles();
    virtual int InitControl();
    virtual int GetBorderWidth();
    virtual void OnImagesChanged();

    // Binds a window created by class name (a dialog template naming the toolkit's class) to this
    // new object, which then deletes itself after the window is gone; initialisation follows on
    // WM_CREATE.
    void AdoptHandle(HWND hwnd);

    const char* GetImageKey(int index) const;
    int GetOwnerValue() const { return m_nOwner; }
    bool IsInitialised() const { return m_bInitialised != 0; }

    // Images held in image-object mode, filled by derived classes.
    std::vector<const std::uint32_t*> m_heldPixels;
    std::vector<skin::DSSkinImage*> m_heldImages;

protected:
    // For PreCreateWindow: the window is made from the toolkit's class `className` (registered on
    // first use). Always TRUE.
    static BOOL UseSkinClass(CREATESTRUCT& cs, const char* className);
    // A standard control can be taken over only while no framework object owns its window (data
    // exchange has not bound it yet).
    static bool CanTakeOver(CWnd* source);
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    void OnNcDestroy() override;

    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Binds `hwnd` to this object with the plain default window procedure behind it.
    BOOL TakeOver(HWND hwnd);
    void FreeKeys();

    // Painting through the control's back buffer (skin/render/ds_back_buffer.h), kept between
    // paints and freed with the control. DrawClient draws the whole client area, w x h, into
    // `buffer`; false leaves the window as it is. PaintBuffered has it drawn and puts the block on
    // dc; RepaintNow paints at once through a window DC (state changes between WM_PAINTs); OnPaint
    // answers WM_PAINT.
    virtual bool DrawClient(CDSBufferDC& buffer, int w, int h);
    void PaintBuffered(HDC dc);
    void RepaintNow();
    void OnPaint();

    int m_nOwner = 0;
    int m_bInitialised = 0;
    int m_bCreatedByCreate = 0;
    std::vector<char*> m_keys;
    const char* m_pszFontKey = nullptr;
    HFONT m_hFont = nullptr;
    // The standard control's own procedure of a taken-over window: it still gets WM_NCDESTROY,
    // so that it frees what it keeps for the window.
    WNDPROC m_pfnOriginal = nullptr;

private:
    auto ClientDrawing() {
        return [this](CDSBufferDC& buffer, int w, int h) { return DrawClient(buffer, w, h); };
    }

    CDSBackBuffer m_paintBuffer;
};

namespace skin {

// The parent paints its background under `control` into dc (DSM_PAINTBACKGROUND, else
// WM_ERASEBKGND).
void PaintParentBackground(CWnd* control, HDC dc);
// The parent's background under the control, client-sized, into `pixels` (w x h, top-down).
void CaptureParentBackground(CWnd* control, std::uint32_t* pixels);
// A one-pixel frame: top and left in `topLeft`, bottom and right in `bottomRight`.
void DrawTwoColourFrame(COLORREF topLeft, const RECT& rect, CDC* dc, COLORREF bottomRight);

}  // namespace skin
