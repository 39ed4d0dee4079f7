#include "console/controls/moni_stat_to_excel_dlg.h"

#include <utility>
#include <vector>

#include "console/common/requests/monitor_state_export_request.h"
#include "console/controls/excel_delivery.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "outside_office/excel_export.h"
#include "platform/message_box.h"
#include "platform/wnd.h"

namespace {

constexpr int kHeaderTexts[4] = {33335, 33536, 33300, 34078};

CHqDataDocoment* StateExportDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* StateExportObject(const std::string& id) {
    CHqDataDocoment* document = StateExportDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

MoniStatExportHooks StateExportDefaults(MoniStatExportHooks hooks) {
    if (!hooks.notice) hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    if (!hooks.box)
        hooks.box = [](HWND owner, const std::string& text, const std::string& caption) {
            ::MessageBox(owner, text.c_str(), caption.c_str(), MB_OK);
        };
    return hooks;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMoniStatToExcelDlg, CDSDialog)
ON_COMMAND_RANGE(4007, 4011, OnStateCheck)
END_MESSAGE_MAP()

CMoniStatToExcelDlg::CMoniStatToExcelDlg(CWnd* parent, MoniStatExportHooks hooks)
    : CDSDialog(kTemplate, parent), m_hooks(StateExportDefaults(std::move(hooks))) {}

void CMoniStatToExcelDlg::SetHooksForTest(MoniStatExportHooks hooks) {
    m_hooks = StateExportDefaults(std::move(hooks));
}

CMoniStatToExcelDlg::~CMoniStatToExcelDlg() {
    m_listDevices.clear();
    m_listMonitors.clear();
}

BOOL CMoniStatToExcelDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    SetTitleText(GetDataHost().LoadText(kTextTitle).c_str());
    for (int i = 0; i < 5; ++i)
        ::CheckDlgButton(m_hWnd, kStateBoxes[i], m_nStateFlags[i] != 0 ? BST_CHECKED : 0);
    return TRUE;
}

void CMoniStatToExcelDlg::OnStateCheck(UINT id) {
    for (int i = 0; i < 5; ++i)
        if (static_cast<UINT>(kStateBoxes[i]) == id)
            m_nStateFlags[i] = m_nStateFlags[i] == 0 ? 1 : 0;
}

bool CMoniStatToExcelDlg::StateChosen(int state) const {
    switch (state) {
        case 1:
            return m_nStateFlags[0] != 0;
        case 2:
            return m_nStateFlags[1] != 0;
        case 3:
        case 4:
            return m_nStateFlags[2] != 0;
        case 0:
            return m_nStateFlags[3] != 0;
        case 5:
            return m_nStateFlags[4] != 0;
        default:
            return false;
    }
}

std::string CMoniStatToExcelDlg::StateText(int state) {
    static constexpr int kStateTexts[6] = {33144, 34193, 33279, 33929, 33929, 33020};
    if (state < 0 || state > 5) return {};
    return GetDataHost().LoadText(kStateTexts[state]);
}

void CMoniStatToExcelDlg::OnOK() {
    if (m_pNode == nullptr) {
        m_hooks.notice(GetDataHost().LoadText(kTextNoNode));
        return;
    }
    {
        CWaitCursor wait;
        if (m_pNode->m_nType == TreeData::kKindDevice) {
            CCommObj* device = StateExportObject(m_pNode->GetId().GetString());
            if (device != nullptr && device->m_nType == TreeData::kKindDevice)
                AddDeviceWithMonitors(device);
        } else if (m_pNode->m_nType == TreeData::kKindGroup) {
            CollectGroup(m_pNode);
        }
        ExportToExcel();
    }
    EndDialog(IDOK);
}

void CMoniStatToExcelDlg::CollectGroup(TreeData* node) {
    if (node == nullptr) return;
    // Depth first in child order, on a stack of its own: groups can nest deeply.
    struct Level {
        std::vector<TreeData*> children;
        std::size_t next = 0;
    };
    auto levelOf = [](TreeData* parent) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(parent, children);
        return Level{std::vector<TreeData*>(children.begin(), children.end()), 0};
    };
    std::vector<Level> stack;
    stack.push_back(levelOf(node));
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.children.size()) {
            stack.pop_back();
            continue;
        }
        TreeData* child = level.children[level.next++];
        CCommObj* object = StateExportObject(child->GetId().GetString());
        if (object == nullptr) continue;
        if (object->m_nType == TreeData::kKindGroup)
            stack.push_back(levelOf(child));
        else if (object->m_nType == TreeData::kKindDevice)
            AddDeviceWithMonitors(object);
    }
}

void CMoniStatToExcelDlg::AddDeviceWithMonitors(CCommObj* device) {
    if (device == nullptr || device->m_nType != TreeData::kKindDevice) return;
    m_listDevices.push_back(device);
    const std::string prefix = device->m_strId.str() + ".";
    CHqDataDocoment* document = StateExportDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(device->m_strId.str(), node) != 0 ||
        node == nullptr)
        return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        CCommObj* monitor = StateExportObject(child->GetId().GetString());
        if (monitor == nullptr || monitor->m_nType != TreeData::kKindMonitor) continue;
        if (monitor->m_strId.str().rfind(prefix, 0) != 0 || !StateChosen(monitor->m_nState))
            continue;
        m_listMonitors.push_back(monitor);
    }
}

void CMoniStatToExcelDlg::FillStateSheet(office::ExcelExport& book) const {
    office::ExcelSheet* sheet = book.Item("sheet1");
    sheet->ClearValues();
    CDataHost& host = GetDataHost();
    for (int column = 0; column < 4; ++column)
        sheet->SetCell(1, column + 1, host.LoadText(kHeaderTexts[column]));
    int row = 2;
    for (CCommObj* device : m_listDevices) {
        std::string address;
        if (!device->GetPropValueText("_target_ip", address)) address.clear();
        sheet->SetCell(row, 1, device->m_strName.str());
        sheet->SetCell(row, 2, address);
        ++row;
        const std::string prefix = device->m_strId.str() + ".";
        for (CCommObj* monitor : m_listMonitors) {
            if (monitor->m_strId.str().rfind(prefix, 0) != 0) continue;
            sheet->SetCell(row, 3, monitor->m_strName.str());
            sheet->SetCell(row, 4, StateText(monitor->m_nState));
            ++row;
        }
    }
}

bool CMoniStatToExcelDlg::ExportToExcel() {
    CDataHost& host = GetDataHost();
    if (m_listDevices.empty() && m_listMonitors.empty()) {
        m_hooks.notice(host.LoadText(kTextNothing));
        return false;
    }
    office::ExcelExport book;
    FillStateSheet(book);
    if (!DeliverExcelBook(book, "sheet1")) {
        m_hooks.box(m_hWnd, host.LoadText(kTextNotWritten), host.LoadText(kTextNotWrittenCaption));
        return false;
    }
    return true;
}

INT_PTR RunMonitorStateExport(HWND owner, MonitorStateExportRequest& request) {
    CMoniStatToExcelDlg dialog(CWnd::FromHandle(owner));
    CHqDataDocoment* document = StateExportDocument();
    TreeData* node = nullptr;
    if (document != nullptr && !request.id.empty() && document->FindTreeData(request.id, node) == 0)
        dialog.m_pNode = node;
    return dialog.DoModal();
}
