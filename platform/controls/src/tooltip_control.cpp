// The tooltip control: a top-most pop-up that never takes the activation. Its owner forwards
// mouse messages (TTM_RELAYEVENT, or the tooltip subclasses the tool window with TTF_SUBCLASS);
// resting on a tool for the initial delay shows the tip, which goes away after the autopop delay,
// on a click or when the mouse leaves the tool. Moving to another tool while a tip shows uses
// the reshow delay. Callback texts are asked with TTN_NEEDTEXTA and, when that answer is empty,
// TTN_NEEDTEXTW (converted from UTF-16 to the process code page).
//
// Without TTS_ALWAYSTIP tips show only while the tooltip's owner window is active. A tip is one
// line unless TTM_SETMAXTIPWIDTH set a width: then it wraps there and breaks at '\n' and "\r\n".
// A TTF_TRACK tool shows only by TTM_TRACKACTIVATE, at the TTM_TRACKPOSITION point (exactly
// there with TTF_ABSOLUTE, else kept on the screen), ignores the mouse and never times out.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "control_util.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/header_controls.h"
#include "tooltip_state.h"

namespace tarvex::controls::tooltip {
void SetDefaultDelays(Tooltip& t, UINT initial) {
    t.initial = initial;
    t.autopop = initial * 10;
    t.reshow = initial / 5;
}

namespace {

// Always a top-most pop-up that never takes the activation.
void OnNcCreate(Tooltip* t, const CREATESTRUCT*) {
    const HWND hwnd = t->hwnd;
    SetDefaultDelays(*t, GetDoubleClickTime());
    t->bk = GetSysColor(COLOR_INFOBK);
    t->fg = GetSysColor(COLOR_INFOTEXT);
    SetWindowLong(
        hwnd, GWL_STYLE,
        static_cast<LONG>((GetWindowLong(hwnd, GWL_STYLE) & ~(WS_CHILD | WS_CAPTION)) | WS_POPUP));
    SetWindowLong(hwnd, GWL_EXSTYLE,
                  static_cast<LONG>(GetWindowLong(hwnd, GWL_EXSTYLE) | WS_EX_TOPMOST |
                                    WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
}

// The windows the tooltip subclassed get their own procedures back.
void OnNcDestroy(Tooltip* t) {
    for (const Tool& tool : t->tools)
        if (tool.flags & TTF_SUBCLASS) Unsubclass(t->hwnd, *t, tool);
}

// The initial delay ends (the tip shows) or the auto-pop delay ends (it hides).
LRESULT OnTimer(Tooltip* t, WPARAM wp) {
    if (wp == kShowTimer) {
        Show(*t);
    } else if (wp == kPopTimer) {
        Pop(*t);
    }
    return 0;
}

LRESULT OnSetFont(Tooltip* t, WPARAM wp) {
    t->font = reinterpret_cast<HFONT>(wp);
    return 0;
}

LRESULT TooltipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    Tooltip* t = tarvex::controls::support::StateFor<Tooltip>(hwnd, msg, wp, lp, answer,
                                                              {OnNcCreate, OnNcDestroy});
    if (!t) return answer;
    switch (msg) {
        case TTM_ADDTOOLA:
            return OnAddTool(t, lp);
        case TTM_DELTOOLA:
            return OnDelTool(t, lp);
        case TTM_NEWTOOLRECTA:
            return OnNewToolRect(t, lp);
        case TTM_GETTOOLINFOA:
            return OnGetToolInfo(t, lp);
        case TTM_ENUMTOOLSA:
            return OnEnumTools(t, wp, lp);
        case TTM_GETCURRENTTOOLA:
            return OnGetCurrentTool(t, lp);
        case TTM_HITTESTA:
            return OnHitTest(t, lp);
        case TTM_WINDOWFROMPOINT:
            return OnWindowFromPoint(lp);
        case TTM_TRACKACTIVATE:
            return OnTrackActivate(t, wp, lp);
        case TTM_TRACKPOSITION:
            return OnTrackPosition(t, lp);
        case TTM_POPUP:
            return OnPopup(t);
        case TTM_UPDATE:
            return OnUpdate(t);
        case TTM_SETMARGIN:
            return OnSetMargin(t, lp);
        case TTM_GETMARGIN:
            return OnGetMargin(t, lp);
        case TTM_GETBUBBLESIZE:
            return OnGetBubbleSize(t, lp);
        case TTM_SETTOOLINFOA:
            return OnSetToolInfo(t, lp);
        case TTM_GETTEXTA:
            return OnGetText(t, wp, lp);
        case TTM_UPDATETIPTEXTA:
            return OnUpdateTipText(t, lp);
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(t->tools.size());
        case TTM_RELAYEVENT:
            return OnRelayEvent(t, lp);
        case TTM_ACTIVATE:
            return OnActivate(t, wp);
        case TTM_SETDELAYTIME:
            return OnSetDelayTime(t, wp, lp);
        case TTM_GETDELAYTIME:
            return OnGetDelayTime(t, wp);
        case TTM_SETMAXTIPWIDTH:
            return OnSetMaxTipWidth(t, lp);
        case TTM_GETMAXTIPWIDTH:
            return t->maxWidth;
        case TTM_SETTIPBKCOLOR:
            return OnSetTipBkColor(t, wp);
        case TTM_SETTIPTEXTCOLOR:
            return OnSetTipTextColor(t, wp);
        case TTM_GETTIPBKCOLOR:
            return t->bk;
        case TTM_GETTIPTEXTCOLOR:
            return t->fg;
        case TTM_POP:
            return OnPop(t);
        case WM_TIMER:
            return OnTimer(t, wp);
        case WM_SETFONT:
            return OnSetFont(t, wp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(t->font);
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_PAINT:
            return OnPaint(*t);
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterTooltip() {
    return tarvex::controls::support::RegisterControlClass(TOOLTIPS_CLASSA, TooltipProc,
                                                           CS_SAVEBITS);
}

[[maybe_unused]] const bool kRegistered = tarvex::controls::AddClassRegistrar(RegisterTooltip);

}  // namespace
}  // namespace tarvex::controls::tooltip
