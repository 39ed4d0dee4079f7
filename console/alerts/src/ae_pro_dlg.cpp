#include "console/alerts/ae_pro_dlg.h"

#include <cstdlib>

#include "console/alerts/alert_event_records.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

namespace {

constexpr int kProTimePattern = 185;
constexpr int kProWarning = 33281;
constexpr int kProError = 33653;
constexpr int kProNoUserTable = 33405;
constexpr int kProDatabaseFailed = 33779;
constexpr int kProConfirmed = 34438;
constexpr int kProConfirmFailed = 61960;

CHqDataDocoment* ProDocument() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? &app->GetDataDocument() : nullptr;
}

}  // namespace

AEProTexts AlertEventTexts(const AlertEventRow& row, const AlertUserNames* userNames) {
    CDataHost& host = GetDataHost();
    AEProTexts texts;
    const std::string pattern = host.LoadText(kProTimePattern);
    texts.begin = row.m_tmBegin.FormatPattern(pattern);
    texts.update = row.m_tmUpdate.FormatPattern(pattern);
    if (row.m_nEventLevel == 2)
        texts.level = host.LoadText(kProWarning);
    else if (row.m_nEventLevel == 3)
        texts.level = host.LoadText(kProError);
    texts.type = CPluginLabelCache::GetPluginLabel(host.GetPluginLabelCache(),
                                                   CString(row.m_strEventType.c_str()),
                                                   host.GetLocalTreeFile())
                     .str();
    texts.remark = row.m_strRemark;
    if (userNames == nullptr) {
        texts.confirmer = host.LoadText(kProNoUserTable);
    } else if (const auto user = userNames->find(row.m_nConfirmMan); user != userNames->end()) {
        texts.confirmer = user->second;
    }
    texts.confirmTime = row.m_strConfirmTime;
    texts.confirmContent = row.m_strConfirmContent;
    CHqDataDocoment* document = ProDocument();
    TreeData* node = nullptr;
    if (document != nullptr && document->FindTreeData(row.m_strMonitorId, node) == 0 &&
        node != nullptr) {
        texts.found = true;
        texts.monitor = static_cast<const char*>(node->GetName());
        if (node->m_pParent != nullptr)
            texts.device = static_cast<const char*>(node->m_pParent->GetName());
        for (const TreeData* at = node; at != nullptr; at = at->m_pParent)
            texts.path = static_cast<const char*>(at->GetName()) +
                         (texts.path.empty() ? std::string() : "\\" + texts.path);
    }
    return texts;
}

BEGIN_MESSAGE_MAP(CAEProDlg, CDSDialog)
ON_COMMAND(CAEProDlg::kPrevious, OnPrevious)
ON_COMMAND(CAEProDlg::kNext, OnNext)
ON_COMMAND(CAEProDlg::kConfirm, OnConfirm)
END_MESSAGE_MAP()

CAEProDlg::CAEProDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_confirm([](AlertEventRow& row) {
          const std::string server = GetDataHost().GetServerAddress();
          void* database = reinterpret_cast<void*>(-1);
          if (OpenDB(server, "zqdb", "", "", database, 1) != 1) {
              CloseDBHandle(database);
              return ConfirmResult::kNoDatabase;
          }
          void* queue = reinterpret_cast<void*>(-1);
          OpenMQ(server, "alertmq", "", queue, 1, 4);
          const bool written = WriteAlertEventRecord(row, database);
          if (written) PushAlertEventConfirm(row, queue);
          CloseZQHandle(queue);
          CloseDBHandle(database);
          return written ? ConfirmResult::kWritten : ConfirmResult::kWriteFailed;
      }),
      m_notice([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_now([] { return vorn::TimeFace::GetNowTime(); }),
      m_userId([] { return GetDataHost().GetUserId(); }) {}

CAEProDlg::~CAEProDlg() = default;

void CAEProDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int i = 0; i < 9; ++i) DDX_Control(pDX, kFirstField + i, m_fields[i]);
    DDX_Control(pDX, kPathField, m_path);
    DDX_Control(pDX, kConfirm, m_btnConfirm);
    DDX_Control(pDX, kRemarkEdit, m_editRemark);
}

BOOL CAEProDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ShowCurrentRow();
    return TRUE;
}

AlertEventRow* CAEProDlg::CurrentRow() {
    if (m_pList == nullptr || m_nRow < 0 || m_nRow >= m_pList->GetItemCount()) return nullptr;
    return reinterpret_cast<AlertEventRow*>(m_pList->GetItemData(m_nRow));
}

void CAEProDlg::ShowCurrentRow() {
    if (AlertEventRow* row = CurrentRow()) {
        const AEProTexts texts = AlertEventTexts(*row, m_pUserNames);
        const std::string* values[9] = {&texts.begin,  &texts.update,    &texts.level,
                                        &texts.device, &texts.monitor,   &texts.type,
                                        &texts.remark, &texts.confirmer, &texts.confirmTime};
        for (int i = 0; i < 9; ++i) {
            // Without the monitor's node the device, monitor and path keep what they showed.
            if (!texts.found && (i == 3 || i == 4)) continue;
            SetDlgItemText(kFirstField + i, values[i]->c_str());
        }
        if (texts.found) SetDlgItemText(kPathField, texts.path.c_str());
        m_strRemark = texts.confirmContent;
        const bool open = !row->IsConfirmed();
        if (::IsWindow(m_btnConfirm.m_hWnd)) m_btnConfirm.ShowWindow(open ? SW_SHOW : SW_HIDE);
        ::SendMessage(::GetDlgItem(m_hWnd, kRemarkEdit), EM_SETREADONLY, open ? FALSE : TRUE, 0);
        SetDlgItemText(kRemarkEdit, m_strRemark.c_str());
    }
    if (m_pList != nullptr && m_nRow >= 0 && m_nRow < m_pList->GetItemCount()) {
        m_pList->SelectItem(m_nRow);
        m_pList->Invalidate(FALSE);
    }
}

void CAEProDlg::OnPrevious() {
    if (m_nRow <= 0) return;
    --m_nRow;
    ShowCurrentRow();
}

void CAEProDlg::OnNext() {
    if (m_pList == nullptr || m_nRow + 1 >= m_pList->GetItemCount()) return;
    ++m_nRow;
    ShowCurrentRow();
}

void CAEProDlg::OnConfirm() {
    CDataHost& host = GetDataHost();
    CString remark;
    GetDlgItemText(kRemarkEdit, remark);
    m_strRemark = remark.GetString();
    AlertEventRow* row = CurrentRow();
    if (row == nullptr) return;
    const AlertEventRow before = *row;
    row->m_nConfirmMan = std::atoi(m_userId().c_str());
    row->m_strConfirmContent = m_strRemark;
    row->m_strConfirmTime = m_now().FormatPattern(host.LoadText(kProTimePattern));
    switch (m_confirm(*row)) {
        case ConfirmResult::kNoDatabase:
            *row = before;
            m_notice(host.LoadText(kProDatabaseFailed));
            return;
        case ConfirmResult::kWriteFailed:
            // The record was not written: the list keeps showing the event as open.
            *row = before;
            m_notice(host.LoadText(kProConfirmFailed));
            ShowCurrentRow();
            return;
        case ConfirmResult::kWritten:
            m_bConfirmed = true;
            if (m_hOpener != nullptr && ::IsWindow(m_hOpener))
                ::InvalidateRect(m_hOpener, nullptr, FALSE);
            m_notice(host.LoadText(kProConfirmed));
            ShowCurrentRow();
            m_btnConfirm.ShowWindow(SW_HIDE);
            return;
    }
}

}  // namespace alerts
