#include "console/administration/ts_dev_list_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/hqu_cluster.h"
#include "console/frame/main_menu_pages.h"
#include "console/navigation/hq_monitor_tree_view.h"

BEGIN_MESSAGE_MAP(CTsDevListDlg, CDSDialog)
ON_BN_CLICKED(CTsDevListDlg::kOpenButton, OnOpen)
END_MESSAGE_MAP()

namespace {

constexpr char kHiddenDevice[] = "1.SD.2";
constexpr char kTitleHead[] = "TS设备列表(";
constexpr char kQueryFailed[] = "查询设备出错";

CHqDataDocoment* DevListDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

}  // namespace

const char* CTsDevListDlg::StateDot(int state) {
    static const char* const kDots[] = {
        "DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED", "DOT_S_RED", "DOT_S_GRAY",
        "DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED", "SUN_S_RED", "DOT_S_GRAY"};
    return state >= 0 && state < 12 ? kDots[state] : "DOT_S_WHITE";
}

CTsDevListDlg::CTsDevListDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

BOOL CTsDevListDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTitleText((kTitleHead + m_strLabel + ")").c_str());
    CRect place(10, 10, 510, 290);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, place,
        this, kListId);
    m_list.InsertColumn(0, "全名", LVCFMT_LEFT, 300);
    m_list.InsertColumn(1, "IP", LVCFMT_CENTER, 100);
    m_list.InsertColumn(2, "状态", LVCFMT_CENTER, 100);
    if (!m_query) {
        CHqDataDocoment* document = DevListDocument();
        CHqUObject* hqu = document != nullptr ? document->GetHqUObject() : nullptr;
        m_query = [hqu](const std::string& server, std::list<std::string>& ids) {
            if (hqu == nullptr || !hqu->m_control) return -1;
            return QueryAllDevInTS(hqu->m_control->m_strAddress.c_str(), server.c_str(), ids);
        };
    }
    if (!m_findNode)
        m_findNode = [](const std::string& id) -> TreeData* {
            CHqDataDocoment* document = DevListDocument();
            TreeData* node = nullptr;
            return document != nullptr && document->FindTreeData(id, node) == 0 ? node : nullptr;
        };
    if (!m_findObject)
        m_findObject = [](const std::string& id) -> CCommObj* {
            CHqDataDocoment* document = DevListDocument();
            CCommObj* object = nullptr;
            return document != nullptr && document->FindCommObj(id, object) == 0 ? object : nullptr;
        };
    LoadDevices();
    UpdateOpenButton();
    return TRUE;
}

void CTsDevListDlg::LoadDevices() {
    std::list<std::string> ids;
    if (m_query(m_strServer, ids) != 0) {
        m_notice ? m_notice(kQueryFailed) : static_cast<void>(ShowNoticeBox(kQueryFailed));
        return;
    }
    m_list.DeleteAllItems();
    m_rowIds.clear();
    for (const std::string& id : ids) {
        if (id == kHiddenDevice) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), m_strLabel.c_str());
        if (row < 0) continue;
        if (TreeData* node = m_findNode(id)) {
            m_list.SetItemText(row, 0, TreeData::GetPath(node).GetString());
            m_list.SetCellString(row, 2, StateDot(node->m_nState));
            m_list.MarkCell(row, 2, TRUE);
        }
        if (CCommObj* object = m_findObject(id))
            m_list.SetItemText(row, 1, object->GetPropByName("_target_ip").GetString());
        m_rowIds[row] = id;
    }
    m_list.Invalidate(FALSE);
}

std::string CTsDevListDlg::IdOfRow(int row) const {
    const auto found = m_rowIds.find(row);
    return found != m_rowIds.end() ? found->second : std::string();
}

int CTsDevListDlg::SelectedRow() {
    if (m_list.m_hWnd == nullptr) return -1;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    const int row = position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
    return row >= 0 && row < m_list.GetItemCount() ? row : -1;
}

void CTsDevListDlg::UpdateOpenButton() {
    if (CWnd* button = GetDlgItem(kOpenButton))
        button->EnableWindow(SelectedRow() >= 0 ? TRUE : FALSE);
}

BOOL CTsDevListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kListId)) {
        if (header->code == kListClick || header->code == static_cast<UINT>(NM_CLICK))
            UpdateOpenButton();
        else if (header->code == static_cast<UINT>(NM_DBLCLK))
            OpenSelected(true);
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

void CTsDevListDlg::OnOpen() { OpenSelected(false); }

bool CTsDevListDlg::OpenSelected(bool doubleClick) {
    const std::string id = IdOfRow(SelectedRow());
    if (id.empty()) return false;
    TreeData* node = m_findNode ? m_findNode(id) : nullptr;
    if (node == nullptr || node->m_nType != TreeData::kKindDevice) return false;
    (m_show ? m_show : &CTsDevListDlg::ShowInConsole)(node, doubleClick);
    if (!doubleClick) EndDialog(IDOK);
    return true;
}

void CTsDevListDlg::ShowInConsole(TreeData* device, bool doubleClick) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    app->GetDataDocument().m_pCurrentNode = device;
    CWnd* frame = app->GetMainFrame();
    SelectMainMenuPage(0, frame != nullptr ? frame->m_hWnd : nullptr);
    HWND tree = GetViewWindow(kMonitorTreeCode);
    if (tree != nullptr)
        ::SendMessage(tree, CHqMonitorTreeView::kSelectNodeMessage,
                      reinterpret_cast<WPARAM>(device), 0);
    if (doubleClick) return;
    const std::string name = device->GetName().GetString();
    ShowPageData page;
    page.sourceCode = kMonitorTreeCode;
    page.pageCode = kDevicePageCode;
    page.title = name.c_str();
    FireViewEvent(&page, 1, tree, kMonitorTreeCode);
    if (HWND devicePage = GetViewWindow(kDevicePageCode))
        ::SendMessage(devicePage, kShowNodeMessage, reinterpret_cast<WPARAM>(device), 0);
}
