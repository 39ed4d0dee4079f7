// The notification settings store: the console's copy of the alert service's e-mail senders,
// e-mail receivers, SMS modems, SMS sending libraries and SMS receivers, read from the web service
// of the console's server. It owns every record in its lists. The data document keeps the one
// store in its slot of this type; every page and dialog uses it on the user-interface thread
// (no lock), and every request blocks that thread for its time.
//
// A page calls CheckLoaded with the login's web port first, and Connect with the server when it
// answers false: the lists are read once and reused until a page reloads one of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/sms.h"

class CCommunicate {
public:
    CCommunicate();
    ~CCommunicate();
    CCommunicate(const CCommunicate&) = delete;
    CCommunicate& operator=(const CCommunicate&) = delete;

    // Keeps the web port every request of the store goes to; true when any list holds a record.
    bool CheckLoaded(int webPort);
    // Keeps the server and reads all five lists again.
    void Connect(const std::string& server);

    // Each empties its list and reads it again; true when the web service answered with a list
    // (or "empty"), false when it could not be asked or answered anything else. A failed read
    // leaves the list empty.
    bool ReadEmailSend();
    bool ReadEmailRec();
    bool ReadSmsModems();
    bool ReadSmsLibraries();
    // Each receiver's schedule text comes with it: one request per schedule id and read.
    bool ReadSmsReceivers();

    void ClearEmailSenders();
    void ClearEmailReceivers();
    void ClearSmsModems();
    void ClearSmsLibraries();
    void ClearSmsReceivers();

    // Makes sure the settings key handle (ZQ_INI on the server) is open.
    void OpenIniKey();

    // Saves a modem or library; with `append`, a saved record joins the modems ("com") or the
    // libraries, and the store owns it from then on. On failure the caller keeps the record.
    bool StoreSmsDevice(CSms* sms, bool append);
    // Deletes the record on the web service first; only when that succeeded is it taken out of
    // its list and freed. False leaves everything as it was.
    bool RemoveSmsDevice(CSms* sms);
    // As StoreSmsDevice for receivers: e-mail ("email") or SMS (any other kind).
    bool StoreReceiver(CEmailAddr* receiver, bool append);
    bool RemoveReceiver(CEmailAddr* receiver);

    int GetWebPort() const { return m_nWebPort; }
    const std::string& GetServer() const { return m_strServer; }

    std::vector<std::unique_ptr<CEmail>> m_emailSenders;
    std::vector<std::unique_ptr<CEmailAddr>> m_emailReceivers;
    std::vector<std::unique_ptr<CSms>> m_smsModems;
    std::vector<std::unique_ptr<CSms>> m_smsLibraries;
    std::vector<std::unique_ptr<CEmailAddr>> m_smsReceivers;
    void* m_hIniKey;
    std::string m_strServer;

private:
    bool ReadSmsDevices(const char* path, const char* kind,
                        std::vector<std::unique_ptr<CSms>>& list);
    int m_nWebPort = 0;
};
