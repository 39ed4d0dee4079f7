// The values of the e-mail sender dialog, apart from its windows: what the operator typed, the
// checks of OK and the rules that tie the encryption to the port.
#pragma once

#include <string>

class CEmail;

struct EmailSenderForm {
    std::string adminNames;
    std::string userName;
    std::string password;
    std::string senderAddress;
    std::string mailServer;
    std::string portText = "25";
    std::string encryption = "None";  // the choice shown: "None", "SSL" or "TLS"
    bool isDefault = false;

    // The sender's values as the dialog shows them: a stored "No" (or nothing) is "None".
    static EmailSenderForm FromSender(const CEmail& sender);
    // Writes the values into a sender; the port is the decimal value of the port text.
    void ToSender(CEmail& sender) const;
};

constexpr int kTextNoAdminNames = 33674;
constexpr int kTextNoMailServer = 33948;
constexpr int kTextNoAtSign = 32916;

// The text of the first check OK fails (admin names, mail server, an at sign in the address,
// in that order), or 0.
int CheckEmailSenderForm(const EmailSenderForm& form);
// The port an encryption choice sets: "None" 25, "SSL" 465, "TLS" 587.
std::string PortForEncryption(const std::string& choice);
// The combo row of a stored encryption: 0 "None" (also "No" and nothing), 1 "SSL", 2 otherwise.
int EncryptionChoice(const std::string& stored);
