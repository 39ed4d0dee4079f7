// The toolkit's one way up to the program that hosts it (skin/ never includes the console): the
// host sets an implementation at start-up. Unset, or for what a host leaves alone, the answers
// are those of a program without these services: empty texts, -1 from message boxes, no help,
// no log, no scroll mirrors.
#pragma once

#include <string>

#include "platform/wnd.h"

namespace skin {

namespace bars {
class DSMenuBarPopup;
}  // namespace bars

// A skinned scroll bar mirroring a window's system scroll bar (the multi-line edit holds two).
class ScrollMirror {
public:
    virtual ~ScrollMirror() = default;
    // 1 when the mirror was made over the owner's edge (kind 1 vertical, 0 horizontal).
    virtual int Attach(CWnd* owner, int kind) = 0;
    virtual void SyncWithOwner() = 0;
};

class SkinHost {
public:
    virtual ~SkinHost() = default;
    // The user-interface text of an id, empty when none.
    virtual std::string LoadText(unsigned id);
    // A message box through the host's bridge; -1 when it has none.
    virtual int ShowNoticeBox(const char* text, const char* caption, int type);
    // The help property of a dialog template; 1 with `out` filled, else 0.
    virtual int GetTemplateHelp(int templateId, std::string& out, const char* property);
    // Appends a timed line to a log file of the host's log folder when its level allows.
    virtual void AppendTimedLogLine(const char* fileName, int level, const char* text);
    // A new scroll mirror, or null.
    virtual ScrollMirror* CreateScrollMirror();
    // A new pop-up menu for the menu bar (owned by the caller), or null: the bar then marks the
    // caption it opens and shows no pop-up.
    virtual bars::DSMenuBarPopup* CreateMenuBarPopup();
    // Where the node id that a row or node carries as `itemData` stands in `order` (the console's
    // order record: a list of node ids): its index, the list's length when the id is not in it,
    // -1 when either argument is null or the host keeps no such records.
    virtual int OrderPosition(LPARAM itemData, const void* order);
};

// The host in use (never null: a default one answers until SetSkinHost). The toolkit does not
// own it.
SkinHost& Host();
void SetSkinHost(SkinHost* host);

// The comparison of two places in an order record: -1 when `a` comes first, else 1 (equal places
// included).
inline int CompareOrderPlaces(int a, int b) { return a < b ? -1 : 1; }
// The console's comparison by order record for rows and nodes: -1 when a's id comes before b's,
// else 1; 0 when an argument is null (or has no place). Callers sorting many rows look each
// row's place up once (Host().OrderPosition) and compare the places.
int CompareByOrder(LPARAM a, LPARAM b, const void* order);

}  // namespace skin
