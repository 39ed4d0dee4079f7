#include "console/notification/hq_sms_com_send_view.h"

#include <memory>

#include "console/notification/communicate.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/sms_com_send_dlg.h"

namespace {

constexpr UINT kModemCmdEdit = 257;
constexpr UINT kModemCmdAdd = 258;

}  // namespace

CHqSmsComSendView::CHqSmsComSendView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}

BOOL CHqSmsComSendView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kModemCmdAdd:
            AddModem();
            break;
        case kModemCmdEdit:
            EditModem();
            break;
        default:
            break;
    }
    return CHqNotificationPage::OnCommand(wParam, lParam);
}

void CHqSmsComSendView::AddModem() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (m_strServer.empty() || !store) return;
    SmsModemForm form;
    CSmsComSendDlg dialog(form, host.Text(CSmsComSendDlg::kTextAddTitle), false, this);
    if (host.RunModal(dialog) != IDOK) return;
    auto modem = std::make_unique<CSms>();
    modem->m_strKind = "com";
    modem->m_strServer = m_strServer;
    form.ToModem(*modem);
    if (!store->StoreSmsDevice(modem.get(), true)) {
        host.ShowNotice(m_row.failureText, 0, 0);
        return;
    }
    CSms* added = modem.release();  // the store's now
    AppendRow(added, nullptr);
    const std::string id = std::to_string(added->m_nId);
    host.GrantRights(true, id);
    TellAlertService(added->m_nId, "SMSPortAdd");
    m_list.Invalidate();
}

void CHqSmsComSendView::EditModem() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    auto* modem = static_cast<CSms*>(CurrentRecord());
    if (m_strServer.empty() || !store || !modem) return;
    SmsModemForm form = SmsModemForm::FromModem(*modem);
    const bool readOnly = !host.CanManage(true, std::to_string(modem->m_nId));
    CSmsComSendDlg dialog(form, host.Text(CSmsComSendDlg::kTextEditTitle), readOnly, this);
    if (host.RunModal(dialog) != IDOK) return;
    // The modem takes the new values only once the server has them.
    CSms edited = *modem;
    form.ToModem(edited);
    store->OpenIniKey();
    if (!SaveSmsDevice(edited, store->GetWebPort())) {
        host.ShowNotice(m_row.failureText, 0, 0);
        return;
    }
    *modem = edited;
    RefreshRowCells(m_nCurrentRow);
    TellAlertService(modem->m_nId, "SMSPortEdit");
}
