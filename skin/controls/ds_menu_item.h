// DSMenuItem: one entry of a skinned menu (menu bar, custom pop-up menus, command bars): a
// command id, a caption, a tip, an icon key, a kind and state flags, and the sub-entries it owns;
// an entry with sub-entries is a menu. The kinds and flags mean what the menus drawing them say.
// Texts are cut to their fields (caption and tip 255 bytes, icon key 63) at a character
// boundary of the process code page, never inside a multibyte character.
//
// Ownership: a tree is built top-down and freed once from its root with FreeDSMenuItem; a
// sub-entry appended belongs to its parent, one removed belongs to the caller again.
#pragma once

#include "foundation/containers/ptr_array.h"

struct DSMenuItem {
    int nCommandId;
    char szCaption[256];
    char szTip[256];
    int nKind;   // 1 holds sub-entries, 16 command, 256 separator, 0x1010
    int nState;  // set and read by the menus
    char szIconKey[64];
    vorn::PtrArray* pSubItems;  // of DSMenuItem*, owned
    int nFindId;                // the copy of the id FindDSMenuSubItem compares
};

// A new entry (null when out of memory): both ids, kind and state stored, null texts left empty.
DSMenuItem* CreateDSMenuItem(int commandId, int kind, int state, const char* caption,
                             const char* tip, const char* iconKey);
// Frees the entry and everything below it, depth first; null is ignored.
void FreeDSMenuItem(DSMenuItem* item);
// Appends `subItem` (owned by `item` from then on) and returns its index; -1 for a null item.
int AppendDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem);
// Takes the first occurrence of `subItem` out of `item`'s sub-entries without freeing it.
void RemoveDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem);
// The first direct sub-entry with `commandId`; sub-menus are not searched. Null when none.
DSMenuItem* FindDSMenuSubItem(DSMenuItem* item, int commandId);

namespace skin {
// Copies `text` into `out` (capacity `size`, zero-terminated) cut at the last whole character of
// the process code page that fits; an empty field for null.
void CopyWholeCharacters(char* out, int size, const char* text);
}  // namespace skin
