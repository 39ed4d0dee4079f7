#include "console/notification/email_sender_form.h"

#include <cstdlib>

#include "console/notification/email.h"

namespace {

constexpr const char* kEncryptionChoices[] = {"None", "SSL", "TLS"};

}  // namespace

EmailSenderForm EmailSenderForm::FromSender(const CEmail& sender) {
    EmailSenderForm form;
    form.adminNames = sender.m_strAdminNames;
    form.userName = sender.m_strUserName;
    form.password = sender.m_strPassword;
    form.senderAddress = sender.m_strEmailAddr;
    form.mailServer = sender.m_strServerAddr;
    form.portText = std::to_string(sender.m_nPort);
    form.encryption = kEncryptionChoices[EncryptionChoice(sender.m_strEncrption)];
    form.isDefault = sender.m_bDefault;
    return form;
}

void EmailSenderForm::ToSender(CEmail& sender) const {
    sender.m_strAdminNames = adminNames;
    sender.m_strUserName = userName;
    sender.m_strPassword = password;
    sender.m_strEmailAddr = senderAddress;
    sender.m_strServerAddr = mailServer;
    sender.m_nPort = std::atoi(portText.c_str());
    sender.m_strEncrption = encryption;
}

int CheckEmailSenderForm(const EmailSenderForm& form) {
    if (form.adminNames.empty()) return kTextNoAdminNames;
    if (form.mailServer.empty()) return kTextNoMailServer;
    if (form.senderAddress.find('@') == std::string::npos) return kTextNoAtSign;
    return 0;
}

std::string PortForEncryption(const std::string& choice) {
    if (choice == "SSL") return "465";
    if (choice == "TLS") return "587";
    return "25";
}

int EncryptionChoice(const std::string& stored) {
    if (stored == "None" || stored == "No" || stored.empty()) return 0;
    if (stored == "SSL") return 1;
    return 2;
}
