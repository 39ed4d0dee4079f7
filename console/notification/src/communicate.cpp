/*
 * Keeps one server's notification records in five owning lists and fills them over HTTP.
 * CheckLoaded stores the web port, Connect stores the server name and then runs the reads; both
 * values go into the request addresses, so a new port has to be in place before Connect. A read
 * empties its list, asks the server, parses the reply through a JSON holder and stamps the server
 * name on the new records. The store and remove calls go to the server first and touch the lists
 * only once it has agreed.
 */
#include "console/notification/communicate.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "console/data/console_utilities.h"
#include "console/data/json_text.h"
#include "console/data/named_item_list.h"
#include "console/notification/email_list_json.h"
#include "console/notification/sms_list_reply.h"
#include "console/notification/sms_receiver_json.h"
#include "datalane/datalane.h"
#include "notification_web.h"

namespace {

constexpr int kStoreSmsTimeoutSeconds = 60;
constexpr int kLostConnection = 107;
constexpr notification_web::LogNames kSenderReadLog = {"CCommunicate::ReadEmailSend()", false,
                                                       "HttpGetData() "};
constexpr notification_web::LogNames kReceiverReadLog = {"CCommunicate::ReadEmailRec()", true,
                                                         "HttpGetData()  "};

// The value -1, not null, stands for "no key open". The constructor, OpenIniKey and the destructor
// all rely on this one marker.
void* NoKey() { return reinterpret_cast<void*>(-1); }

// The sender list as it may be logged: every "password" emptied. A reply that does not read as
// a list is not written at all, only its size, since it cannot be searched for secrets.
std::string SenderListForLog(const std::string& reply) {
    // These two replies are plain words, not JSON. They pass through here because the parse below
    // would reduce them to a byte count.
    if (reply == "empty" || reply == "error") return reply;
    Json::Value root;
    if (!ReadJsonText(reply, root) || !root.isObject())
        return "(" + std::to_string(reply.size()) + " bytes not shown)";
    // getMemberNames returns its own list of names, so members can be overwritten inside the loop
    // without upsetting it.
    for (const std::string& name : root.getMemberNames()) {
        Json::Value& member = root[name];
        Json::Value record;
        // A member is expected to be a string that itself holds a JSON record, hence the second
        // parse. One that does not fit is blanked whole, because a password inside it could not be
        // located.
        if (!member.isString() || !ReadJsonText(member.asString(), record) || !record.isObject()) {
            member = "";
            continue;
        }
        // The isMember test matters: assigning through [] would otherwise add an empty password
        // field to a record that came without one, and the log would show something the server
        // never sent.
        if (record.isMember("password")) record["password"] = "";
        member = WriteJsonCompact(record);
    }
    return WriteJsonCompact(root);
}

// Finds the record by address, not by content, so an equal copy does not match. Erasing the
// unique_ptr destroys the record: after true the pointer must not be used, after false the record
// is untouched and still belongs to the caller.
template <class Record>
bool TakeOut(std::vector<std::unique_ptr<Record>>& list, Record* record) {
    auto at = std::find_if(list.begin(), list.end(), [record](const std::unique_ptr<Record>& r) {
        return r.get() == record;
    });
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

}  // namespace

CCommunicate::CCommunicate() : m_hIniKey(NoKey()) {}

CCommunicate::~CCommunicate() {
    ClearEmailSenders();
    ClearEmailReceivers();
    ClearSmsModems();
    ClearSmsLibraries();
    ClearSmsReceivers();
    if (m_hIniKey != NoKey()) CloseCTHandle(m_hIniKey);
}

// Stores the port even when the lists are already filled. The answer is true as soon as one list
// holds a record, so a server whose lists are all empty looks the same as one that was not read
// yet.
bool CCommunicate::CheckLoaded(int webPort) {
    m_nWebPort = webPort;
    return !m_emailSenders.empty() || !m_emailReceivers.empty() || !m_smsModems.empty() ||
           !m_smsLibraries.empty() || !m_smsReceivers.empty();
}

// The results of the reads are not looked at: one that fails leaves its own list empty and the
// next ones still run. The calls block one after another, so the waiting times add up.
void CCommunicate::Connect(const std::string& server) {
    m_strServer = server;
    ReadEmailRec();
    ReadEmailSend();
    ReadSmsModems();
    ReadSmsLibraries();
    ReadSmsReceivers();
}

// The old list goes first, so pointers into it die even when the read then fails. False means no
// server name, no reply, "error" or a parse failure; "empty" is a good answer and gives true with
// no records.
bool CCommunicate::ReadEmailSend() {
    ClearEmailSenders();
    if (m_strServer.empty()) return false;
    const notification_web::Reply reply = notification_web::ExchangeLogged(
        notification_web::WebBase(m_strServer, m_nWebPort) + "/test.json?command=Send&server=" +
            notification_web::QueryValue(m_strServer) + "&record=",
        kSenderReadLog, &SenderListForLog);
    if (!reply.received || reply.text == "error") return false;
    if (reply.text == "empty") return true;
    EmailListJson list;
    // Only 1 means success here; other values are error codes and go into the log line.
    const int parsed = ParseEmailListJson(list, reply.text, EmailSettingJson::kSenderForm);
    if (parsed != 1) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "jsonallin() in CCommunicate::ReadEmailSend() failed error:%d", parsed);
        WriteClientLog(line, true);
        return false;
    }
    for (const auto& json : list.m_senders) {
        auto sender = std::make_unique<CEmail>();
        sender->FromJson(*json);
        // FromJson does not set the server, and CEmail refuses to save or delete without it.
        sender->m_strServer = m_strServer;
        m_emailSenders.push_back(std::move(sender));
    }
    return true;
}

bool CCommunicate::ReadEmailRec() {
    ClearEmailReceivers();
    if (m_strServer.empty()) return false;
    const notification_web::Reply reply = notification_web::ExchangeLogged(
        notification_web::WebBase(m_strServer, m_nWebPort) + "/test.json?command=Receive&server=" +
            notification_web::QueryValue(m_strServer) + "&record=",
        kReceiverReadLog);
    if (!reply.received || reply.text == "error") return false;
    if (reply.text == "empty") return true;
    EmailListJson list;
    const int parsed = ParseEmailListJson(list, reply.text, EmailSettingJson::kReceiverForm);
    if (parsed != 1) {
        char line[96];
        std::snprintf(line, sizeof line, "Jsonallin() in CCommunicate::ReadEmailRec() error:%d",
                      parsed);
        WriteClientLog(line, true);
        return false;
    }
    for (const auto& json : list.m_receivers) {
        auto receiver = std::make_unique<CEmailAddr>();
        receiver->FromJson(*json);
        receiver->m_strServer = m_strServer;
        m_emailReceivers.push_back(std::move(receiver));
    }
    return true;
}

// Serves both modem and library records; path and kind are what sets them apart. The list is
// cleared before the server name is checked, so each false return leaves it empty.
bool CCommunicate::ReadSmsDevices(const char* path, const char* kind,
                                  std::vector<std::unique_ptr<CSms>>& list) {
    list.clear();
    if (m_strServer.empty()) return false;
    const notification_web::Reply reply = notification_web::ExchangeQuiet(
        notification_web::WebBase(m_strServer, m_nWebPort) + path + "?opt=5&ID=-1&json=NULL",
        kStoreSmsTimeoutSeconds);
    if (!reply.received) return false;
    if (reply.text == "empty") return true;
    std::vector<std::string> texts;
    if (!ReadSmsListReply(reply.text, texts)) return false;
    for (const std::string& text : texts) {
        NamedItemList json;
        json.Jsonin(text);
        auto sms = std::make_unique<CSms>();
        // StoreSmsDevice and RemoveSmsDevice later choose the list by this word, so it must match
        // the list being filled: "com" for m_smsModems, "dll" for m_smsLibraries.
        sms->m_strKind = kind;
        sms->FromJson(json);
        sms->m_strServer = m_strServer;
        list.push_back(std::move(sms));
    }
    return true;
}

bool CCommunicate::ReadSmsModems() {
    return ReadSmsDevices("/getCSmsCom.json", "com", m_smsModems);
}

bool CCommunicate::ReadSmsLibraries() {
    return ReadSmsDevices("/getCSmsDll.json", "dll", m_smsLibraries);
}

bool CCommunicate::ReadSmsReceivers() {
    ClearSmsReceivers();
    if (m_strServer.empty()) return false;
    const std::string base = notification_web::WebBase(m_strServer, m_nWebPort);
    const notification_web::Reply reply = notification_web::ExchangeQuiet(
        base + "/getCSmsReceiver.json?opt=5&ID=-1&json=NULL", kStoreSmsTimeoutSeconds);
    if (!reply.received) return false;
    if (reply.text == "empty") return true;
    std::vector<std::string> texts;
    if (!ReadSmsListReply(reply.text, texts)) return false;
    // Receivers often share a schedule, so its text is fetched once. With schedule ids 4, 4 and 7
    // the loop sends two requests, and the second receiver takes its text from the map.
    std::map<int, std::string> schedules;  // one request per schedule id and read
    for (const std::string& text : texts) {
        SmsReceiverJson json;
        json.Jsonin(text);
        auto receiver = std::make_unique<CEmailAddr>();
        receiver->FromJson(json);
        receiver->m_strServer = m_strServer;
        // A negative id means no schedule to ask for; m_strSchedule is then left alone.
        if (receiver->m_nSchId >= 0) {
            auto known = schedules.find(receiver->m_nSchId);
            if (known == schedules.end()) {
                // The schedule text keeps the client's default read time-out.
                const notification_web::Reply schedule = notification_web::ExchangeQuiet(
                    base + "/getCSmsReceiver.json?opt=6&ID=" + std::to_string(receiver->m_nSchId) +
                        "&json=NULL",
                    notification_web::kDefaultTimeout);
                // The text is kept whether or not the request succeeded. A failed one is not
                // repeated for later receivers in this read, and it does not make the read itself
                // fail.
                known = schedules.emplace(receiver->m_nSchId, schedule.text).first;
            }
            receiver->m_strSchedule = known->second;
        }
        m_smsReceivers.push_back(std::move(receiver));
    }
    return true;
}

void CCommunicate::ClearEmailSenders() { m_emailSenders.clear(); }
void CCommunicate::ClearEmailReceivers() { m_emailReceivers.clear(); }
void CCommunicate::ClearSmsModems() { m_smsModems.clear(); }
void CCommunicate::ClearSmsLibraries() { m_smsLibraries.clear(); }
void CCommunicate::ClearSmsReceivers() { m_smsReceivers.clear(); }

// Called before an SMS device is saved or deleted. The first call opens the key; later calls only
// test the handle that is kept until the destructor.
void CCommunicate::OpenIniKey() {
    if (m_hIniKey == NoKey()) {
        OpenKey(m_strServer, "ZQ_INI", "", m_hIniKey, 8);
        return;
    }
    // Only kLostConnection leads to a fresh open, and the dead handle is closed first so that it
    // does not leak. After other results the present handle stays in use.
    if (ReopenSubKey(m_hIniKey, "", 8) == kLostConnection) {
        CloseCTHandle(m_hIniKey);
        m_hIniKey = NoKey();
        OpenKey(m_strServer, "ZQ_INI", "", m_hIniKey, 8);
    }
}

// With append set and the save done, the list takes ownership of sms and the caller must not
// delete it. After false, or without append, ownership stays where it was.
bool CCommunicate::StoreSmsDevice(CSms* sms, bool append) {
    if (!sms) return false;
    OpenIniKey();
    if (!SaveSmsDevice(*sms, m_nWebPort)) return false;
    if (append) (sms->m_strKind == "com" ? m_smsModems : m_smsLibraries).emplace_back(sms);
    return true;
}

// After true the record is gone, whether a list owned it or not, so the caller must drop its
// pointer. After false it is still valid and still in its list.
bool CCommunicate::RemoveSmsDevice(CSms* sms) {
    if (!sms) return false;
    OpenIniKey();
    if (!DeleteSmsDevice(*sms, m_nWebPort)) return false;
    // The list is picked while the record is alive, since m_strKind cannot be read once TakeOut
    // has destroyed it.
    auto& list = sms->m_strKind == "com" ? m_smsModems : m_smsLibraries;
    if (!TakeOut(list, sms)) delete sms;  // a record the store did not hold is the caller's gift
    return true;
}

// The same ownership rule as StoreSmsDevice. SaveData runs before the append, so a new receiver
// already has its server id when it enters the list.
bool CCommunicate::StoreReceiver(CEmailAddr* receiver, bool append) {
    if (!receiver) return false;
    if (!receiver->SaveData(m_nWebPort)) return false;
    if (append)
        (receiver->m_strKind == "email" ? m_emailReceivers : m_smsReceivers).emplace_back(receiver);
    return true;
}

// Like RemoveSmsDevice, this ends the life of the record on success and leaves it alone on
// failure.
bool CCommunicate::RemoveReceiver(CEmailAddr* receiver) {
    if (!receiver) return false;
    if (!receiver->DeleteData(m_nWebPort)) return false;
    auto& list = receiver->m_strKind == "email" ? m_emailReceivers : m_smsReceivers;
    if (!TakeOut(list, receiver)) delete receiver;
    return true;
}
