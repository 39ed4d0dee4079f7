/*
 * Copies a receiver into the values the dialog edits and back, and checks those values before they
 * are accepted. The check returns a text id that the dialog can show directly, or 0.
 */
#include "console/notification/email_receiver_form.h"

#include "console/notification/email_addr.h"

EmailReceiverForm EmailReceiverForm::FromReceiver(const CEmailAddr& receiver) {
    EmailReceiverForm form;
    form.name = receiver.m_strName;
    form.addresses = receiver.m_strAddresses;
    form.description = receiver.m_strDes;
    form.disabled = receiver.m_bDisabled;
    form.userIds = receiver.m_userIds;
    form.scheduleId = receiver.m_nSchId;
    form.scheduleText = receiver.m_strSchedule;
    return form;
}

// The receiver's m_nId is not touched. An edited receiver thus keeps its id and SaveData updates
// it, while a new one is added.
void EmailReceiverForm::ToReceiver(CEmailAddr& receiver, bool sms, const std::string& server,
                                   const std::string& templateText) const {
    receiver.m_bDisabled = disabled;
    receiver.m_strAddresses = addresses;
    receiver.m_strName = name;
    receiver.m_userIds = userIds;
    receiver.m_strDes = description;
    receiver.m_nSchId = scheduleId;
    receiver.m_strSchedule = scheduleText;
    receiver.m_strServer = server;
    receiver.m_strKind = sms ? "sms" : "email";
    receiver.m_strTpl = templateText;
}

// The first failed test decides the answer. For e-mail one '@' anywhere is enough: "office" is
// refused, "a@b" passes. SMS numbers are only tested for being empty.
int CheckEmailReceiverForm(const EmailReceiverForm& form, bool sms) {
    if (form.name.empty()) return kTextNoReceiverName;
    if (form.addresses.empty()) return sms ? kTextNoSmsNumbers : kTextNoEmailAddresses;
    if (!sms && form.addresses.find('@') == std::string::npos) return kTextNoReceiverAtSign;
    return 0;
}
