/*
 * Hosts a sortable list inside a centre view and keeps its command bar in step with the selection.
 * OnCreate builds the list and calls AddColumns; the first refresh message fills it through
 * FillOnce. Mouse notifications update m_nSelectedRow, from which ApplyBarRule decides which
 * commands are enabled, and menu commands go to RunCommand.
 */
#include "console/alerts/fault_list_view.h"

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/pages/report/report_page_events.h"

namespace alerts {

namespace {

constexpr DWORD kFaultListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kFaultListAll[] = {0, 1, 2};
// These commands need a selected row; command 0 does not.
constexpr int kFaultListRowItems[] = {1, 2};

}  // namespace

IMPLEMENT_DYNAMIC(CHqFaultListView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqFaultListView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqFaultListView::kRefreshMessage, OnRefresh)
END_MESSAGE_MAP()

CHqFaultListView::CHqFaultListView()
    : m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_log([](int type, const std::string& text) {
          if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) WriteOperateLog(*app, type, text);
      }),
      m_canUseReports(&LoggedInUserCanUseReports),
      m_tell([](int code, UINT message, LPARAM lParam) {
          // A message for a view that has no window is dropped.
          if (HWND window = GetViewWindow(code)) ::SendMessage(window, message, 0, lParam);
      }),
      m_popupMenu([this](POINT at) { PopupBarMenu(m_menu, this, BarKey(), at); }) {}

CHqFaultListView::~CHqFaultListView() {
    // The window has to go while this class's members, the list among them, still exist; in the
    // base destructor they would already be gone.
    if (m_hWnd != nullptr) DestroyWindow();
}

int CHqFaultListView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // The window class must be registered before Create can use it.
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kFaultListStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    AddColumns();
    ApplyBarRule();
    return 0;
}

void CHqFaultListView::AddColumn(int column, const std::string& header, int width) {
    m_list.InsertColumn(column, header.c_str(), LVCFMT_LEFT, width);
    m_list.EnableColumnSort(column);
}

void CHqFaultListView::SetCell(int row, int column, const std::string& text) {
    m_list.SetItemText(row, column, text.c_str());
    // The sort value is set along with the text, since sorting by an outdated value would put the
    // row in the wrong place.
    m_list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

void CHqFaultListView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // Sizing can happen before OnCreate has made the list, and then there is nothing to move.
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // The list leaves one pixel free at the left, right and bottom: a client width of 400 gives a
    // list 398 wide.
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void CHqFaultListView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CHqFaultListView::UpdateToolbarForTab() { ShowReportsBar(m_hWnd, BarKey()); }

void CHqFaultListView::ApplyBarRule() {
    // An empty callable counts as having no right, which disables all three commands. The counts 3
    // and 2 passed below must follow the arrays if commands are added.
    const bool right = m_canUseReports && m_canUseReports();
    if (!right) {
        EnableCommandBarItems(BarKey(), kFaultListAll, 3, 0);
        return;
    }
    EnableCommandBarItem(BarKey(), 0, 1);
    EnableCommandBarItems(BarKey(), kFaultListRowItems, 2, m_nSelectedRow >= 0 ? 1 : 0);
}

std::vector<int> CHqFaultListView::SelectedRows() {
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    return rows;
}

LRESULT CHqFaultListView::OnRefresh(WPARAM, LPARAM) {
    // Only the first refresh fills the list; later ones return at once while m_bLoaded is set.
    if (m_bLoaded) return 0;
    FillOnce();
    m_bLoaded = true;
    m_list.Invalidate(FALSE);
    return 0;
}

void CHqFaultListView::RowClicked(bool withEvent) {
    const std::vector<int> rows = SelectedRows();
    // With several rows selected the first one counts, and a click that leaves none selected gives
    // -1, which turns the row commands off.
    m_nSelectedRow = rows.empty() ? -1 : rows.front();
    ApplyBarRule();
    if (withEvent) OnRowClicked();
}

BOOL CHqFaultListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case NM_CLICK:
                RowClicked(true);
                break;
            case NM_RCLICK: {
                // The selection and the bar are brought up to date before the menu opens, so that
                // it appears for the row just clicked. OnRowClicked is not run for a right click.
                RowClicked(false);
                POINT at;
                ::GetCursorPos(&at);
                if (m_popupMenu) m_popupMenu(at);
                break;
            }
            case NM_DBLCLK:
                RowClicked(false);
                // A double click with no row selected is ignored.
                if (m_nSelectedRow >= 0) OnRowDoubleClicked(m_nSelectedRow);
                break;
            default:
                break;
        }
    }
    // The base class gets every notification, including those handled above.
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

BOOL CHqFaultListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menu and accelerator commands arrive with a zero lParam, while a control sends its window
    // handle there and is left to the base class.
    if (lParam == 0) RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

}  // namespace alerts
