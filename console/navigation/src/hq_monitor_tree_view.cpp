#include "console/navigation/hq_monitor_tree_view.h"

#include <atomic>
#include <string>
#include <utility>

#include "console/controls/hq_find_dlg.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/custom_menu.h"
#include "platform/codepage.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CHqMonitorTreeView, CHqLeftChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(CHqMonitorTreeView::kPageCommandMessage, OnPageCommand)
ON_MESSAGE(CHqMonitorTreeView::kAlertRulesMessage, OnAlertRules)
ON_MESSAGE(CHqMonitorTreeView::kStateChangeMessage, OnStateChange)
ON_MESSAGE(CHqMonitorTreeView::kBuildTreeMessage, OnNodeLoaded)
ON_MESSAGE(CHqMonitorTreeView::kRefreshStatesMessage, OnRefreshStates)
ON_MESSAGE(CHqMonitorTreeView::kShowTreeDataMessage, OnShowTreeData)
ON_MESSAGE(CHqMonitorTreeView::kSelectNodeMessage, OnSelectTreeData)
ON_MESSAGE(CHqMonitorTreeView::kPrepareTemplateMessage, OnPrepareTemplate)
ON_MESSAGE(CHqMonitorTreeView::kDeleteTemplateMessage, OnDeleteTemplate)
ON_MESSAGE(CHqMonitorTreeView::kShowNoticeMessage, OnShowNotice)
ON_MESSAGE(CHqMonitorTreeView::kMonitorCreatedMessage, OnMonitorCreated)
ON_MESSAGE(CHqMonitorTreeView::kRefreshNodeTextMessage, OnRefreshNodeText)
ON_MESSAGE(CHqMonitorTreeView::kRefreshNodeMessage, OnRefreshNode)
ON_MESSAGE(CHqMonitorTreeView::kObjectChangedMessage, OnObjectChanged)
ON_MESSAGE(CHqMonitorTreeView::kPendingNoticeMessage, OnTaskServerNotice)
ON_MESSAGE(CHqMonitorTreeView::kResolveIconsMessage, OnResolveIcons)
ON_MESSAGE(kRunPluginMenuItemMessage, OnRunPluginMenuItem)
ON_MESSAGE(CHqMonitorTreeView::kNodeAddedMessage, OnNodeAdded)
ON_MESSAGE(CHqMonitorTreeView::kAddGroupMessage, OnAddGroup)
ON_MESSAGE(CHqMonitorTreeView::kAddDeviceMessage, OnAddDevice)
ON_MESSAGE(CHqMonitorTreeView::kEditDeviceMessage, OnDeviceAdded)
ON_MESSAGE(CHqMonitorTreeView::kDeleteObjectsMessage, OnDeleteObjects)
ON_MESSAGE(CHqMonitorTreeView::kNodeRemovedMessage, OnNodeRemoved)
ON_MESSAGE(CHqMonitorTreeView::kEditObjectMessage, OnEditObject)
ON_MESSAGE(CHqMonitorTreeView::kRefreshIconsMessage, OnRefreshNodeIcons)
ON_MESSAGE(CHqMonitorTreeView::kTestMonitorsMessage, OnTestMonitors)
ON_MESSAGE(CHqMonitorTreeView::kSetDisabledMessage, OnSetDisabled)
ON_MESSAGE(CHqMonitorTreeView::kPasteObjectMessage, OnPasteObject)
ON_MESSAGE(CHqMonitorTreeView::kNodeRenamedMessage, OnNodeRenamed)
ON_MESSAGE(CHqMonitorTreeView::kResaveChildrenMessage, OnResaveChildren)
ON_MESSAGE(kRunTemplateMenuItemMessage, OnRunTemplateMenuItem)
ON_COMMAND(CHqMonitorTreeView::kFindCommand, ShowFindDialog)
ON_NOTIFY(DSTN_SELCHANGED, CHqMonitorTreeView::kTreeId, OnTreeSelChanged)
ON_NOTIFY(DSTN_CLICK, CHqMonitorTreeView::kTreeId, OnTreeClick)
ON_NOTIFY(DSTN_EXPANDCLICK, CHqMonitorTreeView::kTreeId, OnTreeExpandClick)
ON_NOTIFY(DSTN_DBLCLK, CHqMonitorTreeView::kTreeId, OnTreeDblClk)
ON_NOTIFY(DSTN_RCLICK, CHqMonitorTreeView::kTreeId, OnTreeRClick)
END_MESSAGE_MAP()

namespace {

// The item after `item` in the tree's order (depth first), hidden ones included; null after the
// last.
CDSTreeCtrl::Node* NextTreeItem(CDSTreeCtrl::Node* item) {
    if (item->pChild != nullptr) return item->pChild;
    for (; item != nullptr; item = item->pParent)
        if (item->pNext != nullptr) return item->pNext;
    return nullptr;
}

int NextPaneStamp() {
    static std::atomic<int> next{0x4D54};
    return ++next;
}

}  // namespace

CHqMonitorTreeView::CHqMonitorTreeView() : m_nStamp(NextPaneStamp()) {
    m_tree.SetIconResolver([this](CDSTreeCtrl::Node* item) { ResolveIcon(item); });
    m_tree.SetTipSource([this] { return PeekDocument(); }, [this] { return Server(); });
}

CHqMonitorTreeView::~CHqMonitorTreeView() {
    // The nodes outlive the tree: none may keep pointing at an item of it.
    ForgetItems();
    m_tree.SetIconResolver(nullptr);
    m_tree.SetTipSource(nullptr, nullptr);
}

void CHqMonitorTreeView::ForgetItems() {
    for (CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr;
         item = NextTreeItem(item)) {
        auto* node = static_cast<TreeData*>(item->pData);
        if (node != nullptr && node->m_pTreeItem == item) {
            node->m_pTreeItem = nullptr;
            node->m_nFillState = 0;
        }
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

CHqDataDocoment* CHqMonitorTreeView::PeekDocument() {
    if (m_pDocument != nullptr) return m_pDocument;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

void CHqMonitorTreeView::WriteClientLog(const std::string& text) {
    if (CHqDataDocoment* document = PeekDocument()) document->WriteClientLog(text);
}

unsigned CHqMonitorTreeView::ShowNotice(const std::string& text) {
    if (m_showNotice) return m_showNotice(text, std::string(), 0);
    return ::ShowNoticeBox(text, std::string(), 0);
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

std::string CHqMonitorTreeView::NoTaskServerDeviceLabel(const std::string& name) {
    return name + tarvex::from_utf8("(无可用TS，监测停止)");
}

std::string CHqMonitorTreeView::NoTaskServerRootLabel(const std::string& name) {
    return name + tarvex::from_utf8("(无可用TS，所有监测停止)");
}

CDSTreeCtrl::Node* CHqMonitorTreeView::FindItem(const TreeData* node) const {
    if (node == nullptr) return nullptr;
    // A node points only at a live item (each pane takes its marks back before its items go);
    // the mark tells whether the item is this pane's.
    auto* item = static_cast<CDSTreeCtrl::Node*>(node->m_pTreeItem);
    if (item == nullptr || item->pData != node || item->nUser2 != m_nStamp) return nullptr;
    return item;
}

CDSTreeCtrl::Node* CHqMonitorTreeView::FindLoadingChild(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return nullptr;
    for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
        if (child->pData == nullptr) return child;
    return nullptr;
}

std::size_t CHqMonitorTreeView::PendingIconCount() const {
    std::size_t pending = 0;
    for (CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = NextTreeItem(item))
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

void CHqMonitorTreeView::PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = GetViewWindow(code)) ::PostMessage(window, message, wParam, lParam);
}

LRESULT CHqMonitorTreeView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr ? ::SendMessage(window, message, wParam, lParam) : 0;
}

void CHqMonitorTreeView::ShowPage(int page, const std::string& title) {
    ShowPageData data;
    data.sourceCode = kViewCodeMonitorTree;
    data.pageCode = page;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeMonitorTree);
}

// ---- The pane's tabs and layout --------------------------------------------------------------

BOOL CHqMonitorTreeView::SelectTab(int index) {
    if (index == 0) {
        m_nShownView = 0;
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_SHOW);
        if (m_nimbus.GetSafeHwnd() != nullptr) m_nimbus.ShowWindow(SW_HIDE);
        RecalcTitleLayout();
        if (CHqDataDocoment* document = PeekDocument())
            ShowNodePage(static_cast<TreeData*>(document->m_pCurrentNode));
        return TRUE;
    }
    if (index != 1) return FALSE;
    m_nShownView = 1;
    if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_HIDE);
    if (m_nimbus.GetSafeHwnd() != nullptr) {
        m_nimbus.ShowWindow(SW_SHOW);
        m_nimbus.Build();
    }
    RecalcTitleLayout();
    const std::string title = LoadText(HqNimbusTreeView::kItemText);
    ShowPageData data;
    data.sourceCode = kMonitorPage;
    data.pageCode = HqNimbusTreeView::kClusterPage;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeMonitorTree);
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
    if (m_nShownView == 0) {
        FitToPaneBody(this, &m_tree);
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.RecalcLayout();
    } else {
        FitToPaneBody(this, &m_nimbus);
        if (m_nimbus.GetSafeHwnd() != nullptr) {
            m_nimbus.RecalcLayout();
            m_nimbus.Invalidate(FALSE);
        }
    }
}

int CHqMonitorTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    const RECT none{0, 0, 0, 0};
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kTreeStyleBits, none, this, kTreeId))
        return -1;
    if (!m_nimbus.Create(WS_CHILD | kNimbusStyleBits, none, this, kNimbusTreeId)) return -1;
    FitToPaneBody(this, &m_tree);
    // Objects already there make the tree now; else the loading line waits for them.
    CHqDataDocoment* document = PeekDocument();
    if (document != nullptr && document->m_bObjectsLoaded.load() != 0) {
        m_bTreeReady = true;
        BuildTree();
    } else {
        StartLoadingLine();
    }
    return 0;
}

void CHqMonitorTreeView::OnSize(UINT type, int cx, int cy) {
    if (m_tree.GetSafeHwnd() != nullptr && m_nShownView == 0) FitToPaneBody(this, &m_tree);
    CHqLeftChildView::OnSize(type, cx, cy);
}

// ---- The loading line ------------------------------------------------------------------------

std::string CHqMonitorTreeView::LoadingLine(int percent) {
    return LoadText(kLoadingText) + " " + std::to_string(percent) + "%";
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
    // Its walk stops and is waited for before the tree and the pane go.
    if (m_pFindDlg != nullptr && m_pFindDlg->m_hWnd != nullptr) m_pFindDlg->DestroyWindow();
    m_pFindDlg.reset();
    CWnd::OnDestroy();
}

// ---- Icons -----------------------------------------------------------------------------------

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

void CHqMonitorTreeView::ResolveIcon(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return;
    item->nUser1 = 0;
    auto* node = static_cast<TreeData*>(item->pData);
    if (node == nullptr) return;
    const bool expanded = (item->dwState & DSTIS_EXPANDED) != 0;
    m_tree.SetItemImageKey(item, IconKeyOf(node, expanded).GetString());
}

void CHqMonitorTreeView::UpdateIcon(TreeData* node) { ResolveIcon(FindItem(node)); }

LRESULT CHqMonitorTreeView::OnResolveIcons(WPARAM wParam, LPARAM) {
    if (wParam != m_nBuild) return 0;
    std::size_t done = 0;
    for (; m_pNextIcon != nullptr && done < kIconBatch; m_pNextIcon = NextTreeItem(m_pNextIcon)) {
        if (!CMonitorTreeCtrl::IsIconPending(m_pNextIcon)) continue;
        ResolveIcon(m_pNextIcon);
        ++done;
    }
    if (m_pNextIcon != nullptr) PostMessage(kResolveIconsMessage, m_nBuild, 0);
    return 0;
}

void CHqMonitorTreeView::DeleteTreeItem(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return;
    // The idle batches go on after the subtree that goes.
    for (CDSTreeCtrl::Node* at = m_pNextIcon; at != nullptr; at = at->pParent) {
        if (at != item) continue;
        CDSTreeCtrl::Node* after = item;
        while (after != nullptr && after->pNext == nullptr) after = after->pParent;
        m_pNextIcon = after != nullptr ? after->pNext : nullptr;
        break;
    }
    // The nodes of the subtree forget their items.
    auto forget = [](CDSTreeCtrl::Node* at, auto& self) -> void {
        auto* node = static_cast<TreeData*>(at->pData);
        if (node != nullptr && node->m_pTreeItem == at) {
            node->m_pTreeItem = nullptr;
            node->m_nFillState = 0;
        }
        for (CDSTreeCtrl::Node* child = at->pChild; child != nullptr; child = child->pNext)
            self(child, self);
    };
    forget(item, forget);
    m_tree.DeleteItem(item);
}

// ---- 2045 and 2069 ---------------------------------------------------------------------------

LRESULT CHqMonitorTreeView::OnPageCommand(WPARAM, LPARAM) { return 1; }

LRESULT CHqMonitorTreeView::OnAlertRules(WPARAM wParam, LPARAM) {
    if (void* current = Document().m_pCurrentNode)
        SendToView(kAlertRulesPage, kPageCommandMessage, wParam, reinterpret_cast<LPARAM>(current));
    return 0;
}
