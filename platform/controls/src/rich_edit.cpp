// The rich edit control: a window class "RichEdit20A" registered as a global class when the
// library loads. It keeps the Edit control's state and procedure (edit.cpp) and answers the rich
// edit's own messages here: the extended selection and limit, the event mask and the background
// colour. The differences in painting and notifications are the Edit's, keyed on its rich flag.
#include "platform/rich_edit.h"

#include <algorithm>

#include "control_util.h"
#include "edit_state.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tarvex::controls::edit_box {
namespace {

// The rich edit's limits, in bytes of text as the Edit counts them.
constexpr size_t kRichDefaultLimit = 32767;
constexpr size_t kRichExLimitDefault = 65536;

LRESULT OnExLimitText(Edit* e, LPARAM lparam) {
    const auto limit = static_cast<size_t>(static_cast<unsigned long>(lparam));
    e->limit = limit == 0 ? kRichExLimitDefault : limit;
    return 0;
}

LRESULT OnExGetSel(Edit* e, LPARAM lparam) {
    if (auto* range = reinterpret_cast<CHARRANGE*>(lparam)) {
        range->cpMin = static_cast<LONG>(e->selStart());
        range->cpMax = static_cast<LONG>(e->selEnd());
    }
    return 0;
}

// A start of -1 drops the selection; an end of -1 runs to the end of the text. Answers the
// selection's end.
LRESULT OnExSetSel(HWND hwnd, Edit* e, LPARAM lparam) {
    const auto* range = reinterpret_cast<const CHARRANGE*>(lparam);
    if (range == nullptr) return static_cast<LRESULT>(e->selEnd());
    EditProc(hwnd, EM_SETSEL, static_cast<WPARAM>(static_cast<int>(range->cpMin)),
             static_cast<LPARAM>(static_cast<int>(range->cpMax)));
    return static_cast<LRESULT>(e->selEnd());
}

LRESULT OnSetEventMask(Edit* e, LPARAM lparam) {
    const DWORD previous = e->eventMask;
    e->eventMask = static_cast<DWORD>(lparam);
    return static_cast<LRESULT>(previous);
}

// wParam nonzero: back to the window colour; else lParam is the colour. Answers the previous one.
LRESULT OnSetBkgndColor(Edit* e, WPARAM wparam, LPARAM lparam) {
    const COLORREF previous = e->ownBackground ? e->background : GetSysColor(COLOR_WINDOW);
    e->ownBackground = wparam == 0;
    e->background = static_cast<COLORREF>(lparam);
    InvalidateRect(e->hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(previous);
}

LRESULT RichEditProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE) {
        const LRESULT answer = EditProc(hwnd, msg, wparam, lparam);
        if (Edit* e = support::StateOf<Edit>(hwnd)) {
            e->rich = true;
            e->limit = kRichDefaultLimit;
        }
        return answer;
    }
    Edit* e = support::StateOf<Edit>(hwnd);
    if (e == nullptr) return EditProc(hwnd, msg, wparam, lparam);
    switch (msg) {
        case EM_EXLIMITTEXT:
            return OnExLimitText(e, lparam);
        case EM_EXGETSEL:
            return OnExGetSel(e, lparam);
        case EM_EXSETSEL:
            return OnExSetSel(hwnd, e, lparam);
        case EM_SETEVENTMASK:
            return OnSetEventMask(e, lparam);
        case EM_GETEVENTMASK:
            return static_cast<LRESULT>(e->eventMask);
        case EM_SETBKGNDCOLOR:
            return OnSetBkgndColor(e, wparam, lparam);
        case EM_SETCHARFORMAT:
            return OnSetCharFormat(e, wparam, lparam);
        case EM_GETCHARFORMAT:
            return OnGetCharFormat(e, wparam, lparam);
        default:
            return EditProc(hwnd, msg, wparam, lparam);
    }
}

bool RegisterRichEdit() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, RICHEDIT_CLASSA, &wc)) return true;
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = RichEditProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = RICHEDIT_CLASSA;
    return RegisterClass(&wc) != 0;
}

const bool kRichRegistered = AddClassRegistrar(RegisterRichEdit);

}  // namespace
}  // namespace tarvex::controls::edit_box
