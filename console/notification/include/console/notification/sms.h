// An SMS modem (kind "com", on a serial port of the alert service's machine) or an SMS sending
// library (kind "dll"), kept by the notification web service (getCSmsCom.json, getCSmsDll.json).
// A record with an id below 1 is new.
#pragma once

#include <cstdint>
#include <string>

class NamedItemList;

class CSms {
public:
    // The members the kind sends; the others go as empty texts.
    void ToJson(NamedItemList& json) const;
    // Modems take the serial members, libraries leave them empty.
    void FromJson(const NamedItemList& json);

    std::string m_strLabel;
    std::string m_strName;
    std::string m_strDes;
    std::string m_strParam;
    std::string m_strDllName;
    std::int32_t m_nId = -1;
    std::string m_strServer;
    std::string m_strKind;
    std::string m_strCategory = "sms";
    std::string m_strBitsPerSec;
    std::string m_strDataBits;
    std::string m_strParity;
    std::string m_strStopBits;
    std::string m_strCode;
};

// Saves a modem or library on the web service of its server: the add request for a new record,
// else the edit request. False for another kind, without a server, or unless the answer is a
// positive decimal id; a new record then takes that id, a stored one keeps its own.
bool SaveSmsDevice(CSms& sms, int webPort);
// Deletes the record on the web service; true only when it answered "ok". Another kind sends
// nothing.
bool DeleteSmsDevice(const CSms& sms, int webPort);
