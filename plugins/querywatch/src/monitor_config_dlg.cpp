/*
 * Lists the SQL definitions for one device type and drives the work on them. Add, Copy and the
 * threshold action go through Prepare, which makes one record, one reply buffer and three linked
 * pages that later actions reuse. Add and Copy then call StartPages, which hands the pages plain
 * pointers to that record and buffer. When a definition is saved, the key held in the shared
 * record tells the list what to add. Delete uses a separate record for each definition.
 */
#include "monitor_config_dlg.h"

#include <new>

#include "hubclient/hubclient.h"
#include "monitor_ctreate_dialog.h"
#include "platform/list_controls.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_messages.h"
#include "plugins/common/plugin_notice.h"
#include "querywatch/definition_key.h"
#include "querywatch/definition_store.h"
#include "querywatch/sql_test_run.h"
#include "querywatch_ids.h"
#include "sql_table_dialog.h"

BEGIN_MESSAGE_MAP(CMonitorConfigDlg, CDSDialog)
ON_COMMAND(IDC_QW_ADD, OnAdd)
ON_COMMAND(IDC_QW_COPY, OnCopy)
ON_COMMAND(IDC_QW_DELETE, OnDelete)
ON_COMMAND(IDC_QW_THRESHOLD, OnThreshold)
ON_MESSAGE(tarvex::plugins::kMsgDefinitionSaved, OnDefinitionSaved)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The data-server settings are read once per load of the module.
bool g_settingsRead = false;
querywatch::DataServerSettings g_settings;

std::string ConfigText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

// Half of the width left over goes on each side: an owner spanning 100 to 700 and a page 400 wide
// give (100 + 700 - 400) / 2 = 200.
void CentreIn(CWnd& page, CWnd& owner) {
    RECT outer, inner;
    owner.GetWindowRect(&outer);
    page.GetWindowRect(&inner);
    const int w = inner.right - inner.left, h = inner.bottom - inner.top;
    const POINT at{(outer.left + outer.right - w) / 2, (outer.top + outer.bottom - h) / 2};
    page.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

CMonitorConfigDlg::CMonitorConfigDlg(std::string deviceKey, std::string server, HWND notify,
                                     CWnd* parent)
    : CDSDialog(IDD_QW_CONFIG, parent),
      m_strDeviceKey(std::move(deviceKey)),
      m_strServer(std::move(server)),
      m_hNotify(notify) {}

// Defined here because the header only forward-declares two of the page classes, and unique_ptr
// needs complete types to delete them. Members go in reverse order, so the pages are freed before
// the buffer and record they point to.
CMonitorConfigDlg::~CMonitorConfigDlg() = default;

BOOL CMonitorConfigDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    // Over the middle of the screen, whatever window of the console owns it.
    CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_QW_CONFIG, help, m_strServer) == 1)
        m_strHelpFile = help;
    // These values serve when the template has no marker control. Otherwise the marker's rectangle
    // is taken over, and its id becomes 0 so that IDC_QW_LIST finds the list created below.
    RECT place{7, 20, 187, 169};
    if (CWnd* marker = GetDlgItem(IDC_QW_LIST)) {
        marker->GetWindowRect(&place);
        ScreenToClient(&place);
        marker->ShowWindow(SW_HIDE);
        marker->SetDlgCtrlID(0);
    }
    m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL, place, this, IDC_QW_LIST);
    m_list.m_bMultiSel = 1;
    FillList();
    // A result other than 1 doubles as the id of the text to show; the dialog stays open either
    // way.
    const int device = querywatch::CheckDevice(m_strServer, m_strDeviceKey);
    if (device != 1) tarvex::plugins::ShowPluginNoticeText(static_cast<unsigned>(device), 0);
    return TRUE;
}

void CMonitorConfigDlg::FillList() {
    if (!g_settingsRead) {
        // A failed read leaves the flag false, so the next call tries again, and the lines already
        // listed stay.
        if (!querywatch::ReadDataServerSettings(m_strServer, g_settings)) return;
        g_settingsRead = true;
    }
    while (m_list.GetCount() > 0) m_list.DeleteString(0);
    if (!querywatch::ReadDeviceType(m_strServer, m_strDeviceKey, m_strDeviceType)) return;
    for (const std::string& name : querywatch::ListSqlDefinitions(m_strServer, m_strDeviceType))
        m_list.AddString(name.c_str());
    m_list.Invalidate();
}

// The array starts with room for every line, because the number selected isn't known yet, and is
// cut to the count returned. A negative count, the list box's error result, gives an empty
// selection.
std::vector<int> CMonitorConfigDlg::Selected() const {
    std::vector<int> indexes(static_cast<std::size_t>(m_list.GetCount()));
    const int n = m_list.GetSelItems(static_cast<int>(indexes.size()), indexes.data());
    indexes.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return indexes;
}

// Does its work once per dialog; later calls return the remembered outcome, so a failed buffer
// keeps blocking these actions until the dialog is opened anew.
int CMonitorConfigDlg::Prepare() {
    if (m_bPrepared) return m_bBufferFailed ? 0 : 1;
    if (!m_pRecord) m_pRecord = MakeRecord();
    // The device as the test run needs it: its id and type; its properties are read as stored
    // when the test runs (protected ones stay enciphered, no Cipherpad is loaded here).
    m_pRecord->m_strDeviceId = m_strDeviceKey;
    std::string type;
    m_pRecord->m_strDeviceType =
        querywatch::ReadDeviceType(m_strServer, m_strDeviceKey, type) ? type : m_strDeviceType;
    // With nothrow a failed allocation gives null instead of an exception; the loop ends at the
    // first success or after 11 tries.
    for (int attempt = 0; !m_pBuffer && attempt < 11; ++attempt)
        m_pBuffer.reset(new (std::nothrow) char[querywatch::kResultBufferSize]);
    if (!m_pBuffer) {
        // Without the buffer a test run has nowhere to put its reply: the wizard stops here.
        m_bBufferFailed = true;
        tarvex::plugins::ShowPluginNoticeText(416, 0);
    }
    if (!m_pCreate) m_pCreate = MakeCreatePage();
    if (!m_pTable) m_pTable = MakeTablePage();
    if (!m_pThreshold)
        m_pThreshold = std::make_unique<tarvex::plugins::CThresholdDlg>(IDD_QW_THRESHOLD);
    m_pCreate->m_pNextPage = m_pTable.get();
    m_pTable->m_pPrevPage = m_pCreate.get();
    m_pTable->m_pNextPage = m_pThreshold.get();
    m_pThreshold->m_pPrevPage = m_pTable.get();
    m_bPrepared = true;
    return m_bBufferFailed ? 0 : 1;
}

// An unknown location doesn't stop the wizard: after the notice, m_strServer itself is used as the
// task server.
std::string CMonitorConfigDlg::FindTaskServer() {
    std::string taskServer;
    if (QueryWhereDevInTS(m_strServer.c_str(), m_strDeviceKey.c_str(), taskServer) != 0 ||
        taskServer.empty()) {
        tarvex::plugins::ShowPluginNoticeText(417, 0);
        return m_strServer;
    }
    return taskServer;
}

// Runs on every Add or Copy, so the pages get the task server just looked up. Values go in before
// the windows are made, because the create page's OnInitDialog already uses m_strServer and its
// form members.
void CMonitorConfigDlg::StartPages(const std::string& taskServer) {
    m_pCreate->m_strServer = m_strServer;
    m_pCreate->m_strTaskServer = taskServer;
    m_pCreate->m_pRecord = m_pRecord.get();
    m_pCreate->m_pBuffer = m_pBuffer.get();
    m_pCreate->m_settings = g_settings;
    m_pCreate->m_nWebPort = m_nWebPort;
    m_pTable->m_pBuffer = m_pBuffer.get();
    m_pTable->m_pRecord = m_pRecord.get();
    m_pTable->m_strServer = m_strServer;
    m_pTable->m_strTaskServer = taskServer;
    m_pTable->m_hNotify = m_hNotify;
    m_pThreshold->m_strServer = m_strServer;
    m_pThreshold->m_hNotify = m_hNotify;
    auto make = [this](CDSDialog& page, UINT id) {
        if (page.m_hWnd != nullptr) return;
        page.Create(id, this);
        CentreIn(page, *this);
    };
    make(*m_pCreate, IDD_QW_CREATE);
    make(*m_pTable, IDD_QW_TABLE);
    make(*m_pThreshold, IDD_QW_THRESHOLD);
}

void CMonitorConfigDlg::OnAdd() {
    if (Prepare() != 1) return;
    StartPages(FindTaskServer());
    // The wizard may have been left on a later page, so those are hidden before the first one is
    // shown.
    m_pTable->ShowWindow(SW_HIDE);
    m_pThreshold->ShowWindow(SW_HIDE);
    m_pCreate->ResetForm();
    m_pCreate->ShowWindow(SW_SHOW);
    m_pCreate->SetFocus();
}

void CMonitorConfigDlg::OnCopy() {
    const std::vector<int> selected = Selected();
    if (selected.size() != 1) {
        tarvex::plugins::ShowPluginNoticeText(418, 0);
        return;
    }
    if (Prepare() != 1) return;
    StartPages(FindTaskServer());
    // FillCopy only sets members; without PutControls at the end, a reused window would still show
    // its earlier text.
    FillCopy(m_list.GetText(selected[0]));
    m_pTable->ShowWindow(SW_HIDE);
    m_pThreshold->ShowWindow(SW_HIDE);
    m_pCreate->ShowWindow(SW_SHOW);
    m_pCreate->PutControls();
}

std::unique_ptr<querywatch::CMonitorTpl> CMonitorConfigDlg::MakeRecord() {
    return std::make_unique<querywatch::CMonitorTpl>();
}

std::unique_ptr<CMonitorCtreateDialog> CMonitorConfigDlg::MakeCreatePage() {
    return std::make_unique<CMonitorCtreateDialog>();
}

std::unique_ptr<CSQLTableDialog> CMonitorConfigDlg::MakeTablePage() {
    return std::make_unique<CSQLTableDialog>();
}

void CMonitorConfigDlg::FillCopy(const std::string& key) {
    m_pCreate->m_strSql = querywatch::ReadDefinitionStatement(m_strServer, key);
    // The suffix is fixed, so copying "Orders" twice proposes "Orders_1" both times; the create
    // page refuses the name if it is already stored.
    m_pCreate->m_strName = key + "_1";
}

void CMonitorConfigDlg::OnDelete() {
    std::vector<int> selected = Selected();
    if (selected.empty()) {
        tarvex::plugins::ShowPluginNoticeText(407, 0);
        return;
    }
    if (tarvex::plugins::ShowPluginNoticeText(408, 1) != 1) return;
    bool success = true, inUse = false;
    std::string message;
    // Goes from the highest index down, because DeleteString shifts the lines after it: with 1 and
    // 3 selected, removing 1 first would make index 3 point at a different line.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const std::string key = m_list.GetText(*it);
        if (querywatch::IsDefinitionInUse(m_strServer, key)) {
            message += "(" + key + ")" + ConfigText(409);
            inUse = true;
            continue;
        }
        querywatch::CMonitorTpl record;
        record.m_strKey = key;
        record.m_strName = key;
        record.m_strDeviceType = m_strDeviceType;
        if (record.DeleteDefinition(m_strServer) == 1) {
            if (m_hNotify != nullptr) {
                // SendMessage returns only after the receiver has handled the message, so the
                // pointer to this local text stays valid throughout.
                const std::string text = querywatch::DefinitionNotifyText(m_strDeviceType, key);
                ::SendMessage(m_hNotify, tarvex::plugins::kMsgDefinitionDeleted, 0,
                              reinterpret_cast<LPARAM>(text.c_str()));
            }
            m_list.DeleteString(*it);
        } else {
            success = false;
        }
        record.DeleteLocalConfigIni(m_strServer);
    }
    m_list.Invalidate();
    message += ConfigText(410);
    // A failed deletion outranks the message about definitions in use; when neither happened, no
    // notice appears.
    if (!success)
        tarvex::plugins::ShowPluginNoticeText(411, 0);
    else if (inUse)
        tarvex::plugins::ShowPluginNotice(message.c_str(), 0);
}

void CMonitorConfigDlg::OnThreshold() {
    const std::vector<int> selected = Selected();
    if (selected.size() != 1) {
        tarvex::plugins::ShowPluginNoticeText(415, 0);
        return;
    }
    if (Prepare() != 1) return;
    // This page needs no task server, so StartPages is skipped and the two values are set here.
    m_pThreshold->m_strServer = m_strServer;
    m_pThreshold->m_hNotify = m_hNotify;
    if (m_pThreshold->m_hWnd == nullptr) {
        m_pThreshold->Create(IDD_QW_THRESHOLD, this);
        CentreIn(*m_pThreshold, *this);
    }
    const std::string key = m_list.GetText(selected[0]);
    // OnDefinitionSaved reads this key; without it, a save here would be matched against whichever
    // definition the record held before.
    m_pRecord->m_strKey = key;
    tarvex::plugins::ThresholdTarget target{key, m_pRecord->m_strDeviceType};
    if (m_pThreshold->SendMessage(tarvex::plugins::kMsgLoadDefinition, 0,
                                  reinterpret_cast<LPARAM>(&target)) == 1)
        m_pThreshold->ShowWindow(SW_SHOW);
}

LRESULT CMonitorConfigDlg::OnDefinitionSaved(WPARAM, LPARAM) {
    // Also after "Default threshold" of a listed definition: a key is listed once.
    if (m_pRecord && !m_pRecord->m_strKey.empty() &&
        m_list.FindStringExact(m_pRecord->m_strKey.c_str()) < 0) {
        m_list.AddString(m_pRecord->m_strKey.c_str());
        m_list.Invalidate();
    }
    return 0;
}

// Only the windows are destroyed here; the page objects last until the destructor frees them. They
// are null if Prepare never made them.
void CMonitorConfigDlg::OnDestroy() {
    // All three pages go with the dialog.
    for (CDSDialog* page :
         {static_cast<CDSDialog*>(m_pCreate.get()), static_cast<CDSDialog*>(m_pTable.get()),
          static_cast<CDSDialog*>(m_pThreshold.get())})
        if (page != nullptr && page->m_hWnd != nullptr) page->DestroyWindow();
    CDSDialog::OnDestroy();
}
