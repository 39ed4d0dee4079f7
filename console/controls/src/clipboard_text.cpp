/*
 * Replaces the clipboard's content with a text, terminating zero included, and reports whether
 * that worked.
 */
#include "console/controls/clipboard_text.h"

#include <cstring>

#include "platform/clipboard.h"

bool PutTextOnClipboard(HWND owner, const std::string& text) {
    if (!::OpenClipboard(owner)) return false;
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool copied = false;
    if (block != nullptr) {
        if (auto* bytes = static_cast<char*>(::GlobalLock(block))) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            ::GlobalUnlock(block);
            copied = ::SetClipboardData(CF_TEXT, block) != nullptr;
        }
        // After a successful SetClipboardData the system owns the block, so it is freed here only
        // on failure.
        if (!copied) ::GlobalFree(block);
    }
    ::CloseClipboard();
    return copied;
}
