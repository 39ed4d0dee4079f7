/*
 * Maps window codes to constructors and uses them to create and destroy the tab windows of a page.
 * Constructors have to be registered before CreateTabWindow asks for their code, or a plain CWnd
 * is made instead. A created window is also published under its code through RegisterViewWindow,
 * and DestroyTabWindow takes that entry back.
 */
#include "console/pages/node/tab_window_table.h"

#include <algorithm>
#include <array>

#include "console/core/view_event_bus.h"
#include "platform/wnd.h"

namespace {

struct TabWindowRegistry {
    std::array<TabWindowConstructor, kViewWindowCodes> constructors{};
    std::vector<int> registeredTwice;
};

TabWindowRegistry& Registry() {
    static TabWindowRegistry registry;
    return registry;
}

bool IsTabWindowCode(int windowCode) { return windowCode >= 0 && windowCode < kViewWindowCodes; }

}  // namespace

bool RegisterTabWindowConstructor(int windowCode, TabWindowConstructor constructor) {
    if (!IsTabWindowCode(windowCode) || constructor == nullptr) return false;
    TabWindowRegistry& registry = Registry();
    TabWindowConstructor& slot = registry.constructors[static_cast<std::size_t>(windowCode)];
    // Only a different constructor for a taken code is noted, and each code once. The newest still
    // wins the slot.
    if (slot != nullptr && slot != constructor &&
        std::find(registry.registeredTwice.begin(), registry.registeredTwice.end(), windowCode) ==
            registry.registeredTwice.end())
        registry.registeredTwice.push_back(windowCode);
    slot = constructor;
    return true;
}

TabWindowConstructor GetTabWindowConstructor(int windowCode) {
    if (!IsTabWindowCode(windowCode)) return nullptr;
    return Registry().constructors[static_cast<std::size_t>(windowCode)];
}

std::unique_ptr<CWnd> MakeTabWindow(int windowCode) {
    if (TabWindowConstructor constructor = GetTabWindowConstructor(windowCode)) {
        // A constructor that returns null also ends in the plain CWnd below, so callers always get
        // an object.
        if (std::unique_ptr<CWnd> window = constructor()) return window;
    }
    return std::make_unique<CWnd>();
}

std::unique_ptr<CWnd> CreateTabWindow(CWnd& page, int windowCode, UINT controlId) {
    std::unique_ptr<CWnd> window = MakeTabWindow(windowCode);
    const RECT empty{0, 0, 0, 0};
    if (!window->Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, empty, &page, controlId))
        return nullptr;
    // The handle exists only after Create succeeds, so publishing comes last.
    RegisterViewWindow(windowCode, window->m_hWnd);
    return window;
}

void DestroyTabWindow(CWnd* window, int windowCode) {
    if (window == nullptr) return;
    // If another window has since been published under this code, its entry is left alone.
    if (window->m_hWnd != nullptr && GetViewWindow(windowCode) == window->m_hWnd)
        RegisterViewWindow(windowCode, nullptr);
    window->DestroyWindow();
}

std::vector<int> TabWindowsRegisteredTwice() { return Registry().registeredTwice; }

void ClearTabWindowRegistry() {
    TabWindowRegistry& registry = Registry();
    registry.constructors.fill(nullptr);
    registry.registeredTwice.clear();
}
