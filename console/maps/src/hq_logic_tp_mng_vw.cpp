/*
 * Lists the direct children of the logic-map root as rows with two columns and turns clicks and
 * menu commands on a row into work for the views pane's tree. A row carries its CLogicTopoTree
 * pointer as item data, so rows are matched by address, not by index or text. Commands go out
 * through the m_tree callbacks, whose defaults reach the tree by messages and direct calls;
 * changes come back as kMapChangedMessage, which adds, removes or rewrites one row. ReapplyTab
 * fills the list once, and from then on these notices keep it current.
 */
#include "console/maps/hq_logic_tp_mng_vw.h"

#include <algorithm>

#include "console/core/notice_box.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/logic_topo_tree.h"
#include "console/navigation/logic_tree_source.h"
#include "platform/message_box.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr DWORD kLogicListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 9;
constexpr int kLogicMenuCommand = 16;

std::string LogicListText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

HWND LogicViewsTree() { return GetViewWindow(HqLogicTpMngVw::kViewsTreeCode); }

// The views pane's logic-map tree control, which runs the map commands.
HWND LogicTreeControl() {
    HWND pane = LogicViewsTree();
    return pane != nullptr ? ::GetDlgItem(pane, static_cast<int>(HqLogicTpMngVw::kLogicTreeId))
                           : nullptr;
}

// Sent, not posted, so the tree has finished the command when this returns. Without a tree window
// the command is dropped.
void SendLogicTreeCommand(UINT command) {
    if (HWND tree = LogicTreeControl()) ::SendMessage(tree, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void AppendLogicMenuEntry(DSMenuItem* root, UINT command, unsigned text, const char* icon) {
    const std::string shown = LogicListText(text);
    AppendDSMenuSubItem(root, CreateDSMenuItem(static_cast<int>(command), kLogicMenuCommand, 0,
                                               shown.c_str(), shown.c_str(), icon));
}

}  // namespace

IMPLEMENT_DYNAMIC(HqLogicTpMngVw, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqLogicTpMngVw, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqLogicTpMngVw::kMapChangedMessage, OnMapChanged)
END_MESSAGE_MAP()

HqLogicTpMngVw::HqLogicTpMngVw()
    : m_notice([](const std::string& text, const std::string& caption, int type) {
          return ShowNoticeBox(text, caption, type);
      }),
      m_root([]() -> CLogicTopoTree* {
          // The address of the root member is taken only when the tree exists; a null root leaves
          // FillList with no rows to add.
          LogicMapTree* tree = GetLogicMapTree();
          return tree != nullptr ? &tree->root : nullptr;
      }) {
    m_tree = ConsoleTreeCommands();
}

// The default remove and newGroup ignore their node argument and act on whatever the tree has
// selected. A caller must therefore run select on the node first; select is sent, so it has taken
// effect by then.
HqLogicTpMngVw::TreeCommands HqLogicTpMngVw::ConsoleTreeCommands() {
    TreeCommands commands;
    commands.select = [](CLogicTopoTree* node) {
        if (HWND pane = LogicViewsTree())
            ::SendMessage(pane, kSelectMapMessage, 0, reinterpret_cast<LPARAM>(node));
    };
    commands.open = [](CLogicTopoTree* node) {
        // The tree's open: the editor page shows the map.
        if (node == nullptr || node->m_pMap == nullptr) return;
        // The copy keeps title.c_str() valid until FireViewEvent returns, even if the map's label
        // changes while the event is handled.
        const std::string title = node->m_pMap->m_strLabel;
        ShowPageData data{kEditorPage, kEditorPage, title.c_str(), node->m_pMap};
        FireViewEvent(&data, kViewEventShowPage, GetViewWindow(kPageCode), 6);
    };
    // The operator was asked here: the tree's delete runs without its command's question.
    commands.remove = [](CLogicTopoTree*) { DeleteSelectedLogicMap(LogicTreeControl()); };
    commands.newGroup = [](CLogicTopoTree*) { SendLogicTreeCommand(kNewGroupCommand); };
    return commands;
}

// The window is destroyed here, while m_list and the other members still exist; in the base
// destructor they would already be gone.
HqLogicTpMngVw::~HqLogicTpMngVw() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqLogicTpMngVw::Make() {
    return std::make_unique<HqLogicTpMngVw>();
}

int HqLogicTpMngVw::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    // The list's window class has to be registered before Create can make a window of it. The list
    // starts with an empty rectangle and gets its place in OnSize.
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kLogicListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    m_list.InsertColumn(0, LogicListText(kLabelColumnText).c_str(), LVCFMT_CENTER, 100);
    m_list.InsertColumn(1, LogicListText(kChildrenColumnText).c_str(), LVCFMT_CENTER, 500);
    return 0;
}

void HqLogicTpMngVw::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    // The top 30 pixels stay free of the list: a client height of 200 gives it 170, and a height
    // of 20 gives 0 instead of -10. The handle is tested because a size message can come before
    // the list exists.
    if (m_list.m_hWnd != nullptr) m_list.MoveWindow(0, 30, std::max(0, cx), std::max(0, cy - 30));
}

// FillList appends without clearing, so a second run would double the rows; m_bFilled makes later
// calls return at once.
void HqLogicTpMngVw::ReapplyTab() {
    if (m_bFilled) return;
    if (m_pRoot == nullptr && m_root) m_pRoot = m_root();
    FillList();
    m_bFilled = true;
}

void HqLogicTpMngVw::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 58;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kViewsTreeCode);
}

// Returns exactly two texts, which SetRowTexts indexes without a check. A node without a map gets
// an empty label. The count covers direct children only: three children with five of their own
// give "3".
std::vector<std::string> HqLogicTpMngVw::RowTexts(const CLogicTopoTree& node) {
    return {node.m_pMap != nullptr ? node.m_pMap->m_strLabel : std::string(),
            std::to_string(node.m_children.size())};
}

void HqLogicTpMngVw::SetRowTexts(int row, const CLogicTopoTree& node) {
    const std::vector<std::string> texts = RowTexts(node);
    m_list.SetItemText(row, 0, texts[0].c_str());
    m_list.SetItemText(row, 1, texts[1].c_str());
}

void HqLogicTpMngVw::AddRow(CLogicTopoTree* node) {
    if (node == nullptr || m_list.m_hWnd == nullptr) return;
    // The row goes in empty because its texts and its item data both need the index that the
    // insertion returns.
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row < 0) return;
    SetRowTexts(row, *node);
    // The list does not own the node; the address serves as the key for RowNode and
    // FindItemByData.
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(node));
}

void HqLogicTpMngVw::FillList() {
    if (m_list.m_hWnd == nullptr) return;
    if (m_pRoot != nullptr)
        for (const std::unique_ptr<CLogicTopoTree>& child : m_pRoot->m_children)
            AddRow(child.get());
    m_list.Relayout();
    m_list.Invalidate(FALSE);
}

// A negative row or one past the end gives nullptr, so callers can pass on the list's selection
// index unchecked.
CLogicTopoTree* HqLogicTpMngVw::RowNode(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CLogicTopoTree*>(m_list.GetItemData(row));
}

CLogicTopoTree* HqLogicTpMngVw::FirstSelectedNode() { return RowNode(m_list.GetSelectedIndex()); }

// lParam is the node's address and wParam the kind of change. A removal only compares the address
// and does not read the node; a removal or rename of a node without a row changes nothing.
LRESULT HqLogicTpMngVw::OnMapChanged(WPARAM wParam, LPARAM lParam) {
    auto* node = reinterpret_cast<CLogicTopoTree*>(lParam);
    if (node == nullptr || m_list.m_hWnd == nullptr) return 0;
    if (wParam == kMapAdded) {
        AddRow(node);
    } else {
        const int row = m_list.FindItemByData(lParam);
        if (row < 0) return 0;
        if (wParam == kMapRemoved)
            m_list.DeleteItem(row);
        else if (wParam == kMapRenamed)
            SetRowTexts(row, *node);
        else
            return 0;
    }
    m_list.Invalidate(FALSE);
    return 0;
}

// The caller owns the returned items until it hands them to a menu, and has to free them if that
// menu cannot be created.
DSMenuItem* HqLogicTpMngVw::BuildRowMenu() {
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, "TOOL_ALLDEVICE_VIEW", nullptr, nullptr);
    if (root == nullptr) return nullptr;
    AppendLogicMenuEntry(root, kEditCommand, kEditText, "ICON_EDIT");
    AppendLogicMenuEntry(root, kDeleteCommand, kDeleteText, "ICON_DELETE");
    return root;
}

void HqLogicTpMngVw::OnListPressed() {
    CLogicTopoTree* node = FirstSelectedNode();
    if (node == nullptr) return;
    // Posted, so the tree reacts after the list's notification has returned and not in the middle
    // of it.
    if (HWND pane = LogicViewsTree())
        ::PostMessage(pane, kSelectMapMessage, 0, reinterpret_cast<LPARAM>(node));
}

void HqLogicTpMngVw::OnListRightClick() {
    POINT at{};
    ::GetCursorPos(&at);
    CLogicTopoTree* node = FirstSelectedNode();
    if (node == nullptr) return;
    if (HWND pane = LogicViewsTree())
        ::PostMessage(pane, kSelectMapMessage, 0, reinterpret_cast<LPARAM>(node));
    DSMenuItem* items = BuildRowMenu();
    if (items == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        FreeDSMenuItem(items);
        return;
    }
    menu.SetMenuItem(items, true);
    menu.TrackPopupMenu(0, at.x, at.y, this);
}

BOOL HqLogicTpMngVw::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kListId) {
        // Either handler may end with this view destroyed. The handle is saved beforehand so that
        // the test after it reads no member, and TRUE is returned without touching the object
        // again.
        HWND self = m_hWnd;
        if (header->code == DSLN_LBUTTONDOWN)
            OnListPressed();
        else if (header->code == NM_RCLICK)
            OnListRightClick();
        if (!::IsWindow(self)) return TRUE;
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, pResult);
}

BOOL HqLogicTpMngVw::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kEditCommand:
            OnEdit();
            return TRUE;
        case kDeleteCommand:
            OnDelete();
            return TRUE;
        case kNewGroupCommand:
            OnNewGroup();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

void HqLogicTpMngVw::Select(CLogicTopoTree* node) {
    if (m_tree.select) m_tree.select(node);
}

void HqLogicTpMngVw::OnEdit() {
    CLogicTopoTree* node = FirstSelectedNode();
    if (node == nullptr) return;
    HWND self = m_hWnd;
    Select(node);
    if (m_tree.open) m_tree.open(node);
    if (!::IsWindow(self)) return;
    // The row is looked up again because rows may have moved while open ran. The node is read only
    // if a row still carries its address.
    if (const int row = m_list.FindItemByData(reinterpret_cast<LPARAM>(node)); row >= 0) {
        SetRowTexts(row, *node);
        m_list.Invalidate(FALSE);
    }
}

void HqLogicTpMngVw::OnNewGroup() {
    CLogicTopoTree* node = FirstSelectedNode();
    if (node == nullptr) return;
    // The selection gives the command its target, since the default newGroup does not use the node
    // passed to it.
    Select(node);
    if (m_tree.newGroup) m_tree.newGroup(node);
}

void HqLogicTpMngVw::OnDelete() {
    std::vector<CLogicTopoTree*> nodes;
    // The nodes are gathered before anything is deleted, because every removed row shifts the
    // indices that this walk depends on.
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) nodes.push_back(RowNode(m_list.GetNextSelectedItem(position)));
    if (nodes.empty()) return;
    HWND self = m_hWnd;
    // Without a notice hook nobody can agree, so nothing is deleted; an answer other than OK has
    // the same effect.
    if (!m_notice || m_notice(LogicListText(kDeleteQuestion), std::string(), MB_OKCANCEL) !=
                         static_cast<unsigned>(IDOK))
        return;
    // The last selected first. Each map is made the tree's selection before its delete runs
    // (both sent, done on return); its row goes with the tree's removal notice only, so a map
    // the server kept keeps its row.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // Tested before each node, since the messages sent for the previous one may have closed
        // this view.
        if (!::IsWindow(self)) return;
        if (*node == nullptr) continue;
        Select(*node);
        if (m_tree.remove) m_tree.remove(*node);
    }
    if (::IsWindow(self)) m_list.Invalidate(FALSE);
}
