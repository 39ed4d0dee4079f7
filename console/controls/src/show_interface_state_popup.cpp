#include <algorithm>

#include "console/controls/combo_tree_class.h"
#include "console/controls/if_tree_ctrl.h"
#include "console/controls/interface_popup_record.h"
#include "console/controls/tree_text_extent.h"
#include "console/data/comm_obj.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {
constexpr const char* kInterfacePopupClass = "IFTOTALSTAT";
constexpr int kInterfaceMinWidth = 200;
constexpr int kInterfaceMinHeight = 300;
constexpr std::size_t kInterfaceMeasuredBytes = 127;
}  // namespace

RECT PlaceInterfacePopup(POINT point, SIZE text, const RECT& desktop) {
    const int width = text.cx + 100;
    RECT r{point.x, point.y, point.x + width, point.y + 6 * text.cy + 50};
    if (point.x + width > desktop.right) {
        r.right = point.x;
        r.left = point.x - width;
        if (r.left < 0) {
            r.left = 1;
            r.right = 1 + width;
        }
    }
    if (r.bottom > desktop.bottom) r.bottom = desktop.bottom - 50;
    r.right = std::max(r.right, r.left + kInterfaceMinWidth);
    r.bottom = std::max(r.bottom, r.top + kInterfaceMinHeight);
    return r;
}

bool ShowInterfaceStatePopup(POINT point, CWnd* owner, CCommObj* device, int index,
                             const std::map<std::string, std::string>& portMap,
                             InterfacePopupRecord& record) {
    record.device = device;
    record.index = index;
    if (RegisterComboTreeClass(kInterfacePopupClass) == 0) return false;
    HWND popup = ::CreateWindowEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                  kInterfacePopupClass, "aaa", WS_POPUP | WS_BORDER, point.x,
                                  point.y, 200, 200, owner != nullptr ? owner->m_hWnd : nullptr,
                                  nullptr, AfxGetInstanceHandle(), nullptr);
    if (popup == nullptr) return false;
    ::ShowWindow(popup, SW_SHOW);
    record.popup = popup;
    record.tree = std::make_unique<CIfTreeCtrl>(&record, owner);
    CIfTreeCtrl& tree = *record.tree;
    RECT client{0, 0, 0, 0};
    ::GetClientRect(popup, &client);
    if (!tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x103, client, CWnd::FromHandle(popup),
                     CIfTreeCtrl::kTreeId)) {
        ::DestroyWindow(popup);
        record.popup = nullptr;
        record.tree.reset();
        return false;
    }
    tree.FillInterface(device, index, portMap);
    const RECT desktop{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const RECT place = PlaceInterfacePopup(
        point, TreeTextExtent(tree.m_strLongest.GetString(), kInterfaceMeasuredBytes), desktop);
    ::SetWindowPos(popup, nullptr, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::GetClientRect(popup, &client);
    tree.MoveWindow(0, 0, client.right, client.bottom);
    ::ShowWindow(popup, SW_SHOW);
    ::BringWindowToTop(tree.m_hWnd);
    tree.SetFocus();
    return true;
}
