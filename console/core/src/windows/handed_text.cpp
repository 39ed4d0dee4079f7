/*
 * Passes a heap copy of a text to a window by posted message; after a successful post the block is
 * the receiver's to free with FreeHandedText.
 */
#include "console/core/handed_text.h"

#include <algorithm>
#include <cstring>

char* NewHandedText(std::string_view text, std::size_t size) {
    if (size == 0) size = text.size() + 1;
    char* block = new char[size]();
    // The zeroed block keeps a final zero even when text is cut: "hello" with size 4 becomes
    // "hel".
    std::memcpy(block, text.data(), std::min(text.size(), size - 1));
    return block;
}

void FreeHandedText(char* text) noexcept { delete[] text; }

BOOL PostHandedText(HWND window, UINT message, char* text, HandedTextSlot slot, LONG_PTR other) {
    const bool inWParam = slot == HandedTextSlot::kWParam;
    const WPARAM wParam = inWParam ? reinterpret_cast<WPARAM>(text) : static_cast<WPARAM>(other);
    const LPARAM lParam = inWParam ? static_cast<LPARAM>(other) : reinterpret_cast<LPARAM>(text);
    if (::PostMessage(window, message, wParam, lParam)) return TRUE;
    // Nobody will receive the block, so it is freed here; the caller must not use text after
    // either outcome.
    FreeHandedText(text);
    return FALSE;
}
