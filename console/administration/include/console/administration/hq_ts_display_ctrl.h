// HqTSDisplayCtrl: icon tiles on a scrollable surface (window class "TSControl"): each item a
// rectangle in surface coordinates (an empty one is drawn at 130 x 160 at the origin), a label,
// an icon key and the owner's data. A click selects (Ctrl toggles one item), a press on one of
// several selected items keeps the group, dragging moves the selected tiles (drawn on top while
// they move). The owner (else the parent) gets WM_NOTIFY: code 2 after a left-button release with
// a current item, -5 after a right-button release over an item, each with the item's index and
// the point in screen coordinates. Both scroll bars (100 vertical, 101 horizontal) show only when
// the tiles reach past the client area. The control owns its items, not their data.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

struct TSDisplayItem {
    RECT rect{0, 0, 0, 0};
    std::string label;
    std::string iconKey;
    bool selected = false;
    void* data = nullptr;
    bool moving = false;
};

// What a notification of the control carries after its header.
struct NMTSDISPLAY {
    NMHDR hdr;
    int item;
    int zero;
    POINT pt;
};

class HqTSDisplayCtrl : public CWnd {
public:
    static constexpr const char* kClassName = "TSControl";
    static constexpr UINT kVertBarId = 100;
    static constexpr UINT kHorzBarId = 101;
    static constexpr int kBar = 17;
    static constexpr int kLine = 80;
    static constexpr RECT kDefaultRect = {0, 0, 130, 160};
    static constexpr UINT kClickCode = 2;
    static constexpr UINT kRightClickCode = static_cast<UINT>(-5);
    enum DragState { kIdle = 0, kPressed = 1, kReleased = 2, kMoving = 3 };

    HqTSDisplayCtrl();
    ~HqTSDisplayCtrl() override;

    // Registers "TSControl"; a class registered already answers whether it is this one.
    static bool RegisterTSControlClass();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddItem(const RECT& rect, const std::string& label, const std::string& iconKey, void* data);
    std::vector<std::unique_ptr<TSDisplayItem>>& Items() { return m_items; }
    // The first item whose rectangle holds the client point; -1 when none.
    int HitTest(POINT client) const;
    // Selects by the rule of a click (Ctrl toggles).
    void SelectIndex(int index, bool ctrl);
    int SelectedCount() const { return m_nSelected; }
    int CurrentItem() const { return m_nCurrent; }
    int DragStateNow() const { return m_nDrag; }
    POINT Offset() const { return POINT{m_nOffsetX, m_nOffsetY}; }
    CDSScrollBar& VertBar() { return m_vScroll; }
    CDSScrollBar& HorzBar() { return m_hScroll; }
    void LayoutBars();
    void ScrollBy(bool vertical, int code, int thumb);

    static LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Set for a control the class procedure made for a window: it goes with its window.
    bool m_bAutoDelete = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    int OnCreate();
    void OnPaint();
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(POINT point);
    void OnMouseMove(POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    void OnRButtonUp(POINT point);
    void Draw(CDSBufferDC& dc, int width, int height);
    void DrawItem(CDSBufferDC& dc, const TSDisplayItem& item);
    void Notify(UINT code, int item, POINT client);
    void DeselectAll();
    void RepaintNow();
    static RECT ShownRect(const TSDisplayItem& item);

private:
    std::vector<std::unique_ptr<TSDisplayItem>> m_items;
    CDSScrollBar m_hScroll;
    CDSScrollBar m_vScroll;
    CDSBackBuffer m_buffer;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nSelected = 0;
    int m_nCurrent = -1;
    int m_nDrag = kIdle;
    POINT m_ptLast{0, 0};
};
