#include "console/frame/menu_access_keys.h"

#include <cstring>

int MenuAccessKeyIndex(const MSG& msg) {
    if (msg.message != WM_SYSKEYDOWN && msg.message != WM_KEYDOWN) return -1;
    if (::GetKeyState(VK_MENU) >= 0) return -1;
    static constexpr char kKeys[] = "FMAROTH";
    if (msg.wParam < 'A' || msg.wParam > 'Z') return -1;
    const char* at = std::strchr(kKeys, static_cast<char>(msg.wParam));
    return at != nullptr ? static_cast<int>(at - kKeys) : -1;
}
