#include "console/notification/register.h"

#include <memory>

#include "console/core/document_slots.h"
#include "console/frame/center_page_table.h"
#include "console/notification/alert_notification_filler.h"
#include "console/notification/communicate.h"
#include "console/notification/hq_email_receive_view.h"
#include "console/notification/hq_email_send_view.h"
#include "console/notification/hq_sms_com_send_view.h"
#include "console/notification/hq_sms_dll_send_view.h"
#include "console/notification/hq_sms_receive_view.h"
#include "console/notification/hq_template_email.h"
#include "console/notification/hq_template_msg.h"
#include "console/notification/hq_template_view.h"

namespace {

template <class Page>
std::unique_ptr<CHqCenterChildView> MakeNotificationPage() {
    return std::make_unique<Page>();
}

void OnNotificationPageShown(CHqCenterChildView& page, void*) {
    if (auto* settings = dynamic_cast<CHqNotificationPage*>(&page)) settings->OnCentreShown();
}

}  // namespace

void RegisterNotification() {
    // The settings store: made empty with the document; pages fill it through CheckLoaded and
    // Connect, so a document reload leaves it as it is.
    DocumentSlotType<CCommunicate> store;
    store.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot<CCommunicate>(std::move(store));

    // The alert message templates.
    RegisterCenterPageConstructor(HqTemplateView::kPageCode, &HqTemplateView::Make);
    RegisterCenterPageConstructor(HqTemplateEmail::kPageCode, &HqTemplateEmail::Make);
    RegisterCenterPageConstructor(HqTemplateMsg::kPageCode, &HqTemplateMsg::Make);
    RegisterCenterPageConstructor(CHqEmailSendView::kPageCode,
                                  &MakeNotificationPage<CHqEmailSendView>);
    RegisterCenterPageConstructor(CHqEmailReceiveView::kPageCode,
                                  &MakeNotificationPage<CHqEmailReceiveView>);
    RegisterCenterPageConstructor(CHqSmsComSendView::kPageCode,
                                  &MakeNotificationPage<CHqSmsComSendView>);
    RegisterCenterPageConstructor(CHqSmsDllSendView::kPageCode,
                                  &MakeNotificationPage<CHqSmsDllSendView>);
    RegisterCenterPageConstructor(CHqSmsReceiveView::kPageCode,
                                  &MakeNotificationPage<CHqSmsReceiveView>);
    // However the centre comes to show a page, it fills as the settings tree has it fill.
    for (const NotificationPageRow& row : kNotificationPages)
        RegisterCenterPageShownHandler(row.pageCode, &OnNotificationPageShown);
    // The alert dialogs' change commands go out on the alert queue from here.
    InstallAlertNotificationPort();
}
