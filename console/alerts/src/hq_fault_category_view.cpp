#include "console/alerts/hq_fault_category_view.h"

#include <memory>

#include "console/alerts/fault_category.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_category_dlg.h"
#include "console/alerts/fault_collection_access.h"
#include "console/alerts/fault_definitions.h"
#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"

namespace alerts {

namespace {

constexpr int kCategoryNameColumn = 34922;
constexpr int kCategoryLabelColumn = 33450;
constexpr int kCategoryNotStored = 34366;
constexpr int kCategoryAdded = 33829;
constexpr int kCategoryAddFailed = 33076;
constexpr int kCategoryEdited = 34105;
constexpr int kCategoryEditFailed = 33328;
constexpr int kCategoryDeleteQuestion = 32946;
constexpr int kCategoryDeleteCaption = 200;
constexpr int kCategoryDeleted = 33704;
constexpr int kCategoryLogAdd = 61;
constexpr int kCategoryLogEdit = 62;
constexpr int kCategoryLogDelete = 63;
constexpr int kCategoryOkCancel = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CHqFaultCategoryView, CHqFaultListView)

CHqFaultCategoryView::CHqFaultCategoryView()
    : m_runDialog([](CFaultCategoryDlg& dialog) { return dialog.DoModal(); }),
      m_collection([]() -> CFaultCategoryCollection* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? GetFaultCategoryCollection(app->GetDataDocument()) : nullptr;
      }) {}

std::unique_ptr<CHqCenterChildView> CHqFaultCategoryView::Make() {
    return std::make_unique<CHqFaultCategoryView>();
}

void CHqFaultCategoryView::AddColumns() {
    CDataHost& host = GetDataHost();
    AddColumn(0, host.LoadText(kCategoryNameColumn), 100);
    AddColumn(1, host.LoadText(kCategoryLabelColumn), 200);
}

CFaultCategory* CHqFaultCategoryView::RowRecord(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<CFaultCategory*>(m_list.GetItemData(row));
}

void CHqFaultCategoryView::WriteRow(int row, const CFaultCategory& category) {
    SetCell(row, 0, category.m_strName);
    SetCell(row, 1, category.m_strLabel);
}

void CHqFaultCategoryView::AppendRow(CFaultCategory& category) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), category.m_strName.c_str());
    if (row < 0) return;
    WriteRow(row, category);
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&category));
}

void CHqFaultCategoryView::FillOnce() {
    CFaultCategoryCollection* collection = m_collection ? m_collection() : nullptr;
    if (collection == nullptr) return;
    if (!collection->m_bLoaded) LoadFaultCategories(*collection);
    for (const auto& [id, category] : collection->m_map) AppendRow(*category);
}

bool CHqFaultCategoryView::RunCommand(UINT command) {
    switch (command) {
        case kCmdAdd:
            AddCategory();
            return true;
        case kCmdEdit:
            EditCategory(m_nSelectedRow);
            return true;
        case kCmdDelete:
            DeleteCategories();
            return true;
        default:
            return false;
    }
}

void CHqFaultCategoryView::OnRowDoubleClicked(int row) { EditCategory(row); }

void CHqFaultCategoryView::AddCategory() {
    CFaultCategoryDlg dialog(this);
    if (m_runDialog(dialog) != IDOK) {
        m_list.Invalidate(FALSE);
        return;
    }
    CDataHost& host = GetDataHost();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", host.GetServerAddress()) != 1) {
        m_notice(host.LoadText(kCategoryNotStored), std::string(), 0);
        return;
    }
    auto category = std::make_unique<CFaultCategory>(dialog.m_result);
    if (!AddFaultCategory(lease.Key(), *category)) {
        m_log(kCategoryLogAdd, host.LoadText(kCategoryAddFailed));
        m_notice(host.LoadText(kCategoryNotStored), std::string(), 0);
        return;
    }
    CFaultCategoryCollection* collection = m_collection ? m_collection() : nullptr;
    if (collection != nullptr) {
        AppendRow(*category);
        const int id = category->m_nCategoryId;
        FileDefinition(collection->m_map, id, std::move(category));
    }
    m_log(kCategoryLogAdd, host.LoadText(kCategoryAdded));
    m_list.Invalidate(FALSE);
}

void CHqFaultCategoryView::EditCategory(int row) {
    CFaultCategory* record = RowRecord(row);
    if (record == nullptr) return;  // nothing selected
    CFaultCategoryDlg dialog(this);
    dialog.m_pCategory = record;
    if (m_runDialog(dialog) != IDOK) {
        m_list.Invalidate(FALSE);
        return;
    }
    CDataHost& host = GetDataHost();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", host.GetServerAddress()) != 1) {
        m_notice(host.LoadText(kCategoryNotStored), std::string(), 0);
        return;
    }
    CFaultCategory edited = dialog.m_result;
    edited.m_nCategoryId = record->m_nCategoryId;
    if (!SaveFaultCategory(lease.Key(), edited)) {
        m_log(kCategoryLogEdit, host.LoadText(kCategoryEditFailed));
        m_notice(host.LoadText(kCategoryNotStored), std::string(), 0);
        return;
    }
    *record = std::move(edited);
    WriteRow(row, *record);
    m_log(kCategoryLogEdit, host.LoadText(kCategoryEdited));
    m_list.Invalidate(FALSE);
}

void CHqFaultCategoryView::DeleteCategories() {
    CDataHost& host = GetDataHost();
    if (m_notice(host.LoadText(kCategoryDeleteQuestion), host.LoadText(kCategoryDeleteCaption),
                 kCategoryOkCancel) != 1)
        return;
    CFaultCategoryCollection* collection = m_collection ? m_collection() : nullptr;
    const std::vector<int> rows = SelectedRows();
    // From the bottom up, so the indexes of the rows still to go stay valid.
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        CFaultCategory* record = RowRecord(*at);
        if (record == nullptr) continue;
        if (!DeleteFaultCategory(*record, host.GetServerAddress())) continue;  // says nothing
        m_list.DeleteItem(*at);
        if (collection != nullptr) TakeDefinition(collection->m_map, record->m_nCategoryId);
        m_log(kCategoryLogDelete, host.LoadText(kCategoryDeleted));
    }
    m_nSelectedRow = -1;
    ApplyBarRule();
    m_list.Invalidate(FALSE);
}

}  // namespace alerts
