#include "console/controls/input_excel_dlg.h"

#include <map>
#include <utility>

#include "arborstore/arborstore.h"
#include "console/common/requests/excel_import_request.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/controls/excel_import.h"
#include "console/controls/text_pattern.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "outside_office/excel_book.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/wnd.h"

namespace {

CHqDataDocoment* ImportDialogDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

bool ChooseWorkbook(CWnd& owner, std::string& path) {
    const std::string filter =
        FillTextPattern("%s(*.xls;*.xlsx)|*.xls;*.xlsx||",
                        GetDataHost().LoadText(CInputExcelDlg::kTextWorkbookFilter));
    CFileDialog dialog(TRUE, nullptr, "*.xls;*.xlsx", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.c_str(), &owner);
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName().GetString();
    return true;
}

InputExcelHooks WithDefaults(InputExcelHooks hooks) {
    if (!hooks.chooseFile) hooks.chooseFile = &ChooseWorkbook;
    if (!hooks.lease)
        hooks.lease = [](CKeyHandleLease& lease) {
            return AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) == 1;
        };
    if (!hooks.save)
        hooks.save = [](CCommObj& object, CKeyHandleLease& lease) {
            CHqDataDocoment* document = ImportDialogDocument();
            if (document == nullptr || lease.m_pHandle == nullptr) return false;
            // The handle may have been moved by an earlier save: back to the table's root.
            if (!lease.m_pHandle->Open(GetDataHost().GetServerAddress())) return false;
            return document->SaveCommObjWithKey(&object, lease.Key()) == 0;
        };
    if (!hooks.notice) hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    return hooks;
}

bool KeyHidden(void*& key) { return GetTreePropertyInt("zqishide", 0, key) == 1; }

std::list<std::string> KeysBelow(void*& key) {
    std::list<std::string> names;
    if (ARB_SelectSubKeys(key, names) != 1) names.clear();
    return names;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInputExcelDlg, CDSDialog)
ON_BN_CLICKED(kImportDevicesButton, OnImportDevices)
ON_BN_CLICKED(kImportMonitorsButton, OnImportMonitors)
ON_BN_CLICKED(kExportDevicesButton, OnExportDevices)
ON_BN_CLICKED(kExportMonitorsButton, OnExportMonitors)
ON_MESSAGE(kMsgLogLine, OnLogLine)
ON_MESSAGE(kMsgRefreshNode, OnRefreshNode)
ON_MESSAGE(kMsgImportEnded, OnImportEnded)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CInputExcelDlg::CInputExcelDlg(CWnd* parent, InputExcelHooks hooks)
    : CDSDialog(kTemplate, parent), m_hooks(WithDefaults(std::move(hooks))) {}

CInputExcelDlg::~CInputExcelDlg() { StopMonitorImport(); }

void CInputExcelDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kImportMonitorsButton, m_btnImportMonitors);
}

BOOL CInputExcelDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    SetTitleText(GetDataHost().LoadText(kTextTitle).c_str());
    return TRUE;
}

TreeData* CInputExcelDlg::ExportNode() const {
    CHqDataDocoment* document = ImportDialogDocument();
    if (document == nullptr) return nullptr;
    TreeData* node = nullptr;
    if (!m_strNodeId.empty() && document->FindTreeData(m_strNodeId, node) == 0 && node != nullptr)
        return node;
    return static_cast<TreeData*>(document->m_pCurrentNode);
}

// ---- Collecting device types and template paths -----------------------------------------------

int CInputExcelDlg::CollectDeviceTypes(TreeData* node, std::list<std::string>& types) {
    if (node == nullptr) return 0;
    CHqDataDocoment* document = ImportDialogDocument();
    // Depth first in child order, without recursion: trees can be deep.
    std::vector<TreeData*> pending{node};
    while (!pending.empty()) {
        TreeData* current = pending.back();
        pending.pop_back();
        if (current->m_nType == TreeData::kKindMonitor) continue;
        if (current->m_nType == TreeData::kKindDevice) {
            CCommObj* object = nullptr;
            std::string type;
            if (document != nullptr &&
                document->FindCommObj(current->GetId().GetString(), object) == 0 &&
                object != nullptr && object->m_nType == TreeData::kKindDevice &&
                object->GetDeviceTypeString(type)) {
                bool known = false;
                for (const std::string& t : types) known = known || t == type;
                if (!known) types.push_back(type);
            }
            continue;
        }
        std::list<TreeData*> children;
        TreeData::CopyChildren(current, children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return 1;
}

void CInputExcelDlg::AddTemplatePath(void*& key, const std::string& path,
                                     std::list<std::string>& paths) {
    if (ARB_ReopenSubKey(key, path, 8) != 1) return;
    if (!KeyHidden(key)) {
        bool known = false;
        for (const std::string& p : paths) known = known || p == path;
        if (!known) paths.push_back(path);
    }
    const std::string below = path + "\\SubDevice";
    if (ARB_ReopenSubKey(key, below, 8) != 1) return;
    for (const std::string& sub : KeysBelow(key)) AddTemplatePath(key, below + "\\" + sub, paths);
}

void CInputExcelDlg::CollectTemplateTypes(std::list<std::string>& paths) {
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "EntityTemplate", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        return;
    }
    std::list<std::string> types;
    for (const std::string& kind : KeysBelow(key)) {
        if (ARB_ReopenSubKey(key, kind, 8) != 1 || KeyHidden(key)) continue;
        for (const std::string& type : KeysBelow(key)) {
            const std::string path = kind + "\\" + type;
            if (ARB_ReopenSubKey(key, path, 8) == 1 && !KeyHidden(key)) types.push_back(path);
            ARB_ReopenSubKey(key, kind, 8);
        }
    }
    for (const std::string& type : types) {
        if (ARB_ReopenSubKey(key, type, 8) != 1) continue;
        for (const std::string& sub : KeysBelow(key))
            AddTemplatePath(key, type + "\\" + sub, paths);
    }
    ARB_CloseARBHandle(key);
}

// ---- The device import -------------------------------------------------------------------------

void CInputExcelDlg::OnImportDevices() {
    std::string path;
    if (!m_hooks.chooseFile(*this, path)) return;
    ImportDevices(path);
}

void CInputExcelDlg::ImportDevices(const std::string& path) {
    CWaitCursor wait;
    CDataHost& host = GetDataHost();
    std::list<std::string> paths;
    CollectTemplateTypes(paths);
    CDeviceTypeOutList types;
    const std::vector<std::string> typeNames(paths.begin(), paths.end());
    // The devices the loader files under the types are not used here.
    if (!LoadEntityInputProperties(types, typeNames, host.GetServerAddress(), nullptr)) return;
    office::ExcelBook book;
    if (book.started() != 1) {
        m_hooks.notice(host.LoadText(kTextNoExcel));
        return;
    }
    if (book.Open(path) != 1) {
        m_hooks.notice(host.LoadText(office::ExcelBook::IsBinaryWorkbook(path) ? kTextBinaryWorkbook
                                                                               : kTextNotOpened));
        return;
    }
    std::map<std::string, DeviceImportRow> rows;
    for (const auto& type : types) {
        if (type->m_strLabel.empty() || book.SelectSheet(type->m_strLabel) != 1) continue;
        ReadDeviceSheet(book, *type, rows);
        book.CloseSheet();
    }
    book.CloseWorkbook();
    CKeyHandleLease lease;
    if (!m_hooks.lease(lease)) {
        m_hooks.notice(host.LoadText(kTextNoLease));
        return;
    }
    CHqDataDocoment* document = ImportDialogDocument();
    HWND tree = GetViewWindow(kMonitorTreeCode);
    for (const auto& [id, row] : rows) {
        CCommObj* device = nullptr;
        if (document == nullptr || document->FindCommObj(id, device) != 0 || device == nullptr ||
            device->m_nType != TreeData::kKindDevice)
            continue;
        if (!LoadForImport(*device) || !ApplyDeviceRow(*device, row) ||
            !m_hooks.save(*device, lease))
            continue;
        TreeData* node = nullptr;
        if (tree != nullptr && document->FindTreeData(id, node) == 0 && node != nullptr)
            ::PostMessage(tree, kMsgRefreshNode, 0, reinterpret_cast<LPARAM>(node));
    }
    m_hooks.notice(host.LoadText(kTextDevicesDone));
}

// ---- The monitor import ------------------------------------------------------------------------

void CInputExcelDlg::OnImportMonitors() {
    if (m_job != nullptr) return;  // one import at a time
    std::string path;
    if (!m_hooks.chooseFile(*this, path)) return;
    StartMonitorImport(path);
}

void CInputExcelDlg::StartMonitorImport(const std::string& path) {
    if (m_job != nullptr) return;
    m_strPath = path;
    if (CWnd* button = GetDlgItem(kImportMonitorsButton)) button->EnableWindow(FALSE);
    UpdateData(FALSE);
    const HWND self = m_hWnd;
    m_jobLease = std::make_unique<CKeyHandleLease>();
    CKeyHandleLease* lease = m_jobLease.get();
    CMonitorImportJob::Hooks hooks;
    hooks.log = [self](const std::string& line) {
        PostHandedText(self, kMsgLogLine, NewHandedText(line), HandedTextSlot::kLParam, 0);
    };
    hooks.lease = [this, lease] { return m_hooks.lease(*lease); };
    hooks.save = [this, lease](CCommObj& monitor) { return m_hooks.save(monitor, *lease); };
    hooks.saved = [self](TreeData* node) {
        ::PostMessage(self, kMsgRefreshNode, 0, reinterpret_cast<LPARAM>(node));
    };
    hooks.finished = [self, lease](CMonitorImportJob::End end) {
        // The lease goes back as soon as the import is over.
        if (lease->m_pHandle != nullptr) {
            ReturnKeyHandle(lease->m_pHandle, lease->m_pPool);
            lease->m_pHandle = nullptr;
            lease->m_pPool = nullptr;
        }
        ::PostMessage(self, kMsgImportEnded, static_cast<WPARAM>(end), 0);
    };
    m_job = std::make_unique<CMonitorImportJob>(path, std::move(hooks));
    m_job->Start();
}

void CInputExcelDlg::StopMonitorImport() {
    if (m_job == nullptr) return;
    m_job->Stop();
    m_job.reset();
    m_jobLease.reset();
    if (m_hWnd != nullptr) {
        DrainQueuedLines();
        if (CWnd* button = GetDlgItem(kImportMonitorsButton)) button->EnableWindow(TRUE);
    }
}

void CInputExcelDlg::DrainQueuedLines() {
    MSG msg;
    while (::PeekMessage(&msg, m_hWnd, kMsgLogLine, kMsgLogLine, PM_REMOVE))
        FreeHandedText(reinterpret_cast<char*>(msg.lParam));
    // Saved monitors still get their nodes refreshed.
    while (::PeekMessage(&msg, m_hWnd, kMsgRefreshNode, kMsgRefreshNode, PM_REMOVE))
        OnRefreshNode(msg.wParam, msg.lParam);
    while (::PeekMessage(&msg, m_hWnd, kMsgImportEnded, kMsgImportEnded, PM_REMOVE)) {
    }
}

LRESULT CInputExcelDlg::OnImportEnded(WPARAM, LPARAM) {
    // The worker has ended (its last act was this post): join it and give the button back.
    if (m_job != nullptr) {
        m_job->Stop();
        m_job.reset();
        m_jobLease.reset();
    }
    if (CWnd* button = GetDlgItem(kImportMonitorsButton)) button->EnableWindow(TRUE);
    return 0;
}

LRESULT CInputExcelDlg::OnLogLine(WPARAM, LPARAM lParam) {
    HandedText text(reinterpret_cast<char*>(lParam));
    if (text != nullptr) AppendLog(text.get());
    return 0;
}

void CInputExcelDlg::AppendLog(const std::string& text) {
    HWND edit = ::GetDlgItem(m_hWnd, kLogEdit);
    if (edit == nullptr) return;
    if (::SendMessage(edit, EM_GETLINECOUNT, 0, 0) >= m_nLogLineLimit) {
        ::SetWindowText(edit, text.c_str());
        return;
    }
    const LRESULT length = ::GetWindowTextLength(edit);
    ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
    ::SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CInputExcelDlg::OnRefreshNode(WPARAM, LPARAM lParam) {
    if (lParam == 0) return 0;
    if (HWND tree = GetViewWindow(kMonitorTreeCode))
        ::PostMessage(tree, kMsgRefreshNode, 0, lParam);
    return 0;
}

// ---- The exports -------------------------------------------------------------------------------

void CInputExcelDlg::OnExportDevices() {
    UpdateData(TRUE);
    CWaitCursor wait;
    TreeData* node = ExportNode();
    std::list<std::string> found;
    CollectDeviceTypes(node, found);
    const std::vector<std::string> types(found.begin(), found.end());
    CDeviceTypeOutList list;
    m_nExportFlag = 1;
    if (!LoadEntityInputProperties(list, types, GetDataHost().GetServerAddress(), node)) return;
    ExportDevicesToExcel(list);
}

void CInputExcelDlg::OnExportMonitors() {
    CWaitCursor wait;
    CMonitorTypeList list;
    // The book is written whatever the build found (an empty one at worst).
    BuildMonitorTypeList(list, ExportNode());
    ExportMonitorsToExcel(list, m_hWnd);
}

// ---- Closing -----------------------------------------------------------------------------------

void CInputExcelDlg::OnCancel() {
    StopMonitorImport();
    CDSDialog::OnCancel();
}

void CInputExcelDlg::OnDestroy() {
    StopMonitorImport();
    CDSDialog::OnDestroy();
}

INT_PTR RunExcelImport(HWND owner, ExcelImportRequest& request) {
    CInputExcelDlg dialog(CWnd::FromHandle(owner));
    dialog.m_strNodeId = request.id;
    return dialog.DoModal();
}
