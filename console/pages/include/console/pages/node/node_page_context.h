// What the node pages read of the application and how they speak to the rest of the console:
// the current node (the monitor tree sets it before it switches pages; a page never takes the
// node from a message), the WAN mode, a node's object, the command bar shown for a tab (view
// event 9), texts by id, and messages to windows by view code.
//
// User-interface thread only.
#pragma once

#include <string>

#include "platform/window.h"

class CCommObj;
class CHqCenterChildView;
class CWnd;
struct TreeData;

// The node of the open page (the document's current node); null when none or no application.
TreeData* CurrentNode();
// Sets it (the monitor tree's part; tests too).
void SetCurrentNode(TreeData* node);

// Whether the console runs in WAN mode (the login's WAN flag is 1).
bool IsWanMode();

// The document's object of `node`; null for no node, no application or an unknown id.
CCommObj* FindNodeObject(const TreeData* node);

// The object's property text; empty when it has none.
std::string NodeObjectProperty(CCommObj& object, const char* name);

// Shows the command bar `key` in the tool-bar view: view event 9 with {6, key}, `sender` as the
// sender and 6 as the sender code.
void ShowCommandBar(HWND sender, const char* key);

// Text `id` of the data host.
std::string NodeText(int id);

// `value` followed by the unit text `unitId` ("minutes", "hours", ...): a unit written in Latin
// letters is set off by a space ("3 hours"), any other follows the number directly ("3小时").
std::string NodeAmountText(const std::string& value, int unitId);

// Posts or sends to the window at `code` on the view bus; nothing (0, FALSE) when none is there.
BOOL PostToViewCode(int code, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendToViewCode(int code, UINT message, WPARAM wParam, LPARAM lParam);

// Moves and sizes `child` onto the body of `page` below its tab band; nothing when `child` is not
// a window.
void FitToTabbedBody(CHqCenterChildView* page, CWnd* child);
