#include "console/frame/status_bar_link.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/process.h"
#include "skin/controls/ds_sys_link_ctrl.h"

bool IsStatusBarLinkAddress(const std::string& text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    return plain && CDSSysLinkCtrl::IsWebAddress(text);
}

BOOL OpenStatusBarLink(LPCSTR text) {
    if (text == nullptr || *text == '\0') return FALSE;
    // The sender's text stays the sender's: the frame works on its own copy.
    const std::string address(text);
    if (!IsStatusBarLinkAddress(address)) return FALSE;
    HINSTANCE result =
        ::ShellExecute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<ULONG_PTR>(result) >= 32 ? TRUE : FALSE;
}
