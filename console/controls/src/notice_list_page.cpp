#include "console/controls/notice_list_page.h"

#include "console/common/alert_rules_source.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/hq_navigation_history.h"
#include "datalane/datalane.h"
#include "platform/window.h"

namespace {

constexpr char kRecordIdEquals = 2;

}  // namespace

NoticeRecordSource NoticeRecordSource::Datalane() {
    // One handle set per refresh, shared by the three calls.
    struct Handles {
        void* db = nullptr;
    };
    auto handles = std::make_shared<Handles>();
    NoticeRecordSource source;
    source.open = [handles] {
        return OpenDB(GetDataHost().GetServerAddress(), "zqdb", "", "", handles->db, 1) == 1;
    };
    source.read = [handles](const std::string& table, std::int64_t recordId,
                            std::map<std::string, vorn::VariableData>& fields) {
        void* records = nullptr;
        void* cursor = nullptr;
        bool found = false;
        // Mode 2 selects the record whose id equals `recordId`; the server refuses mode 0.
        if (SelectRecordByRID(handles->db, records, table, recordId, kRecordIdEquals) == 1 &&
            GetCursor(records, cursor) == 1) {
            std::int64_t id = 0;
            vorn::TimeFace time;
            found = CursorNext(cursor, fields, id, time) == 1;
        }
        if (cursor != nullptr) CloseCRHandle(cursor);
        if (records != nullptr) CloseRSHandle(records);
        return found;
    };
    source.close = [handles] {
        if (handles->db != nullptr) CloseDBHandle(handles->db);
    };
    return source;
}

NoticeLookups DocumentNoticeLookups() {
    NoticeLookups lookups;
    lookups.alertName = [](int alertId, std::string& name) {
        AlertRuleInfo rule;
        if (!FindAlertRule(alertId, rule)) return false;
        name = rule.label;
        return true;
    };
    lookups.node = [](const std::string& id) -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        TreeData* node = nullptr;
        if (app == nullptr || app->GetDataDocument().FindTreeData(id, node) != 0) return nullptr;
        return node;
    };
    lookups.object = [](const std::string& id) -> CCommObj* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
        return object;
    };
    lookups.sendTypeText = [](int code) { return CHqMainFrame::GetCodeText(code); };
    lookups.text = [](unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); };
    lookups.pluginLabel = [](CCommObj* monitor) {
        CDataHost& host = GetDataHost();
        return monitor->GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile()).str();
    };
    return lookups;
}

CNoticeListPage::CNoticeListPage(UINT templateId, CWnd* parent)
    : CDSDialog(templateId, parent), m_openObject([](TreeData* node) { OpenTreeObject(node); }) {}

BOOL CNoticeListPage::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect place;
    if (HWND placeholder = ::GetDlgItem(m_hWnd, kListId)) {
        ::GetWindowRect(placeholder, &place);
        ScreenToClient(&place);
        ::ShowWindow(placeholder, SW_HIDE);
        ::SetWindowLongPtr(placeholder, GWLP_ID, 0);  // the list takes the id
    }
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kListStyle, place, this,
                  kListId);
    int index = 0;
    for (const Column& column : Columns()) {
        const std::string heading = column.literal != nullptr
                                        ? std::string(column.literal)
                                        : GetDataHost().LoadText(static_cast<int>(column.text));
        m_list.InsertColumn(index++, heading.c_str(), column.format, column.width);
    }
    return TRUE;
}

int CNoticeListPage::InsertTopRow(const NoticeRowCells& row, LPARAM data) {
    const int index = m_list.InsertItem(0, row.cells[0].c_str());
    if (index < 0) return index;
    const int columns = static_cast<int>(Columns().size());
    for (int column = 1; column < columns && column < static_cast<int>(row.cells.size()); ++column)
        m_list.SetItemText(index, column, row.cells[static_cast<std::size_t>(column)].c_str());
    if (row.imageColumn >= 0) {
        m_list.SetCellString(index, row.imageColumn, row.imageKey.c_str());
        m_list.MarkCell(index, row.imageColumn, TRUE);
    }
    m_list.SetItemData(index, data);
    return index;
}
