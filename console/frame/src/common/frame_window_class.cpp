#include "console/frame/frame_window_class.h"

#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/wnd.h"

const char kFrameWindowClassName[] = "TarvexFrameView";

BOOL PrepareFrameWindowClass(CREATESTRUCT& cs) {
    static const bool registered = [] {
        WNDCLASS existing{};
        if (GetClassInfo(AfxGetInstanceHandle(), kFrameWindowClassName, &existing)) return true;
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = kFrameWindowClassName;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return FALSE;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.lpszClass = kFrameWindowClassName;
    cs.hInstance = AfxGetInstanceHandle();
    return TRUE;
}
