#include "console/notification/hq_sms_dll_send_view.h"

#include <memory>

#include "console/notification/communicate.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/sms_lib_config_dlg.h"

namespace {

constexpr UINT kLibraryCmdEdit = 257;
constexpr UINT kLibraryCmdAdd = 258;

void FormToLibrary(const SmsLibraryForm& form, CSms& library) {
    library.m_strLabel = form.label;
    library.m_strName = form.name;
    library.m_strParam = form.param;
    library.m_strDllName = form.dllName;
}

}  // namespace

CHqSmsDllSendView::CHqSmsDllSendView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}

BOOL CHqSmsDllSendView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kLibraryCmdAdd:
            AddLibrary();
            break;
        case kLibraryCmdEdit:
            EditLibrary();
            break;
        default:
            break;
    }
    return CHqNotificationPage::OnCommand(wParam, lParam);
}

void CHqSmsDllSendView::AddLibrary() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (m_strServer.empty() || !store) return;
    SmsLibraryForm form;
    CSmsLibConfigDlg dialog(form, false, false, m_strServer, store->GetWebPort(), this);
    if (host.RunModal(dialog) != IDOK) return;
    auto library = std::make_unique<CSms>();
    library->m_strKind = "dll";
    library->m_strServer = m_strServer;
    FormToLibrary(form, *library);
    if (!store->StoreSmsDevice(library.get(), true)) {
        host.ShowNotice(m_row.failureText, 0, 0);
        return;
    }
    CSms* added = library.release();  // the store's now
    const std::string id = std::to_string(added->m_nId);
    host.GrantRights(true, id);
    AppendRow(added, nullptr);
    TellAlertService(added->m_nId, "SMSCustAdd");
    m_list.Invalidate();
}

void CHqSmsDllSendView::EditLibrary() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    auto* library = static_cast<CSms*>(CurrentRecord());
    if (m_strServer.empty() || !store || !library) return;
    SmsLibraryForm form;
    form.idText = std::to_string(library->m_nId);
    const bool readOnly = !host.CanManage(true, form.idText);
    CSmsLibConfigDlg dialog(form, true, readOnly, m_strServer, store->GetWebPort(), this);
    if (host.RunModal(dialog) != IDOK) return;
    // The library takes the new values only once the server has them, and keeps its id.
    CSms edited = *library;
    FormToLibrary(form, edited);
    store->OpenIniKey();
    if (!SaveSmsDevice(edited, store->GetWebPort())) {
        host.ShowNotice(m_row.failureText, 0, 0);
        return;
    }
    edited.m_nId = library->m_nId;
    *library = edited;
    RefreshRowCells(m_nCurrentRow);
    TellAlertService(library->m_nId, "SMSCustEdit");
}
