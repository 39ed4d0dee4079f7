/*
 * Collects a name and a statement, checks them and tries the statement out before the wizard moves
 * on. OnOK copies the form into the shared record, then RunTest gives the slow call to a worker
 * thread and pumps messages until it ends. Cancel reaches the worker through the atomic m_cancel,
 * while m_bRunning keeps OnOK from changing the record meanwhile. The reply arrives in a buffer
 * owned elsewhere, and the next page is asked to show it.
 */
#include "monitor_ctreate_dialog.h"

#include <thread>

#include "datalane/datalane.h"
#include "plugins/common/hqu_server_entry.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_messages.h"
#include "plugins/common/plugin_notice.h"
#include "querywatch/definition_key.h"
#include "querywatch/monitor_tpl.h"
#include "querywatch/sql_test_run.h"
#include "querywatch_ids.h"

BEGIN_MESSAGE_MAP(CMonitorCtreateDialog, CDSDialog)
END_MESSAGE_MAP()

namespace {

// Posted by the worker when the test run is over; wakes the page's loop.
constexpr UINT kMsgTestRunDone = WM_APP + 0x41;

std::string CreateItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

}  // namespace

CMonitorCtreateDialog::CMonitorCtreateDialog(CWnd* parent) : CDSDialog(IDD_QW_CREATE, parent) {
    CString name;
    name.LoadString(419);
    m_strName = name.GetString();
}

BOOL CMonitorCtreateDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_QW_CREATE, help, m_strServer) == 1)
        m_strHelpFile = help;
    PutControls();
    return TRUE;
}

void CMonitorCtreateDialog::ResetForm() {
    CString name;
    name.LoadString(419);
    m_strName = name.GetString();
    m_strSql.clear();
    PutControls();
}

void CMonitorCtreateDialog::PutControls() {
    if (m_hWnd == nullptr) return;
    SetDlgItemText(IDC_QW_NAME, m_strName.c_str());
    SetDlgItemText(IDC_QW_SQL, m_strSql.c_str());
}

int CMonitorCtreateDialog::RunTest() {
    if (m_pBuffer == nullptr || m_pRecord == nullptr) {
        tarvex::plugins::ShowPluginNoticeText(423, 0);
        return 0;
    }
    // Clears a cancel left over from an earlier run, which would otherwise carry into this one.
    m_cancel.store(false);
    m_bRunning = true;
    CHqUObject* cluster = tarvex::plugins::GetPluginCluster(m_strServer);
    std::atomic<bool> done{false};
    tarvex::plugins::TaskCallResult result = tarvex::plugins::TaskCallResult::kNoReply;
    const HWND page = m_hWnd;
    // The lambda refers to locals of this function, so the function must not return before the
    // join below.
    std::thread worker([&, page] {
        result = RunTestCall(cluster);
        // Set before the post: if the message came first, the loop could swallow it, still see
        // false and block in GetMessage with nothing left to wake it.
        done.store(true);
        ::PostMessage(page, kMsgTestRunDone, 0, 0);
    });
    // The page keeps its messages flowing (Cancel among them) until the worker is done.
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    while (!done.load()) {
        // WM_QUIT gives 0. The worker still uses this frame, so the loop asks it to stop and
        // carries on until done; the quit is posted again after the join for the outer message
        // loop.
        if (::GetMessage(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
            m_cancel.store(true);
            continue;
        }
        if (msg.message == kMsgTestRunDone && msg.hwnd == page) continue;
        if (!::IsDialogMessage(page, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    worker.join();
    m_bRunning = false;
    if (quit) ::PostQuitMessage(quitCode);
    switch (result) {
        case tarvex::plugins::TaskCallResult::kReply:
            return 1;
        case tarvex::plugins::TaskCallResult::kCancelled:
            return 0;
        default:
            tarvex::plugins::ShowPluginNoticeText(423, 0);
            return 0;
    }
}

tarvex::plugins::TaskCallResult CMonitorCtreateDialog::RunTestCall(CHqUObject* cluster) {
    return querywatch::RunSqlTestRun(*m_pRecord, m_strServer, m_strTaskServer, cluster, m_pBuffer,
                                     &m_cancel);
}

void CMonitorCtreateDialog::TakeControls() {
    m_strName = CreateItemText(*this, IDC_QW_NAME);
    m_strSql = CreateItemText(*this, IDC_QW_SQL);
}

void CMonitorCtreateDialog::FillRecord() {
    m_pRecord->m_strName = m_strName;
    m_pRecord->m_strKey = m_strName;
    m_pRecord->m_strSql = m_strSql;
}

void CMonitorCtreateDialog::OnOK() {
    // The loop in RunTest can deliver Next again during a run, and a second run would share the
    // same buffer and record.
    if (m_bRunning) return;
    TakeControls();
    if (m_strName.empty()) {
        tarvex::plugins::ShowPluginNoticeText(420, 0);
        GetDlgItem(IDC_QW_NAME)->SetFocus();
        return;
    }
    const std::string deviceType = m_pRecord ? m_pRecord->m_strDeviceType : std::string();
    if (!querywatch::IsValidDefinitionKey(m_strName, deviceType)) {
        tarvex::plugins::ShowPluginNoticeText(455, 0);
        GetDlgItem(IDC_QW_NAME)->SetFocus();
        return;
    }
    void* key = reinterpret_cast<void*>(-1);
    // Opening is the test: a key that opens means the name is taken.
    const bool taken = OpenKey(m_strServer, "PluginData", m_strName, key, 8) == 1;
    CloseCTHandle(key);
    if (taken) {
        tarvex::plugins::ShowPluginNoticeText(421, 0);
        return;
    }
    if (m_strSql.empty()) {
        tarvex::plugins::ShowPluginNoticeText(422, 0);
        GetDlgItem(IDC_QW_SQL)->SetFocus();
        return;
    }
    if (m_pRecord == nullptr) return;
    FillRecord();
    if (RunTest() != 1) return;
    // The pages change only when the next one returns 1 for the reply; otherwise this one stays up
    // with its input.
    if (m_pNextPage != nullptr && m_pNextPage->m_hWnd != nullptr &&
        m_pNextPage->SendMessage(tarvex::plugins::kMsgShowReply, 0, 0) == 1) {
        m_pNextPage->ShowWindow(SW_SHOW);
        ShowWindow(SW_HIDE);
    }
}

// During a run this only raises the flag, and RunTest returns 0 without a notice once the call
// reports the cancel. At other times the page is hidden, not destroyed, so the wizard can reuse
// it.
void CMonitorCtreateDialog::OnCancel() {
    if (m_bRunning) {
        m_cancel.store(true);
        return;
    }
    ShowWindow(SW_HIDE);
}
