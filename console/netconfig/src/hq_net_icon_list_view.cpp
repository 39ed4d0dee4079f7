#include "console/netconfig/hq_net_icon_list_view.h"

#include <cstdio>
#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(HqNetIconListView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(HqNetIconListView::kMsgLoad, OnLoad)
ON_MESSAGE(HqNetIconListView::kMsgLatestReady, OnLatestReady)
ON_MESSAGE(HqNetIconListView::kMsgMonthReady, OnMonthReady)
ON_MESSAGE(HqNetIconListView::kMsgNodeChanged, OnNodeChanged)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kLogListStyle = 9;
constexpr int kPaneCode = 13;
constexpr std::size_t kMaxPostedNodeId = 4095;
constexpr int kStripHeight = 20;

// One loader at a time in the whole console, and the generation all views share.
std::mutex& LoaderLock() {
    static std::mutex lock;
    return lock;
}
std::mutex& GenerationLock() {
    static std::mutex lock;
    return lock;
}
int g_generation = 0;

std::string RecordText(const NetLogRecord& record, const char* field) {
    auto found = record.find(field);
    return found != record.end() ? VariableDataToString(found->second) : std::string();
}

CNetCnfTree* PaneTree() {
    auto* pane =
        dynamic_cast<CNetworkCfgView*>(CWnd::FromHandlePermanent(GetViewWindow(kPaneCode)));
    return pane != nullptr ? &pane->GetTree() : nullptr;
}

}  // namespace

HqNetIconListView::HqNetIconListView()
    : m_pData(std::make_unique<CNetMngReportData>(GetDataHost().GetServerAddress())) {}

HqNetIconListView::~HqNetIconListView() { m_worker.Join(); }

void HqNetIconListView::SetServer(const std::string& server) {
    m_pData = std::make_unique<CNetMngReportData>(server);
}

CNodeDocument* HqNetIconListView::Nodes() const {
    if (m_pNodes != nullptr) return m_pNodes;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CNodeDocument>() : nullptr;
}

CNetNode* HqNetIconListView::Current() const {
    CNodeDocument* nodes = Nodes();
    return nodes != nullptr ? nodes->GetCurrent() : nullptr;
}

int HqNetIconListView::Generation() const {
    std::lock_guard<std::mutex> lock(GenerationLock());
    return g_generation;
}

int HqNetIconListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kLogListStyle;
    if (!m_upper.Create(style, CRect(0, 0, 0, 0), this, kUpperListId) ||
        !m_lower.Create(style, CRect(0, 0, 0, 0), this, kLowerListId))
        return -1;
    for (int column = 0; column < 5; ++column) {
        const std::string heading = LoadText(kColumnTexts[column]);
        if (column < 4) {
            m_upper.InsertColumn(column, heading.c_str(), LVCFMT_LEFT, kColumnWidths[column]);
            m_upper.EnableColumnSort(column);
        }
        m_lower.InsertColumn(column, heading.c_str(), LVCFMT_LEFT, kColumnWidths[column]);
        m_lower.EnableColumnSort(column);
    }
    return 0;
}

void HqNetIconListView::OnDestroy() {
    // The loader may be sending: its messages are answered until it has seen the guard cleared.
    m_worker.Join();
    CWnd::OnDestroy();
}

int HqNetIconListView::ListHeight() const { return (m_upper.GetRowHeight() + 2) * 10; }

void HqNetIconListView::OnSize(UINT, int cx, int cy) {
    if (cx <= 0 || cy <= 0 || !::IsWindow(m_upper.m_hWnd)) return;
    const int h = ListHeight();
    m_upper.MoveWindow(0, kStripHeight, cx, h, TRUE);
    m_lower.MoveWindow(0, h + 2 * kStripHeight, cx, cy - h - 2 * kStripHeight, TRUE);
}

BOOL HqNetIconListView::OnEraseBkgnd(CDC*) { return TRUE; }

void HqNetIconListView::OnPaint() {
    const int h = ListHeight();
    m_buffer.PaintWindow(m_hWnd, [h](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, 0xFFFFFFFF);
        HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_SMALL"));
        buffer.m_clrText = frame_skin::Colour("COLOR_TEXT_NORMAL", 0xFF202020);
        const std::string upper = LoadText(kUpperTitleText);
        const std::string lower = LoadText(kLowerTitleText);
        RECT strip{7, 0, width, kStripHeight};
        buffer.DrawText(upper.c_str(), -1, &strip, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
        strip.top += h + kStripHeight;
        strip.bottom += h + kStripHeight;
        buffer.DrawText(lower.c_str(), -1, &strip, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);
        buffer.SelectFont(oldFont);
    });
}

bool HqNetIconListView::StartLoad() {
    CNetNode* node = Current();
    if (node == nullptr || IsLoading()) return false;
    {
        std::lock_guard<std::mutex> lock(GenerationLock());
        ++g_generation;
    }
    const std::string id = node->m_strId;
    CNetMngReportData* data = m_pData.get();
    m_worker.Join();
    m_worker.ResetStop();
    return m_worker.Start(m_hWnd, [data, id](CDialogWorker& worker) {
        std::lock_guard<std::mutex> one(LoaderLock());
        int generation = 0;
        {
            std::lock_guard<std::mutex> lock(GenerationLock());
            generation = g_generation;
        }
        data->LoadRecords(id);
        if (worker.Send(kMsgLatestReady, static_cast<WPARAM>(generation), 0) != 1) return;
        vorn::TimeFace begin;
        vorn::TimeFace end;
        MakeNetMngQuerySpan(begin, end);
        data->Refresh(end, begin, id);
        worker.Send(kMsgMonthReady, static_cast<WPARAM>(generation), 0);
    });
}

LRESULT HqNetIconListView::OnLoad(WPARAM, LPARAM) {
    StartLoad();
    return 0;
}

void HqNetIconListView::FillList(CDSListCtrl& list, bool withCounts) {
    list.DeleteAllItems();
    CNodeDocument* nodes = Nodes();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    for (const NetLogRecord& record : m_pData->ResultRecords()) {
        if (record.find("MonitorId") == record.end()) continue;
        const std::string monitor = RecordText(record, "MonitorId");
        const std::string deviceId = NetMonitorDeviceId(monitor);
        CNetNode* node =
            nodes != nullptr && !deviceId.empty() ? nodes->FindNode(deviceId) : nullptr;
        if (node == nullptr) continue;
        const int row = list.InsertItem(0, "");
        if (row < 0) continue;
        list.MarkCell(row, 0, TRUE);
        list.SetCellString(row, 0, node->GetIconName().c_str());
        list.SetItemText(row, 1, node->GetLabel().c_str());
        CCommObj* object = nullptr;
        std::string address;
        if (app != nullptr && app->GetDataDocument().FindCommObj(deviceId, object) == 0 &&
            object != nullptr)
            address = object->GetTargetIp().GetString();
        list.SetItemText(row, 2, address.c_str());
        list.SetItemText(row, 3, RecordText(record, "CreateTime").c_str());
        if (withCounts) {
            char count[16];
            std::snprintf(count, sizeof count, "%d", m_pData->CountOf(monitor));
            list.SetItemText(row, 4, count);
        }
        list.SetItemData(row, reinterpret_cast<LPARAM>(node));
    }
    list.Invalidate(FALSE);
}

LRESULT HqNetIconListView::OnLatestReady(WPARAM wParam, LPARAM) {
    if (static_cast<int>(wParam) != Generation()) return 0;
    FillList(m_upper, false);
    return 1;
}

LRESULT HqNetIconListView::OnMonthReady(WPARAM wParam, LPARAM) {
    if (static_cast<int>(wParam) != Generation()) return 0;
    FillList(m_lower, true);
    return 1;
}

LRESULT HqNetIconListView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<CNetNode*>(lParam);
    if (node == nullptr) return 0;
    bool matched = false;
    for (CDSListCtrl* list : {&m_upper, &m_lower})
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemData(row) == reinterpret_cast<LPARAM>(node)) {
                list->SetCellString(row, 0, node->GetIconName().c_str());
                matched = true;
            }
    if (matched && IsWindowVisible()) {
        m_upper.Invalidate(FALSE);
        m_lower.Invalidate(FALSE);
    }
    return 0;
}

void HqNetIconListView::PostToTree(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CNetCnfTree* tree = PaneTree(); tree != nullptr && ::IsWindow(tree->m_hWnd))
        ::PostMessage(tree->m_hWnd, message, wParam, lParam);
}

BOOL HqNetIconListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (!IsWindowVisible()) return CWnd::OnCommand(wParam, lParam);
    CNetNode* node = Current();
    const auto nodeParam = reinterpret_cast<WPARAM>(node);
    switch (command) {
        case kReloadCommand:
            StartLoad();
            return TRUE;
        case CNetCnfTree::kEditCommand:
            if (node != nullptr) PostToTree(CNetCnfTree::kMsgEditNode, nodeParam, 0);
            return TRUE;
        case CNetCnfTree::kAddDeviceCommand:
            if (node != nullptr) PostToTree(CNetCnfTree::kMsgAddNode, nodeParam, 2);
            return TRUE;
        case CNetCnfTree::kSetLabelCommand:
            if (node != nullptr) PostToTree(CNetCnfTree::kMsgSetLabel, nodeParam, 0);
            return TRUE;
        case CNetCnfTree::kDeleteCommand: {
            CNetCnfTree* tree = PaneTree();
            if (node == nullptr || tree == nullptr) return TRUE;
            const std::string id = node->m_strId.substr(0, kMaxPostedNodeId);
            char* copy = new char[id.size() + 1];
            id.copy(copy, id.size());
            copy[id.size()] = '\0';
            if (!::PostMessage(tree->m_hWnd, CNetCnfTree::kMsgDeleteNode,
                               reinterpret_cast<WPARAM>(copy), 0))
                delete[] copy;
            return TRUE;
        }
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL HqNetIconListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == NM_DBLCLK &&
        (header->idFrom == kUpperListId || header->idFrom == kLowerListId)) {
        const auto* record = reinterpret_cast<const NMLISTVIEW*>(lParam);
        CDSListCtrl& list = header->idFrom == kUpperListId ? m_upper : m_lower;
        if (record->iItem >= 0 && record->iItem < list.GetItemCount())
            if (CNetCnfTree* tree = PaneTree())
                tree->SelectNodeInTree(
                    reinterpret_cast<CNetNode*>(list.GetItemData(record->iItem)));
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
