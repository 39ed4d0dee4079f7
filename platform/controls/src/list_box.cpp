// The "ListBox" window class (and "ComboLBox", the drop-down list of a combo box): its window
// procedure, the handlers of the window's life and of the combo box's private messages, and the
// class registration. The list's state and the files of its other concerns are described in
// list_box_state.h.
#include <algorithm>

#include "control_util.h"
#include "list_box.h"
#include "list_box_state.h"
#include "platform/controls.h"
#include "platform/dialog_codes.h"
#include "platform/list_controls.h"
#include "platform/window.h"

namespace tarvex::controls::lists {
namespace {

// Sets up a list box window from its creation style and routes its messages to handlers that share
// one ListBox state. StateFor receives OnNcCreate as a hook, which settles the style bits, the
// control id and the window to notify; OnCreate then works out item height, window height and
// scrolling from them. A drop-down list runs through the same procedure, and kListSetCombo
// redirects its notifications to the combo box. RegisterListClasses registers both class names
// with this one procedure.
void OnNcCreate(ListBox* lb, const CREATESTRUCT* cs) {
    lb->style = static_cast<DWORD>(cs->style);
    // Variable heights have no meaning across columns: such a list is fixed.
    if ((lb->style & LBS_OWNERDRAWVARIABLE) && (lb->style & LBS_MULTICOLUMN))
        lb->style = (lb->style & ~LBS_OWNERDRAWVARIABLE) | LBS_OWNERDRAWFIXED;
    if (lb->style & LBS_EXTENDEDSEL) lb->style &= ~LBS_MULTIPLESEL;
    lb->notify = cs->hwndParent;
    lb->ctlId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs->hMenu));
    if (!(lb->style & WS_CHILD)) lb->ctlId = 0;
}

// The order matters: the item height must be known before ApplyIntegralHeight can fit the window
// to it, and scrolling is worked out last, from the final size.
LRESULT OnCreate(ListBox* lb) {
    ComputeItemHeight(lb);
    // An owner-drawn list with fixed heights is measured once, for item 0, and the answer is held
    // between 1 and 255, so a reply of 0 cannot give items without height. Lists with variable
    // heights are left out here.
    if (OwnerDraw(lb) && !Variable(lb))
        lb->itemHeight = std::clamp(static_cast<int>(MeasureItem(lb, 0, 0)), 1, 255);
    ApplyIntegralHeight(lb);
    UpdateScroll(lb);
    return 0;
}

LRESULT OnDestroy(ListBox* lb) {
    // Items are removed while the window is still being destroyed, when its handle and state can
    // still be used.
    RemoveAll(lb);
    return 0;
}

// The combo box that owns a drop-down list names itself: records and notifications go to it.
LRESULT OnListSetCombo(ListBox* lb, WPARAM wp, LPARAM lp) {
    // Replaces the parent stored by OnNcCreate. Handle, id and type are changed together, so that
    // they all describe the combo box.
    lb->notify = reinterpret_cast<HWND>(wp);
    lb->ctlId = static_cast<UINT>(lp);
    lb->ctlType = ODT_COMBOBOX;
    return 0;
}

LRESULT OnListTrack(ListBox* lb, WPARAM wp) {
    // The flag is stored before the capture changes, because ReleaseCapture sends
    // WM_CAPTURECHANGED back into ListProc and OnCaptureChanged must find it already cleared.
    // Capture is released only when this list holds it, so another window's capture is left alone.
    lb->comboTrack = wp != 0;
    if (lb->comboTrack)
        SetCapture(lb->hwnd);
    else if (GetCapture() == lb->hwnd)
        ReleaseCapture();
    return 0;
}

LRESULT OnSize(ListBox* lb) {
    // A new size can change how far the list may scroll, so top is brought back into range before
    // the scroll state is refreshed from it.
    lb->top = std::clamp(lb->top, 0, MaxTop(lb));
    UpdateScroll(lb);
    return 0;
}

LRESULT OnSetFont(ListBox* lb, WPARAM wp) {
    lb->font = reinterpret_cast<HFONT>(wp);
    // The height of owner-drawn items comes from the owner or from LB_SETITEMHEIGHT, so a new font
    // leaves it alone.
    if (!OwnerDraw(lb)) ComputeItemHeight(lb);
    Changed(lb);
    return 0;
}

LRESULT OnSetRedraw(ListBox* lb, WPARAM wp) {
    lb->redraw = wp != 0;
    // Turning redraw back on calls Changed once to catch up on what was altered meanwhile; turning
    // it off only stores the flag.
    if (lb->redraw) Changed(lb);
    return 0;
}

LRESULT OnMouseActivate(ListBox* lb, UINT msg, WPARAM wp, LPARAM lp) {
    // A click in a drop-down list must not activate it, or the window that holds the combo box
    // would lose its active state.
    if (lb->style & LBS_COMBOBOX) return MA_NOACTIVATE;
    return DefWindowProc(lb->hwnd, msg, wp, lp);
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    ListBox* lb = support::StateFor<ListBox>(hwnd, msg, wp, lp, answer, {OnNcCreate});
    // Without a state there is nothing to dispatch to, and StateFor has already put the result in
    // answer.
    if (!lb) return answer;
    switch (msg) {
        case WM_CREATE:
            return OnCreate(lb);
        case WM_DESTROY:
            return OnDestroy(lb);
        case kListSetCombo:
            return OnListSetCombo(lb, wp, lp);
        case kListTrack:
            return OnListTrack(lb, wp);
        case kListDirFolder:
            // The pointer refers to the string inside the state and goes stale once the next
            // LB_DIR replaces it, so a caller has to copy the text at once, as DirList does.
            return reinterpret_cast<LRESULT>(lb->dirFolder.c_str());
        case WM_SIZE:
            return OnSize(lb);
        case WM_PAINT:
            return OnPaint(lb);
        case WM_ERASEBKGND:
            // Reports the background as handled, so the system does not erase it before OnPaint
            // and cause flicker.
            return 1;
        case WM_SETFONT:
            return OnSetFont(lb, wp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(lb->font);
        case WM_SETREDRAW:
            return OnSetRedraw(lb, wp);
        case WM_GETDLGCODE:
            // Keeps the dialog manager from using the arrow keys and typed characters for its own
            // navigation.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            return OnSetFocus(lb);
        case WM_KILLFOCUS:
            return OnKillFocus(lb);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(lb, wp, lp);
        case WM_MOUSEMOVE:
            return OnMouseMove(lb, wp, lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(lb, lp);
        case WM_LBUTTONDBLCLK:
            return OnLButtonDblClk(lb, wp, lp);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(lb, lp);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(lb, wp);
        case WM_VSCROLL:
            return OnVScroll(lb, wp);
        case WM_HSCROLL:
            return OnHScroll(lb, wp);
        case WM_MOUSEACTIVATE:
            return OnMouseActivate(lb, msg, wp, lp);
        case WM_KEYDOWN:
            return OnKeyDown(lb, wp);
        case WM_CHAR:
            return OnChar(lb, wp);

        case LB_ADDSTRING:
            return OnAddString(lb, lp);
        case LB_INSERTSTRING:
            return OnInsertString(lb, wp, lp);
        case LB_DELETESTRING:
            return OnDeleteString(lb, wp);
        case LB_RESETCONTENT:
            return OnResetContent(lb);
        case LB_GETCOUNT:
            return Count(lb);
        case LB_GETTEXT:
            return OnGetText(lb, wp, lp);
        case LB_GETTEXTLEN:
            return OnGetTextLen(lb, wp);
        case LB_FINDSTRING:
            return OnFindString(lb, wp, lp);
        case LB_FINDSTRINGEXACT:
            return OnFindStringExact(lb, wp, lp);
        case LB_SELECTSTRING:
            return OnSelectString(lb, wp, lp);
        case LB_GETCURSEL:
            return OnGetCurSel(lb);
        case LB_SETCURSEL:
            return OnSetCurSel(lb, wp);
        case LB_GETSEL:
            return OnGetSel(lb, wp);
        case LB_SETSEL:
            return OnSetSel(lb, wp, lp);
        case LB_SELITEMRANGE:
            return OnSelItemRange(lb, wp, lp);
        case LB_SELITEMRANGEEX:
            return OnSelItemRangeEx(lb, wp, lp);
        case LB_GETSELCOUNT:
            return OnGetSelCount(lb);
        case LB_GETSELITEMS:
            return OnGetSelItems(lb, wp, lp);
        case LB_GETITEMDATA:
            return OnGetItemData(lb, wp);
        case LB_SETITEMDATA:
            return OnSetItemData(lb, wp, lp);
        case LB_GETTOPINDEX:
            return lb->top;
        case LB_SETTOPINDEX:
            return OnSetTopIndex(lb, wp);
        case LB_GETITEMHEIGHT:
            return OnGetItemHeight(lb, wp);
        case LB_SETITEMHEIGHT:
            return OnSetItemHeight(lb, wp, lp);
        case LB_SETCOLUMNWIDTH:
            return OnSetColumnWidth(lb, wp);
        case LB_GETHORIZONTALEXTENT:
            return lb->hExtent;
        case LB_SETHORIZONTALEXTENT:
            return OnSetHorizontalExtent(lb, wp);
        case LB_SETTABSTOPS:
            return OnSetTabStops(lb, wp, lp);
        case LB_INITSTORAGE:
            return OnInitStorage(lb, wp);
        case LB_SETLOCALE:
            return OnSetLocale(lb, wp);
        case LB_GETLOCALE:
            return lb->locale;
        case LB_DIR:
            return OnDir(lb, wp, lp);
        case LB_GETITEMRECT:
            return OnGetItemRect(lb, wp, lp);
        case LB_ITEMFROMPOINT:
            return OnItemFromPoint(lb, lp);
        case LB_GETCARETINDEX:
            return lb->caret;
        case LB_SETCARETINDEX:
            return OnSetCaretIndex(lb, wp);
        case LB_GETANCHORINDEX:
            return lb->anchor;
        case LB_SETANCHORINDEX:
            return OnSetAnchorIndex(lb, wp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterListClasses() {
    WNDCLASS probe{};
    bool ok = true;
    for (const char* name : {kListBoxClass, kComboListClass}) {
        // A name that is already registered is skipped, so running this again is harmless and
        // still counts as success.
        if (GetClassInfo(nullptr, name, &probe)) continue;
        WNDCLASS wc{};
        // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive at all. The comparison is between
        // pointers, not texts, and relies on name being taken from these same constants.
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS | (name == kComboListClass ? CS_SAVEBITS : 0);
        wc.lpfnWndProc = ListProc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        // RegisterClass stands on the left of &&, so the second class is still attempted after the
        // first has failed, while ok remembers the failure.
        ok = RegisterClass(&wc) != 0 && ok;
    }
    return ok;
}

// The initializer runs during static initialization and hands the function to the registrar before
// any list is created by the program's main code.
const bool kRegistered = AddClassRegistrar(RegisterListClasses);

}  // namespace
}  // namespace tarvex::controls::lists
