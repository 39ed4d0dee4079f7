/*
 * Registers a window class by name with the default window procedure; returns 1 on success, and 0
 * after a notice for an empty name or a failed registration.
 */
#include "console/controls/combo_tree_class.h"

#include "console/core/notice_box.h"
#include "platform/wnd.h"

int RegisterComboTreeClass(const char* className) {
    if (className == nullptr || *className == '\0') {
        ShowNoticeBox("Error Registering Class\n", "", 0);
        return 0;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASS existing{};
    // An existing class of that name counts as success, so repeated calls are harmless.
    if (::GetClassInfo(instance, className, &existing)) return 1;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOWFRAME + 1));
    wc.lpszClassName = className;
    if (::RegisterClass(&wc) != 0) return 1;
    ShowNoticeBox("Error Registering Class\n", "", 0);
    return 0;
}
