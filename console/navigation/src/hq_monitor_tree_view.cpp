#include "console/navigation/hq_monitor_tree_view.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/pending_notices.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_data.h"
#include "console/core/state_change_thread.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/hq_navigation_history.h"
#include "platform/window.h"
#include "rollup/rollup.h"

BEGIN_MESSAGE_MAP(CHqMonitorTreeView, CHqLeftChildView)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(CHqMonitorTreeView::kBuildTreeMessage, OnBuildTree)
ON_MESSAGE(CHqMonitorTreeView::kSelectNodeMessage, OnSelectNode)
ON_MESSAGE(CHqMonitorTreeView::kStateChangeMessage, OnStateChange)
ON_MESSAGE(CHqMonitorTreeView::kPageCommandMessage, OnPageCommand)
ON_MESSAGE(CHqMonitorTreeView::kPendingNoticeMessage, OnPendingNotice)
ON_MESSAGE(CHqMonitorTreeView::kResolveIconsMessage, OnResolveIcons)
ON_NOTIFY(DSTN_CLICK, CHqMonitorTreeView::kTreeId, OnTreeClick)
ON_NOTIFY(DSTN_EXPANDCLICK, CHqMonitorTreeView::kTreeId, OnTreeExpandClick)
END_MESSAGE_MAP()

namespace {

bool IsGroupKind(int kind) {
    return kind == TreeData::kKindGroup || kind == TreeData::kKindTopGroup;
}

// The item after `item` in the tree's order (depth first), hidden ones included; null after the
// last.
CDSTreeCtrl::Node* NextInTree(CDSTreeCtrl::Node* item) {
    if (item->pChild != nullptr) return item->pChild;
    for (; item != nullptr; item = item->pParent)
        if (item->pNext != nullptr) return item->pNext;
    return nullptr;
}

int NextStamp() {
    static std::atomic<int> next{0x4D54};
    return ++next;
}

}  // namespace

CHqMonitorTreeView::CHqMonitorTreeView() : m_nStamp(NextStamp()) {
    m_tree.SetIconResolver([this](CDSTreeCtrl::Node* item) { ResolveIcon(item); });
}

CHqMonitorTreeView::~CHqMonitorTreeView() {
    // The nodes outlive the tree: none may keep pointing at an item of it.
    ForgetItems();
    m_tree.SetIconResolver(nullptr);
}

void CHqMonitorTreeView::ForgetItems() {
    for (CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = NextInTree(item)) {
        auto* node = static_cast<TreeData*>(item->pData);
        if (node != nullptr && node->m_pTreeItem == item) node->m_pTreeItem = nullptr;
    }
    m_pNextIcon = nullptr;
}

void CHqMonitorTreeView::UseDocument(CHqDataDocoment* document, std::string server) {
    m_pDocument = document;
    m_strServer = std::move(server);
    StartLoadingLine();
}

CHqDataDocoment& CHqMonitorTreeView::Document() {
    return m_pDocument != nullptr ? *m_pDocument : CHqBaseApp::GetInstance()->GetDataDocument();
}

std::string CHqMonitorTreeView::Server() {
    return m_pDocument != nullptr ? m_strServer : CHqBaseApp::GetInstance()->GetServerAddress();
}

int CHqMonitorTreeView::PageOfKind(int kind) {
    switch (kind) {
        case TreeData::kKindMonitor:
            return kMonitorPage;
        case TreeData::kKindDevice:
            return kDevicePage;
        default:
            return kGroupPage;
    }
}

CDSTreeCtrl::Node* CHqMonitorTreeView::FindItem(const TreeData* node) const {
    if (node == nullptr) return nullptr;
    // A node points only at a live item (each pane takes its marks back before its items go);
    // the mark tells whether the item is this pane's.
    auto* item = static_cast<CDSTreeCtrl::Node*>(node->m_pTreeItem);
    if (item == nullptr || item->pData != node || item->nUser2 != m_nStamp) return nullptr;
    return item;
}

std::size_t CHqMonitorTreeView::PendingIconCount() const {
    std::size_t pending = 0;
    for (CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = NextInTree(item))
        if (CMonitorTreeCtrl::IsIconPending(item)) ++pending;
    return pending;
}

CString CHqMonitorTreeView::HistoryTitle(const TreeData* node) {
    if (node == nullptr) return CString();
    if (node->m_nType == TreeData::kKindMonitor && node->m_pParent != nullptr) {
        std::string title = node->m_pParent->GetName().str();
        title += ": ";
        title += node->GetName().str();
        return CString(std::move(title));
    }
    return node->GetName();
}

// ---- The pane's one tab ----------------------------------------------------------------------

BOOL CHqMonitorTreeView::SelectTab(int index) {
    if (index != 0) return FALSE;
    if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_SHOW);
    return TRUE;
}

int CHqMonitorTreeView::GetTabCount() { return 1; }

CString CHqMonitorTreeView::GetTabTitle(int index) {
    if (index != 0) return CString();
    return CString(LoadText(kTabTitleText).c_str());
}

const char* CHqMonitorTreeView::GetTabIcon(int index) { return index == 0 ? kTabIcon : nullptr; }

void CHqMonitorTreeView::RecalcTitleLayout() {
    CHqLeftChildView::RecalcTitleLayout();
    FitToPaneBody(this, &m_tree);
}

int CHqMonitorTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    RECT body;
    GetBodyRect(&body);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | DSTS_TOOLTIPS | DSTS_FULLROW, body, this, kTreeId))
        return -1;
    StartLoadingLine();
    return 0;
}

// ---- The loading line ------------------------------------------------------------------------

std::string CHqMonitorTreeView::LoadingLine(int percent) {
    return LoadText(kLoadingText) + " " + std::to_string(percent) + "%";
}

CHqDataDocoment* CHqMonitorTreeView::PeekDocument() {
    if (m_pDocument != nullptr) return m_pDocument;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

void CHqMonitorTreeView::StartLoadingLine() {
    // Until the objects are there the pane says that they are coming, and how far they got.
    CHqDataDocoment* document = PeekDocument();
    if (m_nBuild != 0 || m_tree.GetSafeHwnd() == nullptr) return;
    if (document == nullptr || document->m_bObjectsLoaded.load() != 0) {
        // Nothing is coming (any more) for the document now shown.
        if (m_pLoadingItem != nullptr) {
            m_tree.DeleteAllItems();
            EndLoadingLine();
        }
        return;
    }
    if (m_pLoadingItem == nullptr) {
        m_tree.DeleteAllItems();
        m_pLoadingItem =
            m_tree.InsertItem("", nullptr, nullptr, DSTIS_SHOW_TEXT, 0, "", "", 0, 0, nullptr);
        if (m_pLoadingItem == nullptr) return;
        SetTimer(kLoadingTimer, kLoadingTick, nullptr);
    }
    m_nLoadingShown = -1;
    RenewLoadingLine();
}

void CHqMonitorTreeView::RenewLoadingLine() {
    if (m_pLoadingItem == nullptr) return;
    CHqDataDocoment* found = PeekDocument();
    if (found == nullptr) return;
    CHqDataDocoment& document = *found;
    if (document.m_bObjectsLoaded.load() != 0) {
        // Loaded without a tree for this pane (it was never sent one): nothing is coming.
        m_tree.DeleteAllItems();
        EndLoadingLine();
        m_tree.Invalidate(FALSE);
        return;
    }
    const int percent = document.m_nProgress.load();
    if (percent == m_nLoadingShown) return;
    m_nLoadingShown = percent;
    const std::string line = LoadingLine(percent);
    m_tree.SetItemText(m_pLoadingItem, line.c_str());
    m_tree.Invalidate(FALSE);
}

void CHqMonitorTreeView::EndLoadingLine() {
    if (m_pLoadingItem == nullptr) return;
    m_pLoadingItem = nullptr;
    if (m_hWnd != nullptr) KillTimer(kLoadingTimer);
}

void CHqMonitorTreeView::OnTimer(UINT_PTR id) {
    if (id == kLoadingTimer) RenewLoadingLine();
}

void CHqMonitorTreeView::OnDestroy() {
    EndLoadingLine();
    CWnd::OnDestroy();
}

// ---- Building the tree -----------------------------------------------------------------------

CString CHqMonitorTreeView::IconKeyOf(TreeData* node, bool expanded) {
    CHqDataDocoment& document = Document();
    CCommObj* object = nullptr;
    if (node == nullptr || document.FindCommObj(node->GetId().str(), object) != 0 ||
        object == nullptr)
        return CString(kEntityIconNoObject);
    // The same key GetEntityIconKey gives, with each template's icon asked of the server once
    // per build instead of once per node.
    const std::string base = EntityIconBaseName(*node, *object, expanded);
    auto icon = m_iconByTemplate.find(base);
    if (icon == m_iconByTemplate.end())
        icon = m_iconByTemplate.emplace(base, LookUpEntityIcon(document, Server(), base)).first;
    std::string plugin;
    if (node->m_nType == TreeData::kKindMonitor) object->GetPluginName(plugin);
    std::string key = icon->second;
    key += kEntityIconSizes[0];
    key += EntityIconColour(node->m_nState, plugin, std::atomic_ref<int>(object->m_nState).load());
    return CString(std::move(key));
}

CDSTreeCtrl::Node* CHqMonitorTreeView::AddItem(CDSTreeCtrl::Node* parent, TreeData* node,
                                               bool expanded) {
    const CString name = node->GetName();
    // Plain items (AddItem would mark them in the marked font and colour); the icon key is
    // found when the item is first drawn, or by the idle batches.
    CDSTreeCtrl::Node* item =
        m_tree.InsertItem(name.GetString(), parent, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                          name.GetString(), "", CMonitorTreeCtrl::kIconPending, m_nStamp, node);
    if (item == nullptr) return nullptr;
    node->m_pTreeItem = item;
    node->m_nFillState = 1;
    if (expanded) item->dwState |= DSTIS_EXPANDED;
    return item;
}

void CHqMonitorTreeView::AddChildren(CDSTreeCtrl::Node* item, TreeData* node) {
    // The children as they are now get their items under the node's lock, one after the other
    // (each goes to the end of the same list, where the tree appends at once); the lock is
    // released before their own children are filled.
    {
        std::lock_guard<CompactMutex> lock(node->m_csChildren);
        for (TreeData* child : node->m_lstChildren.View()) AddItem(item, child, false);
    }
    for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
        AddChildren(child, static_cast<TreeData*>(child->pData));
}

void CHqMonitorTreeView::ResolveIcon(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return;
    item->nUser1 = 0;
    auto* node = static_cast<TreeData*>(item->pData);
    if (node == nullptr) return;
    const bool expanded = (item->dwState & DSTIS_EXPANDED) != 0;
    m_tree.SetItemImageKey(item, IconKeyOf(node, expanded).GetString());
}

LRESULT CHqMonitorTreeView::OnResolveIcons(WPARAM wParam, LPARAM) {
    if (wParam != m_nBuild) return 0;
    std::size_t done = 0;
    for (; m_pNextIcon != nullptr && done < kIconBatch; m_pNextIcon = NextInTree(m_pNextIcon)) {
        if (!CMonitorTreeCtrl::IsIconPending(m_pNextIcon)) continue;
        ResolveIcon(m_pNextIcon);
        ++done;
    }
    if (m_pNextIcon != nullptr) PostMessage(kResolveIconsMessage, m_nBuild, 0);
    return 0;
}

LRESULT CHqMonitorTreeView::OnBuildTree(WPARAM, LPARAM lParam) {
    CHqDataDocoment& document = Document();
    TreeData* top = document.GetRootNode();
    if (const auto* root = reinterpret_cast<const CCommObj*>(lParam)) {
        TreeData* node = nullptr;
        if (document.FindTreeData(root->m_strId.str(), node) == 0 && node != nullptr) top = node;
    }
    ForgetItems();
    m_iconByTemplate.clear();
    ++m_nBuild;
    EndLoadingLine();
    m_tree.DeleteAllItems();
    if (top == nullptr || top->GetId().IsEmpty()) return 0;
    if (CDSTreeCtrl::Node* item = AddItem(nullptr, top, true)) AddChildren(item, top);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    m_pNextIcon = m_tree.GetRootItem();
    if (m_pNextIcon != nullptr) PostMessage(kResolveIconsMessage, m_nBuild, 0);
    return 1;
}

LRESULT CHqMonitorTreeView::OnSelectNode(WPARAM wParam, LPARAM) {
    CDSTreeCtrl::Node* item = FindItem(reinterpret_cast<const TreeData*>(wParam));
    if (item == nullptr) return 0;
    for (CDSTreeCtrl::Node* up = item->pParent; up != nullptr; up = up->pParent) {
        if ((up->dwState & DSTIS_EXPANDED) == 0) {
            up->dwState |= DSTIS_EXPANDED;
            UpdateIcon(static_cast<TreeData*>(up->pData));
        }
    }
    m_tree.SelectItem(item);
    return 1;
}

// ---- State changes and notices -----------------------------------------------------------------

void CHqMonitorTreeView::UpdateIcon(TreeData* node) { ResolveIcon(FindItem(node)); }

LRESULT CHqMonitorTreeView::OnStateChange(WPARAM, LPARAM lParam) {
    // The record is this window's from here on, whatever happens below.
    std::unique_ptr<StateChangeData> record(reinterpret_cast<StateChangeData*>(lParam));
    if (!record) return 0;
    CHqDataDocoment& document = Document();
    const std::string id = record->GetId();
    CCommObj* object = nullptr;
    TreeData* node = nullptr;
    if (document.FindCommObj(id, object) != 0 || object == nullptr ||
        document.FindTreeData(id, node) != 0 || node == nullptr)
        return 0;
    // The sender has usually applied it already; applying it again changes nothing.
    if (record->m_nState >= 0) ApplyStateToObject(document, *record);
    node->m_nState = ZqSrcDataToShowStat(std::atomic_ref<int>(object->m_nState).load(), 0);
    int changed = 0;
    std::list<TreeData*> changedNodes;
    document.PropagateStateUp(node, &changed, changedNodes);
    UpdateIcon(node);
    for (TreeData* up : changedNodes) UpdateIcon(up);
    m_tree.Invalidate(FALSE);
    return 1;
}

LRESULT CHqMonitorTreeView::OnPageCommand(WPARAM, LPARAM) { return 1; }

LRESULT CHqMonitorTreeView::OnPendingNotice(WPARAM, LPARAM lParam) {
    auto* notice = reinterpret_cast<PendingNotice*>(lParam);
    if (notice == nullptr) return 0;
    InitPendingNotices();
    std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
    return AddPendingNotice(notice) ? 1 : 0;
}

// ---- The operator's clicks -------------------------------------------------------------------

void CHqMonitorTreeView::OpenItemPage(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return;
    auto* node = static_cast<TreeData*>(item->pData);
    if (node == nullptr || FindItem(node) != item) return;
    // The visit goes into the frame's history first (main-menu item 0 shows this pane); only
    // groups, devices and monitors are visits.
    CHqNavigationHistory* history = GetNavigationHistory();
    if (history != nullptr && node->m_nType >= TreeData::kKindMonitor &&
        node->m_nType <= TreeData::kKindTopGroup)
        history->AddHistoryPage(PageOfKind(node->m_nType), node, kHistoryKindTreeData,
                                HistoryTitle(node), 0, 0);
    Document().m_pCurrentNode = node;
    const CString name = node->GetName();
    ShowPageData data;
    data.sourceCode = kViewCodeMonitorTree;
    data.pageCode = PageOfKind(node->m_nType);
    data.title = name.GetString();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeMonitorTree);
}

void CHqMonitorTreeView::OnTreeClick(NMHDR* pNotify, LRESULT* pResult) {
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    // Every click on a node shows its page, also a click on the node already selected.
    if (record != nullptr && record->pClickItem != nullptr &&
        record->pClickItem == record->pCurItem)
        OpenItemPage(record->pCurItem);
    if (pResult != nullptr) *pResult = 0;
}

void CHqMonitorTreeView::OnTreeExpandClick(NMHDR* pNotify, LRESULT* pResult) {
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    if (record != nullptr && record->pClickItem != nullptr) {
        auto* node = static_cast<TreeData*>(record->pClickItem->pData);
        if (node != nullptr && IsGroupKind(node->m_nType)) {
            UpdateIcon(node);
            m_tree.Invalidate(FALSE);
        }
    }
    if (pResult != nullptr) *pResult = 0;
}
