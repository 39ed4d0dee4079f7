#include "console/notification/hq_email_send_view.h"

#include <memory>

#include "console/notification/communicate.h"
#include "console/notification/email_send_dlg.h"
#include "console/notification/email_test_dlg.h"
#include "console/notification/notification_page_host.h"

namespace {

constexpr UINT kSenderCmdEdit = 257;
constexpr UINT kSenderCmdAdd = 258;
constexpr UINT kSenderCmdTest = 259;

}  // namespace

CHqEmailSendView::CHqEmailSendView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}

BOOL CHqEmailSendView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kSenderCmdAdd:
            AddSender();
            break;
        case kSenderCmdEdit:
            EditSender();
            break;
        case kSenderCmdTest:
            TestSender();
            break;
        default:
            break;
    }
    return CHqNotificationPage::OnCommand(wParam, lParam);
}

void CHqEmailSendView::TakeDefaultFromOthers(const CEmail* keeper) {
    CCommunicate* store = GetNotificationPageHost().Store();
    if (!store) return;
    for (const auto& sender : store->m_emailSenders)
        if (sender.get() != keeper && sender->m_bDefault) {
            sender->m_bDefault = false;
            return;
        }
}

void CHqEmailSendView::AddSender() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (m_strServer.empty() || !store) return;
    EmailSenderForm form;
    CEmailSendDlg dialog(form, host.Text(CEmailSendDlg::kTextAddTitle), false, this);
    if (host.RunModal(dialog) != IDOK) return;
    auto sender = std::make_unique<CEmail>();
    form.ToSender(*sender);
    sender->m_strServer = m_strServer;
    if (!sender->SaveData(store->GetWebPort())) {
        host.ShowNotice(m_row.failureText, 0, 0);
        return;
    }
    if (form.isDefault) {
        TakeDefaultFromOthers(nullptr);
        sender->m_bDefault = true;
    }
    host.GrantRights(false, std::to_string(sender->m_nId));
    CEmail* added = sender.get();
    store->m_emailSenders.push_back(std::move(sender));
    AppendRow(added, nullptr);
    m_list.Invalidate();
}

void CHqEmailSendView::EditSender() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    auto* sender = static_cast<CEmail*>(CurrentRecord());
    if (m_strServer.empty() || !store || !sender) return;
    EmailSenderForm form = EmailSenderForm::FromSender(*sender);
    const bool readOnly = !host.CanManage(false, std::to_string(sender->m_nId));
    CEmailSendDlg dialog(form, host.Text(CEmailSendDlg::kTextEditTitle), readOnly, this);
    if (host.RunModal(dialog) != IDOK) return;
    // The sender takes the new values only once the server has them.
    CEmail edited = *sender;
    form.ToSender(edited);
    if (!edited.SaveData(store->GetWebPort())) {
        host.ShowNotice(m_row.failureText, 0, 0);
        return;
    }
    if (form.isDefault) {
        TakeDefaultFromOthers(sender);
        edited.m_bDefault = true;
    }
    *sender = edited;
    RefreshRowCells(m_nCurrentRow);
}

void CHqEmailSendView::TestSender() {
    NotificationPageHost& host = GetNotificationPageHost();
    auto* sender = static_cast<CEmail*>(CurrentRecord());
    if (!m_strServer.empty() && sender) {
        CEmailTestDlg dialog(m_strServer, sender->m_nId, sender->m_strEmailAddr, host.ClientGuid(),
                             {}, this);
        host.RunModal(dialog);
    }
    // A second test needs a new click on a row.
    m_nCurrentRow = -1;
    NoSelectionUpdate();
}
