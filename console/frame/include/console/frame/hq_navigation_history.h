// CHqNavigationHistory: the main frame's short back-and-forward history of what the operator
// opened (objects of the monitor tree and other pages), behind the back, forward and history
// buttons of every centre page's title strip.
//
// Model: ten entries in a fixed array, the index of the last used entry and of the current one;
// both are -1 while the history is empty. Visiting a page appends after the current entry (the
// forward part is dropped); a full history drops its oldest entry. Visiting a page and object
// already held makes that entry current and last instead of adding one.
//
// An entry keeps its object's id, never a pointer: opening the entry looks the node up in the
// document, so an object removed since then only brings its main-menu item back. The root's
// entry is the exception: the root node lives as long as the document, and the start-up entry
// is made before the load has given it its id, so it is found as the root.
//
// The pages learn whether their buttons can be used through the messages below, sent to the
// windows at codes 18, 19 and 20 of the view bus. The main frame owns the history as a member
// and makes it the process's one (SetNavigationHistory) while it exists. User-interface thread
// only.
#pragma once

#include <array>
#include <string>

#include "platform/cstring.h"
#include "platform/window.h"

class CHqDataDocoment;
struct DSMenuItem;
struct TreeData;

// Sent (wParam and lParam 0) to the title strips of the first three centre pages.
constexpr UINT kMsgHistoryForwardOn = 2079;
constexpr UINT kMsgHistoryBackOn = 2080;
constexpr UINT kMsgHistoryBackOff = 2081;
constexpr UINT kMsgHistoryForwardOff = 2082;

// Commands of the history menu: kCmdHistoryEntry + i opens entry i; kCmdHistoryClear clears.
constexpr UINT kCmdHistoryEntry = 632;
constexpr UINT kCmdHistoryClear = 642;

// What opening an object entry tells the other windows.
constexpr UINT kMsgTreeSelectNode = 2060;   // to the monitor tree (6), wParam = node
constexpr UINT kMsgMonitorChanged = 2041;   // to 96, 97, lParam = node (posted)
constexpr UINT kMsgDeviceChanged = 2039;    // to 19, lParam = node (sent)
constexpr UINT kMsgGroupChanged = 2037;     // to 94, 85, 86, lParam = node (posted)
constexpr UINT kMsgGroupReselected = 2059;  // to 94, 85 (posted, 0, 0)

// The kind of an object entry.
extern const char kHistoryKindTreeData[];

struct HistoryEntry {
    int nMainMenu = 0;  // the main-menu item and its tab given when the entry was added
    int nTab = 0;
    int nPageCode = 0;  // the page to show
    bool bHasObject = false;
    std::string strObjectId;  // the object's node id (meaningful when bHasObject)
    // The object is the document's root node, found as that node whatever its id is now (the
    // first entry is made at start-up, when the root may not have its id and name yet).
    bool bRoot = false;
    CString strKind;   // kHistoryKindTreeData for an object entry, else the caller's kind
    CString strTitle;  // the menu text and the page's title
};

class CHqNavigationHistory {
public:
    static constexpr int kMaxEntries = 10;

    // The history of `document`'s objects; empty.
    explicit CHqNavigationHistory(CHqDataDocoment& document);
    CHqNavigationHistory(const CHqNavigationHistory&) = delete;
    CHqNavigationHistory& operator=(const CHqNavigationHistory&) = delete;

    // The first entry after start-up: only when item and tab are both 0, appends {item 0,
    // tab 0, page 18, the root of the object tree, "TreeData", the root's name}. Otherwise
    // nothing happens.
    void AddHistoryObject(int item, int tab);

    // Records a visit of page `pageCode` for `object` (null: no object). When an entry up to
    // the last one has the same page and object, it becomes current and last (later entries
    // are dropped; nothing moves when it is the last one) and nothing is sent. Otherwise the
    // forward part is dropped, a full history drops its oldest entry, the visit becomes the new
    // current and last entry and the pages hear that back can be used.
    void AddHistoryPage(int pageCode, const TreeData* object, const CString& kind,
                        const CString& title, int item, int tab);

    // The back button: nothing at the first entry or when empty; else opens the entry before
    // the current one, tells the pages that back can no longer be used when it is the first,
    // and in every case that forward can be used.
    void GoBack();
    // The forward button: nothing at the last entry; else opens the entry after the current
    // one, tells the pages that forward can no longer be used when it is the last, and in
    // every case that back can be used.
    void GoForward();

    // Opens entry `index` (0..last; others do nothing) and makes it current: selects its
    // main-menu item, and for an object entry whose node still exists makes it the current
    // object, selects it in the monitor tree, shows its page (view event 1 from code 6) and
    // tells the object's pages by its kind.
    void OpenHistoryEntry(int index);

    // The history button at (x, y) on the screen: a pop-up menu with one item per entry (its
    // title, command kCmdHistoryEntry + index) and the clear item (CCustomMenu, aligned right);
    // nothing when empty. The frame (view code 1) receives the command.
    void ShowHistoryMenu(int x, int y);
    // The history menu's tree (root of kind 1, sub-items of kind 16), owned by the caller (free
    // with FreeDSMenuItem); null when the history is empty.
    DSMenuItem* BuildHistoryMenu() const;

    // The frame's command routing: kCmdHistoryEntry..+9 open an entry, kCmdHistoryClear asks
    // whether to clear and clears on yes. True when the command is the history's.
    bool OnHistoryCommand(UINT id);

    // Empties the history (both indexes -1).
    void Clear();

    int GetLastIndex() const { return m_nLast; }
    int GetCurrentIndex() const { return m_nCurrent; }
    bool IsEmpty() const { return m_nLast < 0; }
    // Entry `index`; only 0..last hold entries of the history.
    const HistoryEntry& GetEntry(int index) const { return m_entries.at(index); }
    // The title an entry shows: its own, or for the root's entry made before the root had a
    // name, the root's name now.
    CString GetEntryTitle(const HistoryEntry& entry) const;
    // The id of the object made current before the last object entry was opened; empty when
    // none.
    const std::string& GetPreviousObjectId() const { return m_strPreviousId; }

private:
    // Sends `message` (0, 0) to the pages 18, 19 and 20 that exist.
    void TellPages(UINT message) const;
    // The node of an entry's object, or null when it has none or the node is gone.
    TreeData* FindEntryNode(const HistoryEntry& entry) const;

    CHqDataDocoment& m_document;
    std::array<HistoryEntry, kMaxEntries> m_entries{};
    int m_nLast = -1;
    int m_nCurrent = -1;
    std::string m_strPreviousId;
};

// The process's history (the main frame's), or null while no frame exists.
CHqNavigationHistory* GetNavigationHistory();
// Set by the main frame at its creation and cleared (null) at its destruction.
void SetNavigationHistory(CHqNavigationHistory* history);

// Opens `node` outside the history: makes it the document's current object, selects main-menu
// item 0, selects the node in the monitor tree (view code 6) when that exists and, when page 20
// is visible, tells the pages 98, 96 and 97 (message kMsgMonitorChanged, 0, 0). A null node
// does nothing. The first form works on the application's document.
void OpenTreeObject(TreeData* node);
void OpenTreeObject(TreeData* node, CHqDataDocoment& document);
