#include "console/alerts/hq_fault_statis_view.h"

#include <memory>

#include "console/alerts/fault_category.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_collection_access.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_report_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/text_format.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/pages/report/report_page_events.h"

namespace alerts {

namespace {

constexpr int kStatisLabelColumn = 34922;
constexpr int kStatisTypeColumn = 33888;
constexpr int kStatisMakeColumn = 34728;
constexpr int kStatisSendColumn = 34104;
constexpr int kStatisCategoriesColumn = 34155;
constexpr int kStatisDay = 34480;
constexpr int kStatisWeek = 33208;
constexpr int kStatisMonth = 34103;
constexpr int kStatisYes = 33225;
constexpr int kStatisNo = 34126;
constexpr int kStatisSendTo = 34251;
constexpr int kStatisNotStored = 33076;
constexpr int kStatisDeleteQuestion = 34727;
constexpr int kStatisDeleteCaption = 199;
constexpr int kStatisNotDeleted = 32968;
constexpr int kStatisLogAdd = 111;
constexpr int kStatisLogEdit = 112;
constexpr int kStatisLogDelete = 113;
constexpr int kStatisOkCancel = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CHqFaultStatisView, CHqFaultListView)

BEGIN_MESSAGE_MAP(CHqFaultStatisView, CHqFaultListView)
ON_MESSAGE(CHqFaultStatisView::kDeletedMessage, OnDefinitionDeleted)
ON_MESSAGE(CHqFaultStatisView::kEditMessage, OnEditDefinition)
END_MESSAGE_MAP()

CHqFaultStatisView::CHqFaultStatisView()
    : m_runDialog([](CFaultReportDlg& dialog) { return dialog.DoModal(); }),
      m_definitions([]() -> CFaultCollection* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? GetFaultCollection(app->GetDataDocument()) : nullptr;
      }),
      m_categories([]() -> CFaultCategoryCollection* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? GetFaultCategoryCollection(app->GetDataDocument()) : nullptr;
      }),
      m_showReportPage([this](const std::string& title) {
          ShowReportsBar(m_hWnd, "TOOL_FAULTREPORT");
          ShowReportsPage(m_hWnd, kReportPageCode, title);
      }) {}

std::unique_ptr<CHqCenterChildView> CHqFaultStatisView::Make() {
    return std::make_unique<CHqFaultStatisView>();
}

void CHqFaultStatisView::AddColumns() {
    CDataHost& host = GetDataHost();
    AddColumn(0, host.LoadText(kStatisLabelColumn), 50);
    AddColumn(1, host.LoadText(kStatisTypeColumn), 100);
    AddColumn(2, host.LoadText(kStatisMakeColumn), 100);
    AddColumn(3, host.LoadText(kStatisSendColumn), 100);
    AddColumn(4, host.LoadText(kStatisCategoriesColumn), 100);
}

CFaultData* CHqFaultStatisView::RowRecord(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CFaultData*>(m_list.GetItemData(row));
}

std::vector<std::string> CHqFaultStatisView::RowTexts(const CFaultData& definition) {
    CDataHost& host = GetDataHost();
    std::string type;
    switch (definition.m_nType) {
        case CFaultData::kTypeDay:
            type = host.LoadText(kStatisDay);
            break;
        case CFaultData::kTypeWeek:
            type = host.LoadText(kStatisWeek);
            break;
        case CFaultData::kTypeMonth:
            type = host.LoadText(kStatisMonth);
            break;
        default:
            break;
    }
    const std::string make =
        definition.m_bMakeReport ? host.LoadText(kStatisYes) : host.LoadText(kStatisNo);
    const std::string send = definition.m_bSendReport
                                 ? FormatText(host.LoadText(kStatisSendTo), {definition.m_strEmail})
                                 : host.LoadText(kStatisNo);
    std::string names;
    const CFaultCategoryCollection* categories = m_categories ? m_categories() : nullptr;
    for (int id : definition.m_scope) {
        const CFaultCategory* category =
            categories != nullptr ? FindDefinition(categories->m_map, id) : nullptr;
        if (category != nullptr) names += category->m_strName + ",";
    }
    return {definition.m_strLabel, type, make, send, names};
}

void CHqFaultStatisView::WriteRow(int row, const CFaultData& definition) {
    const std::vector<std::string> texts = RowTexts(definition);
    for (int column = 0; column < static_cast<int>(texts.size()); ++column)
        SetCell(row, column, texts[column]);
    // The flags sort as numbers.
    m_list.SetCellSortValue(row, 2, vorn::VariableData(definition.m_bMakeReport));
    m_list.SetCellSortValue(row, 3, vorn::VariableData(definition.m_bSendReport));
}

void CHqFaultStatisView::AppendRow(CFaultData& definition) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), definition.m_strLabel.c_str());
    if (row < 0) return;
    WriteRow(row, definition);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&definition));
}

void CHqFaultStatisView::FillOnce() {
    CFaultCollection* definitions = m_definitions ? m_definitions() : nullptr;
    CFaultCategoryCollection* categories = m_categories ? m_categories() : nullptr;
    const std::string server = GetDataHost().GetServerAddress();
    if (definitions != nullptr && !definitions->m_bLoaded)
        LoadFaultReportDefs(*definitions, server);
    if (categories != nullptr && !categories->m_bLoaded) LoadFaultCategories(*categories);
    if (definitions == nullptr) return;
    for (const auto& [id, definition] : definitions->m_map) AppendRow(*definition);
}

bool CHqFaultStatisView::RunCommand(UINT command) {
    switch (command) {
        case kCmdAdd:
            AddDefinition();
            return true;
        case kCmdEdit: {
            CFaultData* record = RowRecord(m_nSelectedRow);
            if (record == nullptr) return true;
            EditDefinition(record);
            // The tree's node shows the label, changed or not.
            m_tell(kReportsTreeCode, kEditMessage, reinterpret_cast<LPARAM>(record));
            return true;
        }
        case kCmdDelete:
            DeleteDefinitions();
            return true;
        default:
            return false;
    }
}

void CHqFaultStatisView::OnRowClicked() { ShowReportsBar(m_hWnd, kBarKey); }

void CHqFaultStatisView::OnRowDoubleClicked(int row) {
    CFaultData* record = RowRecord(row);
    if (record == nullptr) return;
    const LPARAM definition = reinterpret_cast<LPARAM>(record);
    m_tell(kReportPageCode, kShowReportMessage, definition);
    if (m_showReportPage) m_showReportPage(record->m_strLabel);
    m_tell(kReportsTreeCode, kSelectMessage, definition);
}

void CHqFaultStatisView::AddDefinition() {
    CFaultReportDlg dialog(this);
    dialog.m_pCategories = m_categories ? m_categories() : nullptr;
    if (m_runDialog(dialog) != IDOK) {
        m_list.Invalidate(FALSE);
        return;
    }
    CDataHost& host = GetDataHost();
    CKeyHandleLease lease;
    auto definition = std::make_unique<CFaultData>(dialog.m_result);
    if (AcquireKeyHandle(&lease, "ZQ_INI", host.GetServerAddress()) != 1 ||
        !AddFaultReportDef(lease.Key(), *definition)) {
        m_notice(host.LoadText(kStatisNotStored), std::string(), 0);
        return;
    }
    CFaultCollection* definitions = m_definitions ? m_definitions() : nullptr;
    if (definitions == nullptr) return;
    CFaultData& stored = *definition;
    AppendRow(stored);
    FileDefinition(definitions->m_map, stored.m_nFaultId, std::move(definition));
    m_tell(kReportsTreeCode, kAddedMessage, reinterpret_cast<LPARAM>(&stored));
    m_log(kStatisLogAdd, stored.m_strLabel);
    m_list.Invalidate(FALSE);
}

bool CHqFaultStatisView::EditDefinition(CFaultData* record) {
    CFaultReportDlg dialog(this);
    dialog.m_pDefinition = record;
    dialog.m_pCategories = m_categories ? m_categories() : nullptr;
    if (m_runDialog(dialog) != IDOK) {
        m_list.Invalidate(FALSE);
        return false;
    }
    CDataHost& host = GetDataHost();
    CKeyHandleLease lease;
    CFaultData edited = dialog.m_result;
    edited.m_nFaultId = record->m_nFaultId;
    if (AcquireKeyHandle(&lease, "ZQ_INI", host.GetServerAddress()) != 1 ||
        !SaveFaultReportDef(edited, lease.Key())) {
        m_notice(host.LoadText(kStatisNotStored), std::string(), 0);
        return true;
    }
    *record = std::move(edited);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const CFaultData* shown = RowRecord(row);
        if (shown != nullptr && shown->m_nFaultId == record->m_nFaultId) WriteRow(row, *shown);
    }
    m_log(kStatisLogEdit, record->m_strLabel);
    m_list.Invalidate(FALSE);
    return true;
}

void CHqFaultStatisView::RemoveRowsOf(const CFaultData* definition, bool log) {
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (RowRecord(row) != definition) continue;
        m_list.DeleteItem(row);
        if (log) m_log(kStatisLogDelete, definition->m_strLabel);
    }
}

void CHqFaultStatisView::DeleteDefinitions() {
    CDataHost& host = GetDataHost();
    if (m_notice(host.LoadText(kStatisDeleteQuestion), host.LoadText(kStatisDeleteCaption),
                 kStatisOkCancel) != 1)
        return;
    std::vector<CFaultData*> chosen;
    const std::vector<int> rows = SelectedRows();
    for (auto at = rows.rbegin(); at != rows.rend(); ++at)
        if (CFaultData* record = RowRecord(*at)) chosen.push_back(record);
    CFaultCollection* definitions = m_definitions ? m_definitions() : nullptr;
    for (CFaultData* record : chosen) {
        if (!DeleteFaultReportDef(*record, host.GetServerAddress())) {
            m_notice(host.LoadText(kStatisNotDeleted), std::string(), 0);
            continue;
        }
        RemoveRowsOf(record, true);
        const LPARAM definition = reinterpret_cast<LPARAM>(record);
        m_tell(kReportPageCode, kBlankReportMessage, definition);
        m_tell(kReportsTreeCode, kDeletedMessage, definition);
        if (definitions != nullptr) TakeDefinition(definitions->m_map, record->m_nFaultId);
    }
    m_nSelectedRow = -1;
    ApplyBarRule();
    m_list.Invalidate(FALSE);
}

LRESULT CHqFaultStatisView::OnDefinitionDeleted(WPARAM, LPARAM lParam) {
    if (lParam != 0) RemoveRowsOf(reinterpret_cast<const CFaultData*>(lParam), false);
    m_nSelectedRow = -1;
    ApplyBarRule();
    m_list.Invalidate(FALSE);
    return 0;
}

LRESULT CHqFaultStatisView::OnEditDefinition(WPARAM, LPARAM lParam) {
    if (lParam != 0) EditDefinition(reinterpret_cast<CFaultData*>(lParam));
    return 0;
}

}  // namespace alerts
