/*
 * Builds and frees menu items as heap records, each holding an array of pointers to its sub-items,
 * so that a menu is a tree. Creation copies the texts into fixed-size fields, cut at whole
 * characters, so the caller's strings need not outlive the call. Appending or inserting links an
 * item under a parent, and freeing that parent then frees the branch below it. Removing and
 * finding look at direct sub-items and leave deeper levels alone.
 */
#include "skin/controls/ds_menu_item.h"

#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace skin {

// `size` counts the terminator, so at most size - 1 bytes of text are kept. With size 4 and a text
// of two-byte characters the loop stops at used = 2, since 2 + 2 is more than 3. A null text gives
// an empty string.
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
    return CreateDSMenuItem(commandId, kind, state, caption, tip, iconKey, nullptr, nullptr,
                            nullptr);
}

DSMenuItem* CreateDSMenuItem(int commandId, int kind, int state, const char* caption,
                             const char* tip, const char* key1, const char* key2, const char* key3,
                             const char* key4) {
    // The zero fill matters: keys passed as null are skipped later and nValue is not set here, so
    // they start empty or zero because of calloc.
    auto* item = static_cast<DSMenuItem*>(std::calloc(1, sizeof(DSMenuItem)));
    if (item == nullptr) return nullptr;
    item->pSubItems = vorn::PtrArrayCreate();
    if (item->pSubItems == nullptr) {
        std::free(item);
        return nullptr;
    }
    item->nCommandId = commandId;
    // FindDSMenuSubItem compares this id, not nCommandId; the two merely start out equal.
    item->nFindId = commandId;
    item->nKind = kind;
    item->nState = state;
    skin::CopyWholeCharacters(item->szCaption, sizeof item->szCaption, caption);
    skin::CopyWholeCharacters(item->szTip, sizeof item->szTip, tip);
    SetDSMenuItemKeys(item, key1, key2, key3, key4);
    return item;
}

// A null key leaves its field as it was, while an empty string clears it, so one key can be
// replaced without repeating the others.
void SetDSMenuItemKeys(DSMenuItem* item, const char* key1, const char* key2, const char* key3,
                       const char* key4) {
    if (item == nullptr) return;
    char* fields[] = {item->szIconKey, item->szIconKey2, item->szIconKey3, item->szIconKey4};
    const char* keys[] = {key1, key2, key3, key4};
    for (int i = 0; i < 4; ++i)
        if (keys[i] != nullptr)
            skin::CopyWholeCharacters(fields[i], sizeof item->szIconKey, keys[i]);
}

int SetDSMenuItemValue(DSMenuItem* item, int value) {
    if (item == nullptr) return 0;
    item->nValue = value;
    return 1;
}

// Frees the branch depth first, then the array, then the record. The item is not taken out of a
// parent's array: remove it there first, or freeing the parent reaches it a second time.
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

int InsertDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem, int index) {
    if (item == nullptr || subItem == nullptr || index < 0) return -1;
    const int at = vorn::PtrArrayInsert(item->pSubItems, index, subItem, 1);
    return at < 0 ? -1 : at;
}

int GetDSMenuSubItemCount(const DSMenuItem* item) {
    return item == nullptr ? 0 : vorn::PtrArrayGetCount(item->pSubItems);
}

DSMenuItem* GetDSMenuSubItem(const DSMenuItem* item, int index) {
    if (item == nullptr) return nullptr;
    return static_cast<DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, index));
}

// Unlinks the first match and does not free it, so the caller still has the sub-item to free or to
// link elsewhere.
void RemoveDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem) {
    if (item == nullptr || subItem == nullptr) return;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i)
        if (vorn::PtrArrayGet(item->pSubItems, i) == subItem) {
            vorn::PtrArrayRemoveRange(item->pSubItems, i, 1);
            return;
        }
}

// When two direct sub-items share an id, the earlier one is returned.
DSMenuItem* FindDSMenuSubItem(DSMenuItem* item, int commandId) {
    if (item == nullptr) return nullptr;
    const int count = vorn::PtrArrayGetCount(item->pSubItems);
    for (int i = 0; i < count; ++i) {
        auto* sub = static_cast<DSMenuItem*>(vorn::PtrArrayGet(item->pSubItems, i));
        if (sub != nullptr && sub->nFindId == commandId) return sub;
    }
    return nullptr;
}
