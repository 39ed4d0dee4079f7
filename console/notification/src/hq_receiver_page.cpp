#include "console/notification/hq_receiver_page.h"

#include <memory>

#include "console/notification/communicate.h"
#include "console/notification/email_receive_dlg.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/user_address_book.h"

namespace {

constexpr UINT kReceiverCmdEdit = 257;
constexpr UINT kReceiverCmdAdd = 258;

}  // namespace

BOOL CHqReceiverPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kReceiverCmdAdd:
            AddReceiver();
            break;
        case kReceiverCmdEdit:
            EditReceiver();
            break;
        default:
            break;
    }
    return CHqNotificationPage::OnCommand(wParam, lParam);
}

void CHqReceiverPage::AppendReceiverRow(CEmailAddr* receiver) {
    UserAddressBook users(
        UserAddressBook::TreeReader(m_strServer, m_row.sms ? "Sms" : "Email", nullptr));
    AppendRow(receiver, &users);
}

void CHqReceiverPage::AddReceiver() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    const bool sms = m_row.sms;
    if (!store || (sms && m_strServer.empty())) return;
    EmailReceiverForm form;
    CEmailReceiveDlg dialog(
        form, sms,
        host.Text(sms ? CEmailReceiveDlg::kTextAddSmsTitle : CEmailReceiveDlg::kTextAddEmailTitle),
        m_strServer, false, this);
    if (host.RunModal(dialog) != IDOK) return;
    auto receiver = std::make_unique<CEmailAddr>();
    form.ToReceiver(*receiver, sms, m_strServer,
                    host.Text(sms ? kTextSmsReceiverTemplate : kTextEmailReceiverTemplate));
    if (!store->StoreReceiver(receiver.get(), true)) {
        host.ShowNotice(m_row.failureText, 0, 0);
        m_list.Invalidate();
        return;
    }
    CEmailAddr* added = receiver.release();  // the store's now
    host.GrantRights(sms, std::to_string(added->m_nId));
    AppendReceiverRow(added);
    m_list.Invalidate();
}

void CHqReceiverPage::EditReceiver() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    auto* receiver = static_cast<CEmailAddr*>(CurrentRecord());
    if (!store || !receiver) return;
    const bool sms = m_row.sms;
    EmailReceiverForm form = EmailReceiverForm::FromReceiver(*receiver);
    const bool readOnly = !host.CanManage(sms, std::to_string(receiver->m_nId));
    CEmailReceiveDlg dialog(form, sms,
                            host.Text(sms ? CEmailReceiveDlg::kTextEditSmsTitle
                                          : CEmailReceiveDlg::kTextEditEmailTitle),
                            m_strServer, readOnly, this);
    if (host.RunModal(dialog) != IDOK) return;
    // The receiver takes the new values only once the server has them.
    CEmailAddr edited = *receiver;
    form.ToReceiver(edited, sms, m_strServer,
                    host.Text(sms ? kTextSmsReceiverTemplate : kTextEmailReceiverTemplate));
    if (!edited.SaveData(store->GetWebPort())) {
        host.ShowNotice(m_row.failureText, 0, 0);
        m_list.Invalidate();
        return;
    }
    *receiver = edited;
    RefreshRowCells(m_nCurrentRow);
}
