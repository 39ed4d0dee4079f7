// CDSMenuPopupWnd: the toolkit's own pop-up menu window. It shows the items of a CDSMenu in a
// layered window with per-pixel alpha, every frame composed in a 32-bit buffer from the skin
// ("POPMENU_BACK", "POPMENU_OVER", "POPMENU_SEP", "POPMENU_DROP_ARROW" and the items' own image
// keys), premultiplied and handed over whole. Items appear with an animation (61 frames when it
// shows, one when it hides; sub-menus open with their own), a click on an item posts its command
// (WM_COMMAND, low 16 bits of the id) to the owner and hides the window, a click elsewhere or the
// application losing activation hides it.
//
// Layout code: low four bits the layout (1 list, 2 ring), bits 4-7 the list style (0x10 wipe,
// 0x20 slide in from the left, 0x40 drop from the top, 0x50 rise from the bottom, anything else
// slide in from the right).
//
// List geometry: a 146-pixel frame, items from (3, 3), 140 wide, 23 high (separators 6); a
// sub-menu's list 146 pixels to the right, its first item level with its parent item. Ring
// geometry: the items on a circle of radius 60 round the client centre, clockwise from the top;
// an open sub-menu forms a ring round its item.
//
// Items without image keys show their text only (in the ring: the text on a small plate).
// Frames are composed synchronously inside the handlers; the buffers are made once per window.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "skin/controls/ds_pop_up_wnd.h"
#include "skin/extended/ds_menu.h"
#include "skin/render/ds_back_buffer.h"

class CDSMenuPopupWnd : public CDSPopUpWnd {
    DECLARE_DYNAMIC(CDSMenuPopupWnd)
public:
    static constexpr int kListWidth = 146;
    static constexpr int kItemWidth = 140;
    static constexpr int kItemHeight = 23;
    static constexpr int kSeparatorHeight = 6;
    static constexpr int kRingRadius = 60;
    static constexpr int kShowSteps = 60;

    CDSMenuPopupWnd();
    ~CDSMenuPopupWnd() override;

    // A layered tool window (not a child) at `rect` (screen) owned by `parent`. 1 / 0.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int layout);
    virtual int SetMenu(CDSMenu* menu);

    // Composes frame `step` of `steps` and shows it (for the animations, tests and benchmarks).
    void DrawFrame(int step, int steps);
    void AnimateIn(int steps);
    void AnimateOut(int steps);
    // 1 when `client` lies on an item that runs a command or opens a list sub-menu (hovered
    // index, command and open sub-menu are updated).
    int HitTest(POINT client);

    // Called after each frame with the composed (straight-alpha, not yet premultiplied) pixels.
    using FrameObserver =
        std::function<void(int step, int steps, const std::uint32_t* pixels, int w, int h)>;
    void SetFrameObserver(FrameObserver observer) { m_frameObserver = std::move(observer); }

    int GetLayout() const { return m_nLayout; }
    int GetHoverIndex() const { return m_nHoverIndex; }
    int GetHoverCommand() const { return m_nHoverCommand; }
    int GetOpenIndex() const { return m_nOpenIndex; }
    // The list's height for `menu`'s items (sum of item heights plus 6).
    static int ListHeight(const std::vector<CDSMenu::Entry>& items);

    CWnd* m_pOwnerWnd = nullptr;

protected:
    void OnPopUp() override;
    void OnClosePopUp() override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct Cell;
    std::vector<CDSMenu::Entry> Items() const;
    std::vector<CDSMenu::Entry> OpenItems() const;
    int ListType() const { return m_nLayout & 0x0F; }
    int ListStyle() const { return m_nLayout & 0xF0; }
    // The frame's content, composed into the frame buffer by DrawFrame.
    void ComposeFrame(CDSBufferDC& dc, int w, int h, int step, int steps);
    void DrawList(CDSBufferDC& dc, int x, int y, int step, int steps, int hover,
                  const std::vector<CDSMenu::Entry>& items);
    void DrawCell(std::uint32_t* cell, int height, const CDSMenu::Entry& item, bool hovered);
    void DrawRing(CDSBufferDC& dc, POINT centre, int step, int steps, int hover,
                  const std::vector<CDSMenu::Entry>& items);
    void DrawRingItem(CDSBufferDC& dc, POINT at, const CDSMenu::Entry& item, bool hovered);
    SIZE RingItemSize(const CDSMenu::Entry& item) const;
    POINT RingPosition(POINT centre, int index, int count, int radius) const;
    POINT ClientCentre() const;
    void Wipe(int x, int y, int step, int steps, const std::vector<CDSMenu::Entry>& items);
    void Present();

    CDSMenu* m_pMenu = nullptr;
    int m_nLayout = 0;
    int m_nOpenIndex = -1;
    int m_nHoverIndex = -1;
    int m_nHoverCommand = -1;
    CDSBackBuffer m_frame;  // the frame being shown, straight alpha
    HDC m_hMemDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    std::uint32_t* m_pBitmapBits = nullptr;
    std::vector<std::uint32_t> m_shade;
    int m_nShadeWidth = 0, m_nShadeHeight = 0;
    FrameObserver m_frameObserver;
};

namespace skin::extended {
// The source of the pseudo-random numbers that pick TrackPopup's list style; null puts the
// default (std::rand) back.
void SetMenuStyleRandomSource(std::function<unsigned()> source);
unsigned NextMenuStyleRandom();
}  // namespace skin::extended
