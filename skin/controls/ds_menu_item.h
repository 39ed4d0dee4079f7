// DSMenuItem: one entry of a skinned menu (menu bar, custom pop-up menus, command bars): a
// command id, a caption, a tip, image keys, a kind and state flags, a word for the caller, and the
// sub-entries it owns; an entry with sub-entries is a menu. The kinds and flags mean what the
// menus drawing them say. The console's menus draw the first image key only; the plug-ins' menus
// use all four (normal, hot, pressed, disabled by convention of their callers). Texts are cut to
// their fields (caption and tip 255 bytes, keys 63) at a character boundary of the process code
// page, never inside a multibyte character.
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
    int nValue;  // the caller's word (SetDSMenuItemValue), 0 at creation
    char szIconKey[64];
    char szIconKey2[64];
    char szIconKey3[64];
    char szIconKey4[64];
    vorn::PtrArray* pSubItems;  // of DSMenuItem*, owned
    int nFindId;                // the copy of the id FindDSMenuSubItem compares
};

// A new entry (null when out of memory): both ids, kind and state stored, null texts left empty.
DSMenuItem* CreateDSMenuItem(int commandId, int kind, int state, const char* caption,
                             const char* tip, const char* iconKey);
// The same with all four image keys (null keys left empty).
DSMenuItem* CreateDSMenuItem(int commandId, int kind, int state, const char* caption,
                             const char* tip, const char* key1, const char* key2, const char* key3,
                             const char* key4);
// Each key that is not null replaces its field; a null item is ignored.
void SetDSMenuItemKeys(DSMenuItem* item, const char* key1, const char* key2, const char* key3,
                       const char* key4);
// Stores the caller's word: 1, or 0 for a null item.
int SetDSMenuItemValue(DSMenuItem* item, int value);
// Frees the entry and everything below it, depth first; null is ignored.
void FreeDSMenuItem(DSMenuItem* item);
// Appends `subItem` (owned by `item` from then on) and returns its index; -1 for a null item.
int AppendDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem);
// Inserts `subItem` (owned by `item` from then on) before position `index`, at the end when
// `index` is past it; returns its index. -1, and nothing owned, for a null item or sub-entry or a
// negative index.
int InsertDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem, int index);
// The number of direct sub-entries (0 for null) and the one at `index` (null when out of range).
int GetDSMenuSubItemCount(const DSMenuItem* item);
DSMenuItem* GetDSMenuSubItem(const DSMenuItem* item, int index);
// Takes the first occurrence of `subItem` out of `item`'s sub-entries without freeing it.
void RemoveDSMenuSubItem(DSMenuItem* item, DSMenuItem* subItem);
// The first direct sub-entry with `commandId`; sub-menus are not searched. Null when none.
DSMenuItem* FindDSMenuSubItem(DSMenuItem* item, int commandId);

namespace skin {
// Copies `text` into `out` (capacity `size`, zero-terminated) cut at the last whole character of
// the process code page that fits; an empty field for null.
void CopyWholeCharacters(char* out, int size, const char* text);
}  // namespace skin
