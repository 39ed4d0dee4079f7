// The main frame's menu tree: the DSMenuItem tree the skinned menu bar draws. Seven fixed
// top-level menus (F, M, A, R, O, T, H by their Alt letters) whose items send the frame's
// commands; the tools items and the administrator's table command depend on the logged-in
// user's rights, the help items on the OEM mode. Entries configured on the server are added
// afterwards (configured_menus.h).
//
// Texts are text ids of the text module fetched when the tree is built (a caption and a tip are
// two lookups), apart from three literal program names. The tree is built once, on the
// user-interface thread, while the frame is created; its owner frees it with FreeDSMenuItem.
#pragma once

#include "console/frame/command_bar_catalogue.h"

struct DSMenuItem;

// The number of top-level menus; configured entries name one of them by index (0 to 6).
constexpr int kMainMenuCount = 7;

// What the tree depends on.
struct MenuTreeRights {
    bool canUseTools = false;      // the tools right: items 5 to 8 of the tools menu
    bool isAdministrator = false;  // the server-tables command is enabled
    bool oem = false;              // OEM mode: the help menu holds only the about item
};

// The logged-in user's rights and the application's OEM flag; all false when there is no
// application state or no user.
MenuTreeRights CurrentMenuTreeRights();

// Makes the root item (an empty record whose sub-items are the top-level menus) with the seven
// fixed menus in `root` and points `helpMenu` at the last one. A tree already in `root` is freed
// first. 1 on success; 0 when memory runs out, with both pointers null and nothing leaked.
// `text` gives the text of an id (null: the application's text table).
int BuildMenuTree(DSMenuItem*& root, DSMenuItem*& helpMenu, const MenuTreeRights& rights,
                  CommandBarTextFn text = nullptr);
// The same for the logged-in user (CurrentMenuTreeRights).
int BuildMenuTree(DSMenuItem*& root, DSMenuItem*& helpMenu);
