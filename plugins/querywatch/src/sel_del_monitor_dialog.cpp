/*
 * Lists the definitions of one device type and deletes those the operator selects, telling the
 * console window about each one removed. Opening the dialog resolves the device's type and fills
 * the list box and m_keys side by side. Deletion then turns a selected line number into a key
 * through m_keys, so both must lose the same line at the same time. OK runs the deletion and
 * leaves the dialog open for another round.
 */
#include "sel_del_monitor_dialog.h"

#include "platform/list_controls.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_messages.h"
#include "plugins/common/plugin_notice.h"
#include "querywatch/definition_key.h"
#include "querywatch/definition_store.h"
#include "querywatch/monitor_tpl.h"
#include "querywatch_ids.h"

BEGIN_MESSAGE_MAP(CSelDelMonitorDialog, CDSDialog)
END_MESSAGE_MAP()

namespace {

std::string DeleteText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

}  // namespace

CSelDelMonitorDialog::CSelDelMonitorDialog(std::string deviceKey, std::string server, HWND notify,
                                           CWnd* parent)
    : CDSDialog(IDD_QW_DELETE, parent),
      m_strDeviceKey(std::move(deviceKey)),
      m_strServer(std::move(server)),
      m_hNotify(notify) {}

BOOL CSelDelMonitorDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    // Over the middle of the screen, whatever window of the console owns it.
    CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_QW_DELETE, help, m_strServer) == 1)
        m_strHelpFile = help;
    m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL, RECT{14, 36, 359, 210},
                  this, IDC_QW_DELETE_LIST);
    m_list.m_bMultiSel = 1;
    FillList();
    return TRUE;
}

// Line i of m_list belongs to m_keys[i], so each entry is added to both in one pass. When the
// device type cannot be read, the list stays empty and there is nothing to select.
void CSelDelMonitorDialog::FillList() {
    m_keys.clear();
    if (!querywatch::ReadDeviceType(m_strServer, m_strDeviceKey, m_strDeviceType)) return;
    for (const querywatch::DefinitionEntry& entry :
         querywatch::ListDefinitionEntries(m_strServer, m_strDeviceType)) {
        m_list.AddString(entry.label.c_str());
        m_keys.push_back(entry.key);
    }
}

void CSelDelMonitorDialog::DeleteSelected() {
    std::vector<int> selected(static_cast<std::size_t>(m_list.GetCount()));
    const int n = m_list.GetSelItems(static_cast<int>(selected.size()), selected.data());
    // GetSelItems gives a negative number on error; it is treated as an empty selection and ends
    // in notice 407.
    selected.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    if (selected.empty()) {
        tarvex::plugins::ShowPluginNoticeText(407, 0);
        return;
    }
    if (tarvex::plugins::ShowPluginNoticeText(408, 1) != 1) return;
    bool success = true, inUse = false;
    std::string message;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int line = *it;
        const std::string key = m_keys[static_cast<std::size_t>(line)];
        const std::string label = m_list.GetText(line);
        // A definition in use is skipped and keeps its line and key. It does not count as a
        // failure: success stays true and its key is collected for the message.
        if (querywatch::IsDefinitionInUse(m_strServer, key)) {
            inUse = true;
            message += "(" + key + ")" + DeleteText(409);
            continue;
        }
        querywatch::CMonitorTpl record;
        record.m_strKey = key;
        record.m_strName = label;
        record.m_strDeviceType = m_strDeviceType;
        if (!key.empty()) {
            if (record.DeleteDefinition(m_strServer) == 1) {
                if (m_hNotify != nullptr) {
                    // SendMessage returns only after the window has handled the message, so the
                    // pointer into this local string stays valid long enough.
                    const std::string text = querywatch::DefinitionNotifyText(m_strDeviceType, key);
                    ::SendMessage(m_hNotify, tarvex::plugins::kMsgDefinitionDeleted, 0,
                                  reinterpret_cast<LPARAM>(text.c_str()));
                }
                m_list.DeleteString(line);
                m_keys.erase(m_keys.begin() + line);
            } else {
                success = false;
            }
        }
        record.DeleteLocalConfigIni(m_strServer);
    }
    m_list.Invalidate();
    message += DeleteText(410);
    if (success) {
        if (inUse) tarvex::plugins::ShowPluginNotice(message.c_str(), 0);
        tarvex::plugins::ShowPluginNoticeText(429, 0);
    } else {
        tarvex::plugins::ShowPluginNoticeText(411, 0);
    }
}

void CSelDelMonitorDialog::OnOK() { DeleteSelected(); }
