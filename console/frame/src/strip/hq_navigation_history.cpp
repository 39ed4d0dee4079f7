/*
 * Keeps a bounded list of visited pages and reopens them for back, forward and the history menu.
 * m_nCurrent and m_nLast index one array: entries 0 to m_nLast are live, and Clear sets both to -1
 * for an empty list. Adding a new page ends with both indexes on it, while back and forward move
 * only m_nCurrent and then go through OpenHistoryEntry, which selects the main menu page, makes
 * the node current in the document and notifies the page windows. Menu choices come back as
 * command ids that are turned into indexes.
 */
#include "console/frame/hq_navigation_history.h"

#include <algorithm>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"
#include "console/frame/main_menu_pages.h"
#include "platform/dialog_codes.h"
#include "platform/message_box.h"
#include "skin/controls/ds_menu_item.h"

const char kHistoryKindTreeData[] = "TreeData";

namespace {

constexpr int kTitleStripPages[] = {kViewCodeMonitorGroupPage, kViewCodeMonitorObjectPage,
                                    kViewCodeMonitorReportPage};
constexpr UINT kMenuItemKind = 16;
constexpr UINT kMenuRootKind = 1;
constexpr int kTextClearHistory = 34243;
constexpr int kTextClearQuestion = 32938;

CHqNavigationHistory* g_history = nullptr;

// Posting returns before the receivers run, so a pointer passed in wParam or lParam must still be
// valid when the queue is pumped. Codes with no window are skipped.
void PostToCodes(std::initializer_list<int> codes, UINT message, WPARAM wParam, LPARAM lParam) {
    for (int code : codes) {
        if (HWND wnd = GetViewWindow(code)) ::PostMessage(wnd, message, wParam, lParam);
    }
}

void SendToCode(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND wnd = GetViewWindow(code)) ::SendMessage(wnd, message, wParam, lParam);
}

}  // namespace

CHqNavigationHistory::CHqNavigationHistory(CHqDataDocoment& document) : m_document(document) {}

void CHqNavigationHistory::AddHistoryObject(int item, int tab) {
    // Only item 0 with tab 0 is recorded, as the root node's page; other pairs leave the history
    // untouched.
    if (item != 0 || tab != 0) return;
    const TreeData* root = m_document.GetRootNode();
    if (root == nullptr) return;
    AddHistoryPage(kViewCodeMonitorGroupPage, root, kHistoryKindTreeData, root->GetName(), 0, 0);
}

void CHqNavigationHistory::AddHistoryPage(int pageCode, const TreeData* object, const CString& kind,
                                          const CString& title, int item, int tab) {
    const std::string objectId = object != nullptr ? object->GetId().str() : std::string();
    // The root is recognised by pointer identity and remembered as a flag, so its entry can be
    // found again even if its id changes.
    const bool isRoot = object != nullptr && object == m_document.GetRootNode();
    for (int i = 0; i <= m_nLast; ++i) {
        const HistoryEntry& entry = m_entries[i];
        if (entry.nPageCode != pageCode || entry.bHasObject != (object != nullptr)) continue;
        // A root entry matches only the root, whatever the ids say; two non-root objects match by
        // id. Pages without an object match on page code alone.
        if (entry.bHasObject &&
            (entry.bRoot || isRoot ? entry.bRoot != isRoot : entry.strObjectId != objectId))
            continue;
        // Returning to an earlier page cuts off what followed it: with A, B, C stored, adding A
        // again leaves both indexes at 0 and B and C out of reach.
        if (i != m_nLast) m_nCurrent = m_nLast = i;
        return;
    }
    // A new page after going back replaces the forward part: with m_nCurrent 2 and m_nLast 4,
    // entries 3 and 4 are dropped and the page lands at 3.
    if (m_nCurrent != m_nLast) m_nLast = m_nCurrent;
    // When full, the oldest entry is shifted out. Both indexes equal kMaxEntries - 1 here, step
    // down by one, and the increment below puts the new entry back in the last slot.
    if (m_nLast == kMaxEntries - 1) {
        std::move(m_entries.begin() + 1, m_entries.begin() + m_nLast + 1, m_entries.begin());
        --m_nLast;
        --m_nCurrent;
    }
    ++m_nCurrent;
    m_nLast = m_nCurrent;
    HistoryEntry& entry = m_entries[m_nCurrent];
    entry.nMainMenu = item;
    entry.nTab = tab;
    entry.nPageCode = pageCode;
    entry.bHasObject = object != nullptr;
    entry.strObjectId = objectId;
    entry.bRoot = isRoot;
    entry.strKind = kind;
    entry.strTitle = title;
    TellPages(kMsgHistoryBackOn);
}

void CHqNavigationHistory::GoBack() {
    if (m_nCurrent <= 0) return;
    --m_nCurrent;
    OpenHistoryEntry(m_nCurrent);
    if (m_nCurrent <= 0) TellPages(kMsgHistoryBackOff);
    TellPages(kMsgHistoryForwardOn);
}

void CHqNavigationHistory::GoForward() {
    if (m_nCurrent == m_nLast || m_nCurrent > kMaxEntries - 1) return;
    ++m_nCurrent;
    OpenHistoryEntry(m_nCurrent);
    if (m_nCurrent == m_nLast) TellPages(kMsgHistoryForwardOff);
    TellPages(kMsgHistoryBackOn);
}

void CHqNavigationHistory::OpenHistoryEntry(int index) {
    if (index < 0 || index > m_nLast) return;
    m_nCurrent = index;
    const HistoryEntry& entry = m_entries[index];
    SelectMainMenuPage(entry.nMainMenu, GetViewWindow(kViewCodeMainFrame));

    if (entry.strKind != kHistoryKindTreeData) return;
    TreeData* node = FindEntryNode(entry);
    if (node == nullptr) return;

    // The current object becomes the previous one; reopening it only refreshes the group pages.
    const auto* current = static_cast<const TreeData*>(m_document.m_pCurrentNode);
    // The id has to be taken before m_pCurrentNode is overwritten below.
    m_strPreviousId = current != nullptr ? current->GetId().str() : std::string();
    const bool reopened = current != nullptr && current == node;
    m_document.m_pCurrentNode = node;

    const auto nodeParam = reinterpret_cast<WPARAM>(node);
    PostToCodes({kViewCodeMonitorTree}, kMsgTreeSelectNode, nodeParam, 0);

    // data.title only borrows the characters, so this string has to live until FireViewEvent
    // returns.
    const std::string title = GetEntryTitle(entry).str();
    ShowPageData data;
    data.sourceCode = kViewCodeMonitorTree;
    data.pageCode = entry.nPageCode;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, GetViewWindow(kViewCodeMainFrame),
                  kViewCodeMonitorTree);

    const auto nodeLParam = static_cast<LPARAM>(nodeParam);
    switch (node->m_nType) {
        case TreeData::kKindMonitor:
            PostToCodes({96, 97}, kMsgMonitorChanged, 0, nodeLParam);
            break;
        case TreeData::kKindDevice:
            SendToCode(kViewCodeMonitorObjectPage, kMsgDeviceChanged, 0, nodeLParam);
            break;
        case TreeData::kKindGroup:
        case TreeData::kKindTopGroup:
            // Reopening the node that was already current posts to two codes without a node; a
            // real change also reaches 86 and passes the node.
            if (reopened) {
                PostToCodes({94, 85}, kMsgGroupReselected, 0, 0);
            } else {
                PostToCodes({94, 85, 86}, kMsgGroupChanged, 0, nodeLParam);
            }
            break;
        default:
            break;
    }
}

// The caller owns the returned tree. Each entry's command id is kCmdHistoryEntry plus its index,
// so the third entry, index 2, comes back to OnHistoryCommand as kCmdHistoryEntry + 2.
DSMenuItem* CHqNavigationHistory::BuildHistoryMenu() const {
    if (IsEmpty()) return nullptr;
    DSMenuItem* root = CreateDSMenuItem(0, kMenuRootKind, 0, nullptr, nullptr, nullptr);
    if (root == nullptr) return nullptr;
    for (int i = 0; i <= m_nLast; ++i) {
        const std::string title = GetEntryTitle(m_entries[i]).str();
        AppendDSMenuSubItem(
            root, CreateDSMenuItem(static_cast<int>(kCmdHistoryEntry) + i, kMenuItemKind, 0,
                                   title.c_str(), nullptr, nullptr));
    }
    const std::string clear = LoadText(kTextClearHistory);
    AppendDSMenuSubItem(root, CreateDSMenuItem(static_cast<int>(kCmdHistoryClear), kMenuItemKind, 0,
                                               clear.c_str(), nullptr, nullptr));
    return root;
}

void CHqNavigationHistory::ShowHistoryMenu(int x, int y) {
    DSMenuItem* items = BuildHistoryMenu();
    if (items == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        // The menu has not been given the items yet, so they are freed here.
        FreeDSMenuItem(items);
        return;
    }
    // The menu frees the tree; the choice reaches the frame's command routing as WM_COMMAND.
    menu.SetMenuItem(items, true);
    menu.TrackPopupMenu(CCustomMenu::kAlignRight, x, y,
                        CWnd::FromHandle(GetViewWindow(kViewCodeMainFrame)));
}

bool CHqNavigationHistory::OnHistoryCommand(UINT id) {
    if (id >= kCmdHistoryEntry && id < kCmdHistoryEntry + kMaxEntries) {
        OpenHistoryEntry(static_cast<int>(id - kCmdHistoryEntry));
        return true;
    }
    if (id != kCmdHistoryClear) return false;
    if (ShowNoticeBox(LoadText(kTextClearQuestion), "", MB_YESNO) == static_cast<unsigned>(IDYES))
        Clear();
    return true;
}

// Resetting the indexes is enough: loops stop at m_nLast, and the next add increments -1 to slot
// 0. Stored entries stay in the array until overwritten.
void CHqNavigationHistory::Clear() {
    m_nLast = -1;
    m_nCurrent = -1;
}

void CHqNavigationHistory::TellPages(UINT message) const {
    for (int code : kTitleStripPages) SendToCode(code, message, 0, 0);
}

CString CHqNavigationHistory::GetEntryTitle(const HistoryEntry& entry) const {
    if (entry.bRoot && entry.strTitle.IsEmpty())
        if (const TreeData* root = m_document.GetRootNode()) return root->GetName();
    return entry.strTitle;
}

TreeData* CHqNavigationHistory::FindEntryNode(const HistoryEntry& entry) const {
    if (!entry.bHasObject) return nullptr;
    if (entry.bRoot) return m_document.GetRootNode();
    TreeData* node = nullptr;
    if (m_document.FindTreeData(entry.strObjectId, node) == 0 && node != nullptr) return node;
    // The root is the document's own node, whether or not the tree has been loaded into it.
    TreeData* root = m_document.GetRootNode();
    if (root != nullptr && root->GetId().str() == entry.strObjectId) return root;
    return nullptr;
}

CHqNavigationHistory* GetNavigationHistory() { return g_history; }

void SetNavigationHistory(CHqNavigationHistory* history) { g_history = history; }

void OpenTreeObject(TreeData* node) {
    if (node == nullptr) return;
    if (CHqBaseApp* app = CHqBaseApp::GetInstance()) OpenTreeObject(node, app->GetDataDocument());
}

void OpenTreeObject(TreeData* node, CHqDataDocoment& document) {
    if (node == nullptr) return;
    // The node is made current before the page switch, and the tree selection is sent rather than
    // posted, so both are done when the visibility test runs.
    document.m_pCurrentNode = node;
    SelectMainMenuPage(0, GetViewWindow(kViewCodeMainFrame));
    SendToCode(kViewCodeMonitorTree, kMsgTreeSelectNode, reinterpret_cast<WPARAM>(node), 0);
    HWND objectPage = GetViewWindow(kViewCodeMonitorReportPage);
    if (objectPage != nullptr && ::IsWindowVisible(objectPage))
        PostToCodes({98, 96, 97}, kMsgMonitorChanged, 0, 0);
}
