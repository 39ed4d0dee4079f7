#include "skin/controls/ds_menu_item.h"

#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace skin {

void CopyWholeCharacters(char* out, int size, const char* text) {
    if (size <= 0) return;
    int used = 0;
    if (text != nullptr) {
        while (text[used] != '\0') {
            const int step = tarvex::ansi_char_length(text + used);
            // A character cut short by the end of the text counts one byte: never read past it.
            int whole = 0;
            while (whole < step && text[used + whole] != '\0') ++whole;
            if (used + whole > size - 1) break;
            used += whole;
        }
        std::memcpy(out, text, static_cast<std::size_t>(used));
    }
    out[used] = '\0';
}

}  // namespace skin

DSMenuItem* CreateDSMenuItem(int commandId, int kind, int state, const char* caption,
                             const char* tip, const char* iconKey) {
    auto* item = static_cast<DSMenuItem*>(std::calloc(1, sizeof(DSMenuItem)));
    if (item == nullptr) return nullptr;
    item->pSubItems = vorn::PtrArrayCreate();
    if (item->pSubItems == nullptr) {
        std::free(item);
        return nullptr;
    }
    item->nCommandId = commandId;
    item->nFindId = commandId;
    item->nKind = kind;
    item->nState = state;
    skin::CopyWholeCharacters(item->szCaption, sizeof item->szCaption, caption);
    skin::CopyWholeCharacters(item->szTip, sizeof item->szTip, tip);
    skin::CopyWholeCharacters(item->szIconKey, sizeof item->szIconKey, iconKey);
    return item;
}

void FreeDSMenuItem(DSMenuItem* item) {
    if (item == nullptr) return;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i)
        FreeDSMenuItem(static_cast<DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, i)));
    vorn::PtrArrayDestroy(item->pSubItems);
    std::free(item);
}

int AppendDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem) {
    if (item == nullptr) return -1;
    return vorn::PtrArrayAppend(item->pSubItems, subItem);
}

void RemoveDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem) {
    if (item == nullptr || subItem == nullptr) return;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i)
        if (vorn::PtrArrayGet(item->pSubItems, i) == subItem) {
            vorn::PtrArrayRemoveRange(item->pSubItems, i, 1);
            return;
        }
}

DSMenuItem* FindDSMenuSubItem(DSMenuItem* item, int commandId) {
    if (item == nullptr) return nullptr;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i) {
        auto* sub = static_cast<DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, i));
        if (sub != nullptr && sub->nFindId == commandId) return sub;
    }
    return nullptr;
}
