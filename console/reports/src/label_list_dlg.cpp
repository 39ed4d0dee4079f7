#include "console/reports/label_list_dlg.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "console/controls/safe_file_name.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/http_request.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"
#include "platform/file_dialog.h"
#include "platform/profile.h"

BEGIN_MESSAGE_MAP(CLabelListDlg, CDSDialog)
ON_COMMAND(CLabelListDlg::kExportCommand, OnExport)
ON_WM_DESTROY()
ON_MESSAGE(CLabelListDlg::kExportDoneMessage, OnExportDone)
END_MESSAGE_MAP()

namespace {

std::string LabelQueryValue(const std::string& text) {
    return vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved, false);
}

// The log database server of the device, as the data document knows it; empty when the document
// does not hold the device.
std::string LogServerOf(const std::string& deviceId) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return {};
    CDataHost& host = GetDataHost();
    // The export's worker asks too: the object is found and read under the data lock.
    std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
    CCommObj* device = nullptr;
    if (app->GetDataDocument().FindCommObj(deviceId, device) != 0 || device == nullptr) return {};
    return device
        ->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(), false,
                         host.GetEntityRootKey())
        .GetString();
}

// The operator picks a folder in the file dialog: the folder shown when it answers.
bool ChooseFolderInFileDialog(HWND owner, const std::string& title, std::string& folder) {
    CFileDialog dialog(FALSE, nullptr, "labels", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, nullptr,
                       CWnd::FromHandle(owner));
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK) return false;
    folder = dialog.GetFolderPath().GetString();
    return !folder.empty();
}

}  // namespace

CLabelListDlg::CLabelListDlg(CWnd* parent, const std::string& iniPath)
    : CDSDialog(kTemplate, parent),
      m_nFetchTimeout(
          ReadFetchTimeout(iniPath.empty() ? GetModuleFolder() + "config.ini" : iniPath)) {}

CLabelListDlg::~CLabelListDlg() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
    StopExport();
    JoinExport();
}

int CLabelListDlg::ReadFetchTimeout(const std::string& iniPath) {
    const int seconds = static_cast<int>(GetPrivateProfileIntA(
        "Client", "LabelFetchTimeout", kDefaultFetchTimeout, iniPath.c_str()));
    return seconds > 0 ? seconds : kDefaultFetchTimeout;
}

BOOL CLabelListDlg::CreateOver(CWnd* parent) { return Create(kTemplate, parent); }

BOOL CLabelListDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect place(10, 10, 570, 290);
    if (CWnd* placeholder = GetDlgItem(kListId)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
        // The list takes the placeholder's id.
        placeholder->SetDlgCtrlID(0);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kListStyle, place, this, kListId)) return FALSE;
    m_list.InsertColumn(0, LoadText(kTimeColumnText).c_str(), LVCFMT_LEFT, 130);
    m_list.InsertColumn(1, LoadText(kLabelColumnText).c_str(), LVCFMT_LEFT, 150);
    m_list.InsertColumn(2, LoadText(kCommentColumnText).c_str(), LVCFMT_LEFT, 300);
    for (int column = 0; column < 3; ++column) m_list.EnableColumnSort(column);
    return TRUE;
}

void CLabelListDlg::FillList() {
    if (m_pLabels == nullptr || m_list.m_hWnd == nullptr) return;
    m_list.DeleteAllItems();
    const std::string pattern = LoadText(kTimePatternText);
    for (const LabelListEntry& record : *m_pLabels) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        if (row < 0) continue;
        const std::string cells[3] = {record.createTime.FormatPattern(pattern), record.label,
                                      record.comment};
        for (int column = 0; column < 3; ++column) {
            m_list.SetItemText(row, column, cells[column].c_str());
            m_list.SetCellTipText(row, column, cells[column].c_str());
        }
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(&record));
    }
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CenterWindow(app != nullptr ? app->GetMainFrame() : nullptr);
}

const LabelListEntry* CLabelListDlg::RecordOfRow(int row) {
    if (m_pLabels == nullptr || row < 0 || row >= m_list.GetItemCount()) return nullptr;
    const auto* record = reinterpret_cast<const LabelListEntry*>(m_list.GetItemData(row));
    // Only a record of the list shown counts (rows outlive a list that was replaced).
    for (const LabelListEntry& entry : *m_pLabels)
        if (&entry == record) return record;
    return nullptr;
}

void CLabelListDlg::OnExport() { ExportSelectedLabel(); }

void CLabelListDlg::ExportSelectedLabel() {
    if (!m_nodeSource || IsExporting()) return;
    const LabelListEntry* record = RecordOfRow(m_list.GetSelectedIndex());
    if (record == nullptr) return;
    const std::string key = record->key;
    HWND self = m_hWnd;
    std::string folder;
    const bool chosen = m_chooser ? m_chooser(self, kFolderTitle, folder)
                                  : ChooseFolderInFileDialog(self, kFolderTitle, folder);
    if (!chosen || folder.empty() || !::IsWindow(self)) return;
    auto tree = std::make_shared<LabelExportTree>(m_nodeSource());
    if (tree->chosen == nullptr || IsExporting()) return;
    // The worker gets its own stop flag, fetch and snapshot of the node: nothing of the dialog.
    m_stopExport = std::make_shared<std::atomic<bool>>(false);
    EnableExportButton(false);
    m_exportWorker =
        std::thread([self, tree, key, folder, fetch = CurrentFetch(), stop = m_stopExport] {
            ExportTree(*tree->chosen, key, folder, fetch, stop.get());
            if (::IsWindow(self)) ::PostMessage(self, kExportDoneMessage, 0, 0);
        });
}

void CLabelListDlg::StopExport() { m_stopExport->store(true); }

void CLabelListDlg::JoinExport() {
    if (m_exportWorker.joinable()) m_exportWorker.join();
}

void CLabelListDlg::EnableExportButton(bool enable) {
    if (CWnd* button = GetDlgItem(kExportCommand)) button->EnableWindow(enable ? TRUE : FALSE);
}

LRESULT CLabelListDlg::OnExportDone(WPARAM, LPARAM) {
    JoinExport();
    EnableExportButton(true);
    return 0;
}

void CLabelListDlg::OnDestroy() {
    // The worker posts nothing but its end: it is stopped and waited for here, at most the
    // device it is fetching.
    StopExport();
    JoinExport();
    CDSDialog::OnDestroy();
}

CLabelListDlg::ConfigFetch CLabelListDlg::CurrentFetch() const {
    if (m_fetch) return m_fetch;
    const int timeout = m_nFetchTimeout;
    return [timeout](const std::string& id, const std::string& key) {
        return FetchDeviceLabelConfig(id, key, timeout);
    };
}

bool CLabelListDlg::ExportNode(const LabelExportNode& node, const std::string& key,
                               const std::string& folder) {
    ExportTree(node, key, folder, CurrentFetch(), nullptr);
    return true;
}

void CLabelListDlg::ExportTree(const LabelExportNode& node, const std::string& key,
                               const std::string& folder, const ConfigFetch& fetch,
                               const std::atomic<bool>* stop) {
    if (node.kind == LabelExportNode::kKindDevice) {
        if (stop != nullptr && stop->load()) return;
        const std::string text = fetch(node.id, key);
        if (!text.empty()) {
            const std::filesystem::path file =
                std::filesystem::path(folder) / (BuildSafeNodeFileName(node) + ".txt");
            AppendTextFile(file.string(), text);
        }
    } else if (node.kind == LabelExportNode::kKindGroup ||
               node.kind == LabelExportNode::kKindRoot) {
        for (const auto& child : node.children) ExportTree(*child, key, folder, fetch, stop);
    }
}

std::string CLabelListDlg::FetchDeviceLabelConfig(const std::string& deviceId,
                                                  const std::string& key, int timeoutSeconds) {
    const std::string logServer = LogServerOf(deviceId);
    CDataHost& host = GetDataHost();
    const std::string url = "http://" + host.GetServerAddress() + ":" +
                            std::to_string(host.GetWebPort()) + "/" + kConfigPage +
                            "?ID=" + LabelQueryValue(deviceId) + "&LABEL=" + LabelQueryValue(key) +
                            "&Host=" + LabelQueryValue(logServer);
    CHttpRequest request;
    if (request.SendRequest(url) != 1) return {};
    request.Client().m_nTimeout = timeoutSeconds > 0 ? timeoutSeconds : kDefaultFetchTimeout;
    if (request.RecvResponse() != 1 || request.Client().GetStatusCode() != 200) return {};
    int length = 0;
    return request.GetResponseText(length);
}

std::string CLabelListDlg::BuildNodeFileName(const LabelExportNode& node) {
    std::string name;
    for (const LabelExportNode* at = &node; at != nullptr && at->kind != LabelExportNode::kKindRoot;
         at = at->parent)
        name.insert(0, at->label + "_");
    return name;
}

std::string CLabelListDlg::BuildSafeNodeFileName(const LabelExportNode& node) {
    std::string name;
    for (const LabelExportNode* at = &node; at != nullptr && at->kind != LabelExportNode::kKindRoot;
         at = at->parent)
        name.insert(0, MakeSafeFileName(at->label) + "_");
    return name;
}

bool CLabelListDlg::AppendTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}

void CLabelListDlg::OnCancel() { ShowWindow(SW_HIDE); }

// Enter in the list does not close the dialog either.
void CLabelListDlg::OnOK() {}
