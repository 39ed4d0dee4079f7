// The tooltip's state and what its files share: the window procedure in tooltip_control.cpp,
// tools and subclassing in tooltip_tools.cpp, showing and painting the tip in
// tooltip_show.cpp, the TTM_ messages in tooltip_messages.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/header_controls.h"
#include "platform/window.h"

namespace tarvex::controls::tooltip {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
constexpr int kCursorOffset = 20;  // the tip shows this far below the pointer
constexpr char kSubclassProp[] = "TarvexTooltipSubclass";
constexpr char kSubclassOwnerProp[] = "TarvexTooltipOfTool";

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    bool callback = false;
    std::string text;
    LPARAM lParam = 0;
};

struct Tooltip {
    HWND hwnd = nullptr;
    std::vector<Tool> tools;
    bool active = true;
    UINT initial = 0;
    UINT autopop = 0;
    UINT reshow = 0;
    int maxWidth = -1;
    COLORREF bk = 0;
    COLORREF fg = 0;
    HFONT font = nullptr;
    RECT margin{kMarginX, kMarginY, kMarginX, kMarginY};  // TTM_SETMARGIN
    int current = -1;  // tool under the mouse, or the tracked tool
    bool shown = false;
    bool tracking = false;  // a TTF_TRACK tool is active
    POINT trackPos{0, 0};
    std::string shownText;
};

// ---- tooltip_control.cpp -----------------------------------------------------------------
void SetDefaultDelays(Tooltip& t, UINT initial);

// ---- tooltip_tools.cpp -------------------------------------------------------------------
int Find(const Tooltip& t, HWND hwnd, UINT_PTR id);
int ToolAt(const Tooltip& t, HWND window, POINT pt);
int ToolAtScreen(const Tooltip& t, POINT screen);
LRESULT SendToTool(const Tool& tool, NMHDR* hdr);
std::string ToolText(Tooltip& t, int index);
void CopyToolInfo(const Tool& tool, TOOLINFOA* info);
void ApplyToolInfo(Tool& tool, const TOOLINFOA& info);
void Subclass(HWND tip, const Tool& tool);
void Unsubclass(HWND tip, const Tooltip& t, const Tool& tool);

// ---- tooltip_show.cpp --------------------------------------------------------------------
SIZE TipSize(const Tooltip& t, const std::string& text);
void Pop(Tooltip& t);
HWND ToolWindow(const Tool& tool);
POINT TrackPoint(const Tooltip& t, const Tool& tool, SIZE size);
void ShowTool(Tooltip& t, int index);
void Show(Tooltip& t);
void Relay(Tooltip& t, const MSG& msg);
LRESULT OnPaint(Tooltip& t);

// ---- tooltip_messages.cpp ----------------------------------------------------------------
LRESULT OnAddTool(Tooltip* t, LPARAM lp);
LRESULT OnDelTool(Tooltip* t, LPARAM lp);
LRESULT OnNewToolRect(Tooltip* t, LPARAM lp);
LRESULT OnGetToolInfo(Tooltip* t, LPARAM lp);
LRESULT OnEnumTools(Tooltip* t, WPARAM wp, LPARAM lp);
LRESULT OnGetCurrentTool(Tooltip* t, LPARAM lp);
LRESULT OnHitTest(Tooltip* t, LPARAM lp);
LRESULT OnWindowFromPoint(LPARAM lp);
LRESULT OnTrackActivate(Tooltip* t, WPARAM wp, LPARAM lp);
LRESULT OnTrackPosition(Tooltip* t, LPARAM lp);
LRESULT OnPopup(Tooltip* t);
LRESULT OnUpdate(Tooltip* t);
LRESULT OnSetMargin(Tooltip* t, LPARAM lp);
LRESULT OnGetMargin(Tooltip* t, LPARAM lp);
LRESULT OnGetBubbleSize(Tooltip* t, LPARAM lp);
LRESULT OnSetToolInfo(Tooltip* t, LPARAM lp);
LRESULT OnGetText(Tooltip* t, WPARAM wp, LPARAM lp);
LRESULT OnUpdateTipText(Tooltip* t, LPARAM lp);
LRESULT OnRelayEvent(Tooltip* t, LPARAM lp);
LRESULT OnActivate(Tooltip* t, WPARAM wp);
LRESULT OnSetDelayTime(Tooltip* t, WPARAM wp, LPARAM lp);
LRESULT OnGetDelayTime(Tooltip* t, WPARAM wp);
LRESULT OnSetMaxTipWidth(Tooltip* t, LPARAM lp);
LRESULT OnSetTipBkColor(Tooltip* t, WPARAM wp);
LRESULT OnSetTipTextColor(Tooltip* t, WPARAM wp);
LRESULT OnPop(Tooltip* t);

}  // namespace tarvex::controls::tooltip
