#include "console/frame/menu_access_keys.h"

#include <cstring>

int MenuAccessKeyIndex(const MSG& msg) {
    if (msg.message != WM_SYSKEYDOWN && msg.message != WM_KEYDOWN) return -1;
    if (::GetKeyState(VK_MENU) >= 0) return -1;
    if (msg.wParam < 'A' || msg.wParam > 'Z') return -1;
    const char* at = std::strchr(kMenuAccessLetters, static_cast<char>(msg.wParam));
    return at != nullptr ? static_cast<int>(at - kMenuAccessLetters) : -1;
}
