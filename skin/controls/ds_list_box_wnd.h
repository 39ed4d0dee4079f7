// CDSListBoxWnd: the drop-down of the skinned combo box. A pop-up (CDSPopUpWnd) holding the
// combo's item list (CDSCBListBox, id 3) and, when the combo asks for it, a button row at its
// bottom (CDSButton, id 335). A choice in the list closes it with OK, Enter's end code and Escape
// with cancel; the button row is reported to the combo as code 9. It closes with cancel when it
// loses the focus, unless the combo set m_bKeepOpen while it moves the focus during filtering.
//
// The earlier form (ObjIdPrompt's and SeedLoader's combo) is made with closeOnLostFocus false:
// a lost focus never closes it and m_bKeepOpen is not consulted.
#pragma once

#include <memory>
#include <string>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_cb_list_box.h"
#include "skin/controls/ds_pop_up_wnd.h"

class CDSListBoxWnd : public CDSPopUpWnd {
    DECLARE_DYNAMIC(CDSListBoxWnd)
public:
    static constexpr UINT kListId = 3;
    static constexpr UINT kButtonId = 335;
    static constexpr int kButtonRowHeight = 20;
    static constexpr int kMaxDropHeight = 300;
    // Sent to the notify window (the combo) when the button row is clicked.
    static constexpr WORD kButtonRowClicked = 9;
    // Sent to the owner when the list's highlight followed the mouse.
    static constexpr WORD kHighlightChanged = 5;

    explicit CDSListBoxWnd(bool closeOnLostFocus = true);
    ~CDSListBoxWnd() override;

    // Stores the text and lays the window out again when it exists.
    void SetButtonText(const char* text);
    // The item heights plus 24 with the button row or plus 4 without, at most 300.
    int GetDropHeight() const;
    void LayoutDropDown();
    bool ClosesOnLostFocus() const { return m_bCloseOnLostFocus; }
    CDSButton& Button() { return m_button; }

    // While any window of a combo handles a message, a drop-down whose combo goes away is
    // destroyed at once but freed only when the outermost handler has returned: the list's and
    // the pop-up's own handlers may still be on the stack.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    static void DeleteLater(std::unique_ptr<CDSListBoxWnd> dropDown);

    std::unique_ptr<CDSCBListBox> m_pList;
    BOOL m_bKeepOpen = FALSE;
    BOOL m_bShowButton = FALSE;
    std::string m_strButtonText;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKillFocus(CWnd* newWnd);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CDSButton m_button;
    const bool m_bCloseOnLostFocus;
};
