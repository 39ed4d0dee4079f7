#include "console/controls/tree_text_extent.h"

#include <string>

#include "platform/gdi.h"
#include "skin/resources/skin_store.h"
#include "skin/resources/skin_text.h"

SIZE TreeTextExtent(const char* text, std::size_t limit) {
    SIZE size{0, 0};
    if (text == nullptr) return size;
    const std::string measured = skin::CopyBounded(text, limit);
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) return size;
    HGDIOBJ old = ::SelectObject(dc, skin::GetSkinFontHandle("FONT_COMMOM"));
    ::GetTextExtentPoint32(dc, measured.c_str(), static_cast<int>(measured.size()), &size);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return size;
}
