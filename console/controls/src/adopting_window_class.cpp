/*
 * Registers a window class that uses the caller's window procedure; a null instance stands for the
 * application's own.
 */
#include "console/controls/adopting_window_class.h"

#include "platform/resources.h"
#include "platform/window.h"

namespace controls {

bool RegisterAdoptingClass(const char* className, WNDPROC proc, HBRUSH background,
                           HINSTANCE instance) {
    if (instance == nullptr) instance = AfxGetInstanceHandle();
    WNDCLASS existing{};
    // A name already registered counts as success only with the same procedure; otherwise windows
    // of that class would run another's code.
    if (::GetClassInfo(instance, className, &existing)) return existing.lpfnWndProc == proc;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    return ::RegisterClass(&wc) != 0;
}

}  // namespace controls
