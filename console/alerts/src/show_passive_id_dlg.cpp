#include "console/alerts/show_passive_id_dlg.h"

#include <cstdio>

#include "console/alerts/passive_monitor_dlg.h"
#include "console/alerts/passive_monitor_fields.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "datalane/datalane.h"
#include "platform/common_controls.h"
#include "platform/file_dialog.h"

namespace {

constexpr DWORD kPassiveListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL;
constexpr int kPassiveNameText = 34186;
constexpr int kPassiveDescriptionText = 33390;
constexpr int kPassiveIntervalText = 61334;
constexpr int kPassiveColumnFormat = 2;
constexpr std::size_t kExportWidth = 30;
// The operator picks or names the file; the export creates it when missing.
constexpr DWORD kExportFlags = 0x0004;  // OFN_HIDEREADONLY

std::string PassiveId(CCommObj& monitor) { return std::string(monitor.m_strId.view()); }

std::string Padded(std::string text) {
    if (text.size() < kExportWidth) text.append(kExportWidth - text.size(), ' ');
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CShowPassiveIdDlg, CDSDialog)
ON_BN_CLICKED(CShowPassiveIdDlg::kEditButton, OnEditButton)
ON_BN_CLICKED(CShowPassiveIdDlg::kExportButton, OnExportButton)
END_MESSAGE_MAP()

CShowPassiveIdDlg::CShowPassiveIdDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_withKey([](const std::function<void(void*& key)>& body) {
          CKeyHandleLease lease;
          if (AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) != 1) return false;
          void*& key = lease.Key();
          if (ReopenSubKey(key, "1", 40) != 1) return false;
          body(key);
          return true;
      }),
      m_save([](CCommObj& monitor, void*& key) {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app != nullptr ? app->GetDataDocument().SaveCommObjWithKey(&monitor, key) : -1;
      }),
      m_announce([](CCommObj& monitor) {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          TreeData* node = nullptr;
          if (app == nullptr ||
              app->GetDataDocument().FindTreeData(PassiveId(monitor), node) != 0 || node == nullptr)
              return;
          if (HWND tree = GetViewWindow(kMonitorTreeCode))
              ::PostMessage(tree, kTreeUpdateMessage, 0, reinterpret_cast<LPARAM>(node));
      }),
      m_load([](CCommObj& monitor) {
          if (monitor.m_props.empty())
              monitor.LoadFromTree(GetDataHost().GetServerAddress().c_str(),
                                   PassiveId(monitor).c_str(), 0);
      }),
      m_edit([this](CCommObj& monitor) {
          CPassiveMonitorDlg dialog(this);
          dialog.m_pMonitor = &monitor;
          dialog.m_strName = std::string(monitor.m_strName.view());
          dialog.m_strDescription = alerts::PassiveProp(monitor, "zqhelp");
          return dialog.DoModal() == IDOK;
      }),
      m_chooseFile([this](std::string& path) {
          CDataHost& host = GetDataHost();
          const std::string filter = host.LoadText(kTextFileFilter);
          const std::string extension =
              FormatText("%s(*.txt;)", {std::string_view(host.LoadText(kTextTextFiles))});
          CFileDialog dialog(FALSE, extension.c_str(), "", kExportFlags, filter.c_str(), this);
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_notice([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CShowPassiveIdDlg::CShowPassiveIdDlg(ShowPassiveIdsRequest& request) : CShowPassiveIdDlg() {
    m_monitors = request.monitors;
}

CShowPassiveIdDlg::~CShowPassiveIdDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CShowPassiveIdDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(kPassiveListStyle,
                  CRect(client.left + 10, client.top + 10, client.right - 10, client.bottom - 50),
                  this, kListId);
    CDataHost& host = GetDataHost();
    m_list.InsertColumn(0, host.LoadText(kPassiveNameText).c_str(), kPassiveColumnFormat, 100);
    m_list.InsertColumn(1, host.LoadText(kPassiveDescriptionText).c_str(), kPassiveColumnFormat,
                        100);
    m_list.InsertColumn(2, "ID", kPassiveColumnFormat, 200);
    m_list.InsertColumn(3, host.LoadText(kPassiveIntervalText).c_str(), kPassiveColumnFormat, 100);
    FillIdList();
    CenterWindow(GetParent());
    return TRUE;
}

void CShowPassiveIdDlg::SetRow(int row, CCommObj& monitor, bool withInterval) {
    m_list.SetItemText(row, 0, std::string(monitor.m_strName.view()).c_str());
    m_list.SetItemText(row, 1, alerts::PassiveProp(monitor, "zqhelp").c_str());
    m_list.SetItemText(row, 2, PassiveId(monitor).c_str());
    if (withInterval && alerts::PassiveProp(monitor, "zq_checkerr") == "0")
        m_list.SetItemText(
            row, 3,
            alerts::PassiveIntervalText(alerts::PassiveProp(monitor, "_distancetime"),
                                        alerts::PassiveProp(monitor, "_distancetime_unit"))
                .c_str());
}

void CShowPassiveIdDlg::FillIdList() {
    m_list.DeleteAllItems();
    for (CCommObj* monitor : m_monitors) {
        if (monitor == nullptr) continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        if (row < 0) continue;
        SetRow(row, *monitor, true);
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(monitor));
    }
}

void CShowPassiveIdDlg::UpdateIdRow(CCommObj& monitor) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        auto* shown = reinterpret_cast<CCommObj*>(m_list.GetItemData(row));
        if (shown != nullptr && PassiveId(*shown) == PassiveId(monitor)) SetRow(row, monitor, true);
    }
    m_list.Invalidate(FALSE);
}

void CShowPassiveIdDlg::EditListedMonitor(CCommObj* monitor) {
    if (monitor == nullptr) {
        m_nSelectedRow = -1;
        return;
    }
    m_withKey([&](void*& key) {
        m_load(*monitor);
        if (!m_edit(*monitor)) return;
        m_save(*monitor, key);
        m_announce(*monitor);
        UpdateIdRow(*monitor);
    });
    m_nSelectedRow = -1;
}

void CShowPassiveIdDlg::SaveListedMonitors() {
    int failures = 0;
    m_withKey([&](void*& key) {
        for (CCommObj* monitor : m_monitors) {
            if (monitor == nullptr) continue;
            if (m_save(*monitor, key) != 0) {
                ++failures;
                continue;
            }
            m_announce(*monitor);
        }
    });
    if (failures > 0)
        m_notice(FormatText(GetDataHost().LoadText(kTextFailures), {std::int64_t{failures}}));
}

std::string CShowPassiveIdDlg::ExportLine(CCommObj& monitor) {
    return Padded(std::string(monitor.m_strName.view())) +
           Padded(alerts::PassiveProp(monitor, "zqhelp")) + Padded(PassiveId(monitor));
}

void CShowPassiveIdDlg::ExportIdList() {
    std::string path;
    if (!m_chooseFile(path) || path.empty()) return;
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) return;
    for (CCommObj* monitor : m_monitors) {
        if (monitor == nullptr) continue;
        const std::string line = ExportLine(*monitor) + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
}

void CShowPassiveIdDlg::OnOK() { SaveListedMonitors(); }

void CShowPassiveIdDlg::OnEditButton() {
    if (m_nSelectedRow >= 0 && m_nSelectedRow < m_list.GetItemCount())
        EditListedMonitor(reinterpret_cast<CCommObj*>(m_list.GetItemData(m_nSelectedRow)));
}

void CShowPassiveIdDlg::OnExportButton() { ExportIdList(); }

BOOL CShowPassiveIdDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        const int row = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        if (header->code == NM_CLICK) m_nSelectedRow = row;
        if (header->code == NM_DBLCLK && row >= 0) {
            m_nSelectedRow = row;
            EditListedMonitor(reinterpret_cast<CCommObj*>(m_list.GetItemData(row)));
        }
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}
