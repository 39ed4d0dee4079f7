// CDSMenuBar: the main frame's skinned menu bar, 26 pixels high. It shows the captions of the
// top-level entries of the frame's menu model side by side, marks the entry under the mouse
// (0x100) and the entry whose pop-up is open (0x1000) in the entries' state words, and opens an
// entry's sub-entries as the host's pop-up menu. Moving along the bar while a pop-up is open
// switches pop-ups. Commands chosen in a pop-up reach the frame through the bar's owner.
//
// Every press tells the parent first (0xBD0); a press on the last caption also posts command 543
// to the main window. A press that lands outside the bar is handed to the window under the
// cursor.
//
// Keyboard mode (the owner enters it when Alt is pressed and released alone): the bar highlights
// one entry and has the keyboard, whichever window has the focus and whichever loop takes the
// keys (a message hook of the thread hands them to the bar while the mode lasts). Left and Right
// move along the bar, wrapping at its ends; Down, Up or Enter open the entry's pop-up; an access
// letter opens its entry; Escape, Alt or F10 leave; any other key does nothing. In a pop-up opened
// from the keyboard, Left and Right go on to the neighbouring entry's pop-up when the pop-up has
// no sub-menu to close or open on that side, Escape closes it back to the highlighted entry, and
// a choice, a click or Alt leaves the mode. A mouse press anywhere leaves it too.
#pragma once

#include <memory>
#include <string>

#include "skin/bars/ds_control_bar.h"
#include "skin/bars/ds_menu_bar_popup.h"

struct DSMenuItem;

class CDSMenuBar : public CDSControlBar {
    DECLARE_DYNAMIC(CDSMenuBar)
public:
    static constexpr int kHeight = 26;
    static constexpr int kHotMark = 0x100;
    static constexpr int kOpenMark = 0x1000;
    static constexpr UINT kPressNotice = 0xBD0;
    static constexpr UINT kLastCaptionCommand = 543;
    // A key pressed in keyboard mode, handed to the bar (wParam the key code).
    static constexpr UINT kKeyboardModeKey = 0x81B;

    CDSMenuBar();
    ~CDSMenuBar() override;

    // The bar (no title, control id 0) over the frame's menu model, which it does not own.
    virtual BOOL Create(CWnd* pParentWnd, DSMenuItem* pMenuModel, const RECT& rect, DWORD dwStyle,
                        DWORD dwSizingStyle);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    // Opens the pop-up of top-level entry `nIndex` below it (nothing for an index at or past
    // `nCount`, a missing entry or the entry already open).
    void TrackItemMenu(int nIndex, int nCount);
    void CloseMenus();
    void Paint(CDC* pDC);
    // Entry i: from its start (20, then 10 past the previous caption) to start + caption
    // width + 5, y 2 to 25; an empty rectangle at the client's left without a model or entry.
    CRect GetItemRect(int nIndex);
    int GetItemCount() const;
    DSMenuItem* GetItem(int nIndex) const;
    DSMenuItem* GetOpenItem() const { return m_pOpenItem; }
    DSMenuItem* GetHotItem() const { return m_pHotItem; }
    skin::bars::DSMenuBarPopup* GetPopup() const { return m_pPopup.get(); }
    int GetPressedItem() const { return m_nPressedItem; }

    // Highlights the first entry and takes the keyboard (nothing without entries or while the
    // bar is hidden).
    void EnterKeyboardMode();
    // Takes the highlight away and gives the keyboard back.
    void LeaveKeyboardMode();
    BOOL IsKeyboardMode() const { return m_nKeyboardItem >= 0; }
    // The highlighted entry in keyboard mode, else -1.
    int GetKeyboardItem() const { return m_nKeyboardItem; }
    // Opens entry `nIndex`'s pop-up as the keyboard does, entering the mode, and returns once
    // the pop-up (or the last one Left and Right went on to) closed: the mode stays on when
    // Escape closed it.
    void OpenKeyboardMenu(int nIndex);
    // Runs the thread's messages while the pop-up opened from the keyboard shows (a pop-up
    // without a loop of its own); true when it went or closed, false when none showed or the bar
    // went first.
    bool RunPopupLoop();
    // The letters that open the entries in keyboard mode, the first entry's first (upper case).
    void SetAccessKeys(const char* keys);

protected:
    int ItemAt(CPoint point);
    void ClearMarks(int mark);
    void DropPopup();
    void RepaintNow();
    // The whole bar, composed into its back buffer: background, entries, captions.
    void DrawBar(CDSBufferDC& buffer, int width, int height);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnMenuChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void OnDestroy();
    LRESULT OnKeyboardModeKey(WPARAM wParam, LPARAM lParam);
    // Marks the keyboard entry as the hot one (the only one).
    void MarkKeyboardItem();
    // The thread's message hook while the mode lasts (one bar at a time).
    void HookKeyboard();
    void UnhookKeyboard();
    // A message taken from the queue in keyboard mode: keys go to the bar; in a keyboard
    // pop-up, Left and Right past its edge go on to the neighbour.
    void OnKeyboardMessage(MSG& msg);
    static LRESULT KeyboardHook(int code, WPARAM removed, LPARAM lParam);

    DSMenuItem* m_pMenuModel = nullptr;
    int m_nPressedItem = -1;
    int m_nHoverIndex = -1;
    int m_bMouseTracking = 0;
    int m_bPressed = 0;
    CDSBackBuffer m_pixels;
    DSMenuItem* m_pOpenItem = nullptr;
    DSMenuItem* m_pHotItem = nullptr;
    std::unique_ptr<skin::bars::DSMenuBarPopup> m_pPopup;
    int m_nKeyboardItem = -1;
    // While a keyboard pop-up is open: the entry Left or Right goes on to (-1: none), and the
    // last key pressed in it (0 after a mouse press).
    int m_nSwitchTo = -1;
    UINT m_nLastMenuKey = 0;
    bool m_bKeyboardPopup = false;  // a pop-up opened from the keyboard runs its loop
    std::string m_strAccessKeys;
};
