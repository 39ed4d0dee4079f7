#include "console/alerts/hq_rule_set_view.h"

#include <vector>

#include "console/alerts/alert_bar_menu.h"
#include "console/alerts/hq_rule_info_view.h"
#include "console/controls/list_export.h"
#include "console/core/notice_box.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "platform/common_controls.h"
#include "platform/dc.h"

namespace {

constexpr DWORD kRuleListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT;
constexpr int kRuleOkCancel = 1;
constexpr int kRuleAnswerOk = 1;
constexpr int kRuleEditDeletePositions[] = {1, 2};

}  // namespace

IMPLEMENT_DYNAMIC(CHqRuleSetView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqRuleSetView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqRuleSetView::kFillMessage, OnFill)
ON_MESSAGE(CHqRuleSetView::kCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

CHqRuleSetView::CHqRuleSetView(UINT listId, const char* barKey)
    : m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_exportExcel(
          [](const std::string& title, CDSListCtrl& list) { ExportListToExcel(title, list); }),
      m_popupMenu([this](POINT at) { alerts::PopupBarMenu(this, m_pBarKey, at); }),
      m_nListId(listId),
      m_pBarKey(barKey) {}

CHqRuleSetView::~CHqRuleSetView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int CHqRuleSetView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kRuleListStyle, CRect(0, 0, 400, 300), this, m_nListId)) return -1;
    CDataHost& host = GetDataHost();
    for (int c = 0; c < ColumnCount(); ++c) {
        m_list.InsertColumn(c, host.LoadText(ColumnText(c)).c_str(), LVCFMT_CENTER, kColumnWidth);
        m_list.EnableColumnSort(c);
    }
    if (!Panel().CreatePanel(this)) return -1;
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterId);
    m_splitter.m_nThickness = 3;
    m_splitter.m_pFirst = &m_list;
    m_splitter.m_pSecond = &Panel();
    m_splitter.m_nTopOffset = kTitleHeight;
    return 0;
}

void CHqRuleSetView::RecalcLayout() {
    if (m_list.m_hWnd == nullptr || Panel().m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int height = client.Height() - kTitleHeight;
    const int listHeight = height * 6 / 10;
    m_list.MoveWindow(0, kTitleHeight, client.Width(), listHeight);
    const int listBottom = kTitleHeight + listHeight;
    if (m_splitter.m_hWnd != nullptr)
        m_splitter.MoveWindow(0, listBottom, client.Width(), m_splitter.m_nThickness);
    const int panelTop = listBottom + 3;
    Panel().MoveWindow(0, panelTop, client.Width(),
                       client.bottom > panelTop ? client.bottom - panelTop : 0);
    CHqCenterChildView::RecalcTitleLayout();
}

void CHqRuleSetView::RecalcTitleLayout() { RecalcLayout(); }

void CHqRuleSetView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcLayout();
    if (IsWindowVisible()) RecalcLayout();
}

void CHqRuleSetView::SayRefused(const std::string& text) { m_notice(text, std::string(), 0); }

int CHqRuleSetView::AppendRuleRow(LPARAM rule) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row < 0) return row;
    SetRowCells(row, rule);
    m_list.SetItemData(row, rule);
    return row;
}

void CHqRuleSetView::UpdateRow(LPARAM rule) {
    if (rule == 0) return;
    const int id = RuleIdOf(rule);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const LPARAM shown = m_list.GetItemData(row);
        if (shown != 0 && RuleIdOf(shown) == id) {
            SetRowCells(row, shown);
            return;
        }
    }
}

void CHqRuleSetView::FillList() {
    if (StoreEmpty()) {
        CDataHost& host = GetDataHost();
        ReadStore(host.GetServerAddress(), host.GetWebPort());
    }
    if (m_list.GetItemCount() > 0) return;
    AppendStoredRows();
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    UpdateCommandBar();
}

LRESULT CHqRuleSetView::OnFill(WPARAM, LPARAM) {
    FillList();
    return 0;
}

void CHqRuleSetView::UpdateCommandBar() {
    EnableCommandBarItems(m_pBarKey, kRuleEditDeletePositions, 2, m_nSelectedRow >= 0 ? 1 : 0);
}

void CHqRuleSetView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = m_pBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
}

void CHqRuleSetView::RepaintPanel() {
    if (Panel().m_hWnd == nullptr) return;
    CClientDC dc(&Panel());
    Panel().Draw(&dc);
}

void CHqRuleSetView::ShowRow(int row) {
    const LPARAM rule = row >= 0 && row < m_list.GetItemCount() ? m_list.GetItemData(row) : 0;
    ShowInPanel(rule);
    RepaintPanel();
}

void CHqRuleSetView::EditSelectedRule(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const LPARAM rule = m_list.GetItemData(row);
    if (rule == 0) return;
    if (EditRule(rule)) {
        UpdateRow(rule);
        RepaintPanel();
    }
    m_list.Invalidate(FALSE);
}

void CHqRuleSetView::DeleteSelectedRules() {
    CDataHost& host = GetDataHost();
    const int answer = m_notice(host.LoadText(kTextDeleteQuestion), DeleteCaption(), kRuleOkCancel);
    if (answer != kRuleAnswerOk) {
        m_list.Invalidate(FALSE);
        return;
    }
    // The panel lets go first: the rules it may show are about to be freed.
    ShowInPanel(0);
    int refused = 0;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (m_list.GetColumnCount() == 0) break;
        if ((m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        const LPARAM rule = m_list.GetItemData(row);
        if (rule == 0) continue;
        // The row goes with its rule only: a rule the server kept stays listed.
        if (RemoveRule(rule))
            m_list.DeleteItem(row);
        else
            ++refused;
    }
    m_nSelectedRow = -1;
    UpdateCommandBar();
    m_list.Invalidate(FALSE);
    RepaintPanel();
    if (refused > 0) SayRefused(host.LoadText(kTextDeleteRefused));
}

void CHqRuleSetView::RefreshRules() {
    ShowInPanel(0);
    m_nSelectedRow = -1;
    m_list.DeleteAllItems();
    ClearStore();
    FillList();
    UpdateCommandBar();
    RepaintPanel();
    m_list.Invalidate(FALSE);
}

void CHqRuleSetView::ExportRules() {
    CDataHost& host = GetDataHost();
    if (m_list.GetItemCount() == 0)
        m_notice(host.LoadText(kTextEmptyList), std::string(), 0);
    else
        m_exportExcel(host.LoadText(kTextExportTitle), m_list);
}

int CHqRuleSetView::RunCommand(UINT command) {
    if (m_hWnd == nullptr || !IsWindowVisible()) return 0;
    switch (command) {
        case kCmdAdd: {
            const LPARAM rule = AddRule();
            if (rule != 0) AppendRuleRow(rule);
            m_list.Invalidate(FALSE);
            break;
        }
        case kCmdEdit:
            EditSelectedRule(m_nSelectedRow);
            break;
        case kCmdDelete:
            DeleteSelectedRules();
            break;
        case kCmdRefresh:
            RefreshRules();
            break;
        case kCmdExport:
            ExportRules();
            break;
        default:
            return 0;
    }
    return 1;
}

LRESULT CHqRuleSetView::OnBarCommand(WPARAM wParam, LPARAM) {
    return RunCommand(static_cast<UINT>(wParam));
}

BOOL CHqRuleSetView::OnCommand(WPARAM wParam, LPARAM lParam) {
    RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL CHqRuleSetView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        const int row = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        switch (header->code) {
            case NM_CLICK:
                m_nSelectedRow = row;
                ShowRow(row);
                UpdateCommandBar();
                return TRUE;
            case NM_RCLICK: {
                m_nSelectedRow = row;
                UpdateCommandBar();
                POINT at;
                ::GetCursorPos(&at);
                m_popupMenu(at);
                ShowRow(row);
                return TRUE;
            }
            case NM_DBLCLK:
                EditSelectedRule(row);
                return TRUE;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}
