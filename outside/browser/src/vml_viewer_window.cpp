// The drawing viewer's window: a short procedure handing each message to a handler named
// after it, the state's life from WM_NCCREATE to WM_NCDESTROY, and the public calls.
#include <algorithm>
#include <cstring>

#include "browser/vml_viewer.h"
#include "browser_text.h"
#include "platform/control_factory.h"
#include "platform/dialog_codes.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "vml_local_path.h"
#include "vml_viewer_state.h"

namespace {

constexpr int kStripHeight = 24;
constexpr int kStripTabWidth = 40;

VmlViewerState* RawState(HWND hwnd) {
    return reinterpret_cast<VmlViewerState*>(GetWindowLongPtr(hwnd, 0));
}

VmlViewerState* ViewerStateFor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer) {
    if (msg == WM_NCCREATE) {
        auto* state = new VmlViewerState(hwnd, vml::DrawingsFolder());
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    if (msg == WM_NCDESTROY) {
        delete RawState(hwnd);
        SetWindowLongPtr(hwnd, 0, 0);
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    VmlViewerState* state = RawState(hwnd);
    if (state == nullptr) answer = DefWindowProc(hwnd, msg, wp, lp);
    return state;
}

int StripHeight(const VmlViewerState& state) {
    return state.model.Pages().size() > 1 ? kStripHeight : 0;
}

// The strip tab under client point (x, y), or -1.
int StripTabAt(const VmlViewerState& state, int x, int y) {
    if (StripHeight(state) == 0 || y < 0 || y >= kStripHeight || x < 2) return -1;
    const int index = (x - 2) / kStripTabWidth;
    return index < static_cast<int>(state.model.Pages().size()) ? index : -1;
}

void UpdateViewerScrollBars(VmlViewerState& state, int contentWidth, int contentHeight) {
    const int visibleHeight = std::max(0, state.height - StripHeight(state));
    state.scrollY = std::clamp(state.scrollY, 0, std::max(0, contentHeight - visibleHeight));
    state.scrollX = std::clamp(state.scrollX, 0, std::max(0, contentWidth - state.width));
    SCROLLINFO v{};
    v.cbSize = sizeof v;
    v.fMask = SIF_ALL;
    v.nMax = std::max(0, contentHeight - 1);
    v.nPage = static_cast<UINT>(visibleHeight);
    v.nPos = state.scrollY;
    SetScrollInfo(state.window, SB_VERT, &v, TRUE);
    SCROLLINFO h = v;
    h.nMax = std::max(0, contentWidth - 1);
    h.nPage = static_cast<UINT>(std::max(0, state.width));
    h.nPos = state.scrollX;
    SetScrollInfo(state.window, SB_HORZ, &h, TRUE);
}

void PaintStrip(HDC dc, const VmlViewerState& state) {
    RECT strip{0, 0, state.width, kStripHeight};
    HBRUSH back = CreateSolidBrush(RGB(0xE8, 0xEC, 0xF2));
    FillRect(dc, &strip, back);
    DeleteObject(back);
    SetBkMode(dc, TRANSPARENT);
    HBRUSH edge = CreateSolidBrush(RGB(0x8A, 0x96, 0xA8));
    HBRUSH selected = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    for (std::size_t i = 0; i < state.model.Pages().size(); ++i) {
        RECT tab{2 + static_cast<int>(i) * kStripTabWidth, 3,
                 static_cast<int>(i + 1) * kStripTabWidth, kStripHeight - 2};
        if (i == state.model.CurrentPage()) FillRect(dc, &tab, selected);
        FrameRect(dc, &tab, edge);
        const std::u16string label = browser::Utf8ToWide(std::to_string(i + 1));
        SetTextColor(dc, RGB(0x20, 0x28, 0x34));
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(label.c_str()), static_cast<int>(label.size()),
                  &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteObject(edge);
    DeleteObject(selected);
}

LRESULT OnViewerPaint(HWND hwnd, VmlViewerState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all{0, 0, state.width, state.height};
    HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    FillRect(dc, &all, white);
    DeleteObject(white);
    if (StripHeight(state) > 0) PaintStrip(dc, state);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnViewerSize(VmlViewerState& state, LPARAM lp) {
    state.width = LOWORD(lp);
    state.height = HIWORD(lp);
    UpdateViewerScrollBars(state, 0, 0);
    InvalidateRect(state.window, nullptr, FALSE);
    return 0;
}

LRESULT OnViewerLButtonDown(HWND hwnd, VmlViewerState& state, LPARAM lp) {
    SetFocus(hwnd);
    const int tab = StripTabAt(state, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    if (tab >= 0 && static_cast<std::size_t>(tab) != state.model.CurrentPage()) {
        state.model.SelectPage(static_cast<std::size_t>(tab));
        VmlViewerShowChanged(state);
    }
    return 0;
}

LRESULT OnViewerGetControlDispatch(HWND hwnd, LPARAM lp) {
    auto* out = reinterpret_cast<std::shared_ptr<IDispatch>*>(lp);
    if (out == nullptr) return 0;
    *out = MakeVmlViewerDispatch(hwnd);
    return 1;
}

LRESULT OnViewerSetControlSink(VmlViewerState& state, LPARAM lp) {
    const auto* sink = reinterpret_cast<const std::shared_ptr<IDispatch>*>(lp);
    state.sink = sink != nullptr ? *sink : nullptr;
    return 1;
}

LRESULT VmlViewerWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    VmlViewerState* state = ViewerStateFor(hwnd, msg, wp, lp, answer);
    if (state == nullptr) return answer;
    switch (msg) {
        case WM_PAINT:
            return OnViewerPaint(hwnd, *state);
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            return OnViewerSize(*state, lp);
        case WM_LBUTTONDOWN:
            return OnViewerLButtonDown(hwnd, *state, lp);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_GETCONTROLDISPATCH:
            return OnViewerGetControlDispatch(hwnd, lp);
        case WM_SETCONTROLSINK:
            return OnViewerSetControlSink(*state, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

VmlViewerState* VmlViewerStateOf(HWND window) {
    if (window == nullptr || !IsWindow(window)) return nullptr;
    char name[64] = {};
    if (GetClassName(window, name, sizeof name) == 0 || std::strcmp(name, kVmlViewerClass) != 0)
        return nullptr;
    return RawState(window);
}

void VmlViewerShowChanged(VmlViewerState& state) {
    state.scrollX = 0;
    state.scrollY = 0;
    UpdateViewerScrollBars(state, 0, 0);
    InvalidateRect(state.window, nullptr, FALSE);
}

bool RegisterVmlViewerClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = VmlViewerWindowProc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kVmlViewerClass;
        CLSID id{};
        return RegisterClass(&wc) != 0 && ClsidFromString(kWebBrowserClassId, &id) &&
               AfxRegisterControlClass(id, kVmlViewerClass);
    }();
    return registered;
}

std::string VmlViewerShownFile(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? state->model.ShownFile() : std::string();
}

int VmlViewerPageCount(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? static_cast<int>(state->model.Pages().size()) : 0;
}

int VmlViewerCurrentPage(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? static_cast<int>(state->model.CurrentPage()) : 0;
}

bool VmlViewerFollowLink(HWND viewer, const std::string& target) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    if (state == nullptr) return false;
    const std::string utf8 = browser::AcpToUtf8(target);
    if (RaiseVmlBeforeNavigate(*state, utf8)) return false;
    // The sink may have destroyed the window.
    state = VmlViewerStateOf(viewer);
    if (state == nullptr || !state->model.Follow(utf8)) return false;
    VmlViewerShowChanged(*state);
    return true;
}
