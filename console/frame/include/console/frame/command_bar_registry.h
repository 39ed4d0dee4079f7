// The process-wide registry of named command bars: every tool bar of the tool-bar view and most
// pop-up menus are DSMenuItem trees registered under a key ("TOOL_MONITOR_GROUP",
// "TOPO_RIGHT_POP" ...). Users never copy a bar: they look it up by key each time they need it
// (no pointer kept beyond one paint, hit test or open menu) and change its items in place
// through the calls below, so the tool-bar view and every menu on the same bar see one state.
//
// A bar's top-level items are addressed by position, counted from 0 with separators included;
// items inside a pop-up are reached through the pop-up. Item state bits: 0x1|0x2 disabled (set
// and cleared together), 0x8 checked, 0x10 hidden, 0x1000 selected, 0x10000 open.
//
// Threads: none. The registry is filled at start-up before the main frame exists and used only
// on the user-interface thread afterwards; it has no lock.
//
// Ownership: the registry owns every registered bar with its whole tree and frees them when it
// is released. A user that inserts an item of its own into a bar takes it out before freeing it.
//
// Repaint: calls that say so invalidate (with erasing) the whole tool-bar view, the window at
// view code 16, when it exists.
#pragma once

#include <cstdint>

#include "console/core/view_codes.h"

struct DSMenuItem;

// Creates the registry when it does not exist and registers the catalogue's bars in their order,
// their texts taken from the application's text table now. 1, or 0 when the table cannot be
// created (nothing registered then). Calling it again registers nothing twice.
int RegisterCommandBars();
// Registers one more bar under `key` and takes ownership of `bar` in every case: 1; 0 when the
// registry does not exist, `key` or `bar` is null or `key` is registered already (the new bar is
// then freed and the registered one stays).
int RegisterCommandBar(const char* key, DSMenuItem* bar);
// Frees every bar and the registry (exit); safe when never registered.
void ReleaseCommandBars();

// The bar registered under `key` (exact bytes: letter case counts), or null.
DSMenuItem* FindCommandBar(const char* key);
// The top-level item at `position`, or null when the bar or the position is missing.
DSMenuItem* FindCommandBarItem(const char* key, int position);

// Enables (clears 0x1 and 0x2; a pop-up is also opened, 0x10000) or disables (sets both; a
// pop-up is also closed) `item`; returns it. Null is ignored. No repaint.
DSMenuItem* EnableCommandItem(DSMenuItem* item, int enable);
// EnableCommandItem on the item at `position`; nothing when it is missing. No repaint.
void EnableCommandBarItem(const char* key, int position, int enable);
// EnableCommandItem on each listed position that exists (others are skipped; a count of 0 or
// less lists none), then repaints, also for a key that is not registered.
void EnableCommandBarItems(const char* key, const int* positions, int count, int enable);

// Clears the hidden bit of every top-level item. No repaint.
void ShowAllCommandBarItems(const char* key);
// Shows every top-level item, then hides (show 0) or shows (otherwise) each listed position
// that exists; then repaints, also for a key that is not registered. So show 0 hides exactly
// the listed items.
void HideCommandBarItems(const char* key, const int* positions, int count, int show);
// Hides or shows every top-level item by the mask: the item at position i follows bit
// (i + 1) mod 32 (set: hidden). Then repaints when the tool-bar view is also visible.
void SetCommandBarHiddenMask(const char* key, std::uint32_t mask);
// The same rule for the items of the remote-tools pop-up at position 17 of "TOPO_RIGHT_POP";
// nothing at all (no repaint) when the bar or that position is missing.
void SetTopoToolsHiddenMask(std::uint32_t mask);

// Replaces the item's command id and each text that is not null (caption and tooltip cut at 255
// bytes, icon key at 63, on a whole character); the id FindDSMenuSubItem matches stays. Nothing
// when the bar or the position is missing. No repaint.
void SetCommandBarItem(const char* key, int position, int commandId, const char* caption,
                       const char* tooltip, const char* iconKey);

// The multibyte comparison of two texts (negative, 0 or positive), as _mbscmp.
int CompareMbcs(const char* a, const char* b);

// Other names some callers use for three of the services above; the same operations.
inline void CheckCommandBarItems(const char* key, const int* positions, int count, int show) {
    HideCommandBarItems(key, positions, count, show);
}
inline void SetCommandBarChecks(const char* key, std::uint32_t mask) {
    SetCommandBarHiddenMask(key, mask);
}
inline void SetTopoPopupCheck(std::uint32_t mask) { SetTopoToolsHiddenMask(mask); }
