#include "console/pages/view/device_info_list_page.h"

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/monitor_stat_request.h"
#include "console/controls/list_export.h"
#include "console/controls/wait_dialog.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/custom_menu.h"
#include "console/pages/node/node_page_context.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr unsigned kNumberTitle = 34115;
constexpr unsigned kTypeTitle = 33517;
constexpr unsigned kNameTitle = 33841;

std::string DeviceInfoText(unsigned id) { return NodeText(static_cast<int>(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CDeviceInfoListPage, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDeviceInfoListPage::CDeviceInfoListPage(const Shape& shape) : m_shape(shape) {
    m_hooks.choose = [this](MonitorStatRequest& request) { return RunDialog(m_hWnd, request); };
    m_hooks.wait = [](CWaitDialog& box) { return box.DoModal(); };
    m_hooks.notice = [](const std::string& text) { return ShowNoticeBox(text, std::string(), 0); };
    m_hooks.text = [](const std::string& title, CDSListCtrl& list) {
        ExportListToTextFile(title, list);
    };
    m_hooks.excel = [](const std::string& title, CDSListCtrl& list) {
        ExportListToExcel(title, list);
    };
    m_hooks.load = [](CCommObj& object, const std::string& id) {
        object.LoadFromTree(CString(GetDataHost().GetServerAddress().c_str()), CString(id.c_str()),
                            0);
    };
    m_hooks.value = [](CCommObj& object, const std::string& path) {
        return std::string(object.GetTemplatePropText(CString(path.c_str())).GetString());
    };
    m_hooks.templateFields = &CDeviceInfoListPage::LocalTemplateFields;
    m_hooks.typeLabel = &CDeviceInfoListPage::TemplateTypeLabel;
    m_hooks.serverTime = []() -> std::int64_t {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetServerTime().GetTime() : 0;
    };
}

CDeviceInfoListPage::~CDeviceInfoListPage() { m_collector.Stop(); }

int CDeviceInfoListPage::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x409, CRect(0, 0, 100, 100), this,
                       m_shape.listId))
        return -1;
    m_list.InsertColumn(0, DeviceInfoText(kNumberTitle).c_str(), LVCFMT_LEFT, 50);
    m_list.InsertColumn(1, DeviceInfoText(kTypeTitle).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, DeviceInfoText(kNameTitle).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(3, DeviceInfoText(m_shape.addressTitle).c_str(), LVCFMT_LEFT, 100);
    for (int column = 0; column < kFixedColumns; ++column) m_list.EnableColumnSort(column);
    RecalcTitleLayout();
    return 0;
}

void CDeviceInfoListPage::OnDestroy() {
    // Nothing the worker reads may go while it runs.
    m_collector.Stop();
    CHqCenterChildView::OnDestroy();
}

void CDeviceInfoListPage::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

LRESULT CDeviceInfoListPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The page's shown notice and its worker's done message (each page has its own number).
    if (message == kShownMessage) {
        if (!m_bColumnsAdded) {
            AddTemplateColumns();
            AddExtraColumns();
            m_bColumnsAdded = true;
        }
        return 0;
    } else if (message == m_shape.doneMessage) {
        if (m_pWaitBox != nullptr && ::IsWindow(m_pWaitBox->m_hWnd))
            m_pWaitBox->PostMessage(WM_COMMAND, IDOK, 0);
        return 0;
    }
    return CHqCenterChildView::WindowProc(message, wParam, lParam);
}

// ---- Columns ----

void CDeviceInfoListPage::AddTemplateColumns() {
    if (!m_hooks.templateFields) return;
    for (const auto& [name, label] : m_hooks.templateFields(m_shape.templateGroup)) {
        // Only a field with a column has cells: rows never shift against the header.
        m_fields.push_back(name);
        const int column = m_list.GetColumnCount();
        m_list.InsertColumn(column, label.c_str(), LVCFMT_LEFT, m_shape.fieldWidth);
        m_list.EnableColumnSort(column);
    }
}

std::vector<std::pair<std::string, std::string>> CDeviceInfoListPage::LocalTemplateFields(
    const std::string& templateGroup) {
    std::vector<std::pair<std::string, std::string>> out;
    void* key = nullptr;
    const std::string group = "_Comm\\Property\\SelfGetProperty\\" + templateGroup;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "EntityTemplate", "", 8) == 1 &&
        ARB_ReopenSubKey(key, group, 8) == 1) {
        std::list<std::string> names;
        if (ARB_SelectSubKeys(key, names) == 1)
            for (const std::string& name : names) {
                if (ARB_ReopenSubKey(key, group + "\\" + name, 8) != 1) continue;
                std::string label;
                if (ReadTreePropertyString("zqlabel", label, key)) out.emplace_back(name, label);
            }
    }
    ARB_CloseARBHandle(key);
    return out;
}

std::string CDeviceInfoListPage::TemplateTypeLabel(CCommObj& object) {
    const std::string type = NodeObjectProperty(object, "zqdevicetype");
    if (type.empty()) return std::string();
    void* key = nullptr;
    std::string label;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "EntityTemplate", type, 8) == 1)
        ReadTreePropertyString("zqlabel", label, key);
    ARB_CloseARBHandle(key);
    return label.empty()
               ? std::string()
               : CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(), label);
}

std::string CDeviceInfoListPage::TemplateValue(CCommObj& object, const std::string& group,
                                               const std::string& field) {
    return m_hooks.value ? m_hooks.value(object, group + "\\" + field) : std::string();
}

// ---- Search ----

BOOL CDeviceInfoListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kSearchCommand:
            Search();
            break;
        case kTextExportCommand:
            ExportText();
            break;
        case kExcelExportCommand:
            ExportExcel();
            break;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CDeviceInfoListPage::Search() {
    MonitorStatRequest request;
    request.mode = m_shape.chooserMode;
    if (m_hooks.choose(request) != IDOK) return;
    if (request.deviceIds.empty()) {
        m_hooks.notice(DeviceInfoText(kEmptyChoiceText));
        return;
    }
    m_scope.assign(request.deviceIds.begin(), request.deviceIds.end());
    if (!TakeChoice(request)) return;
    m_list.DeleteAllItems();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    TreeData* root = app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    m_collector.Start(
        m_hWnd, m_shape.doneMessage,
        CDeviceInfoCollector::Targets(root, m_scope, m_shape.skipWithoutObject),
        [this](const DeviceInfoTarget& target, DeviceInfoRow& row, std::stop_token stop) {
            return Visit(target, row, stop);
        },
        m_hooks.delay);
    auto box = std::make_unique<CWaitDialog>(this);
    box->m_strMessage = DeviceInfoText(WaitText());
    m_pWaitBox = box.get();
    const INT_PTR answer = m_hooks.wait(*box);
    m_pWaitBox = nullptr;
    if (answer != IDOK) {
        // Cancelled: the worker ends at its next device and what it found is dropped.
        m_collector.Stop();
        return;
    }
    Fill(m_collector.TakeRows());
}

void CDeviceInfoListPage::Fill(const std::vector<DeviceInfoRow>& rows) {
    for (const DeviceInfoRow& row : rows) {
        const int r = m_list.GetItemCount();
        const std::string number = std::to_string(r + 1);
        m_list.InsertItem(r, number.c_str());
        m_list.SetCellSortValue(r, 0, vorn::VariableData(static_cast<std::int64_t>(r + 1)));
        if (row.object == nullptr) continue;
        std::vector<std::string> cells{
            m_hooks.typeLabel ? m_hooks.typeLabel(*row.object) : std::string(), std::string(),
            NodeObjectProperty(*row.object, "_target_ip")};
        TreeData* node = nullptr;
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            if (app->GetDataDocument().FindTreeData(row.id, node) == 0 && node != nullptr)
                cells[1] = node->GetName().str();
        for (std::string& cell : RowCells(row)) cells.push_back(std::move(cell));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            if (column >= m_list.GetColumnCount()) break;
            m_list.SetItemText(r, column, cells[i].c_str());
            m_list.SetCellSortValue(r, column, vorn::VariableData(cells[i].c_str()));
        }
    }
    m_list.Relayout();
    m_list.Redraw();
}

// ---- The menu and the exports ----

BOOL CDeviceInfoListPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd && header->code == NM_RCLICK) {
        CCustomMenu menu;
        if (menu.Create()) {
            menu.LoadMenu(m_shape.menuKey);
            POINT at{};
            ::GetCursorPos(&at);
            menu.TrackPopupMenu(2, at.x, at.y, this);
        }
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

void CDeviceInfoListPage::ExportText() {
    m_hooks.text(DeviceInfoText(m_shape.exportTitle), m_list);
}

void CDeviceInfoListPage::ExportExcel() {
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(DeviceInfoText(kEmptyListText));
        return;
    }
    m_hooks.excel(DeviceInfoText(m_shape.exportTitle), m_list);
}
