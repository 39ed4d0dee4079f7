// One SMS sending device of the notification web service (a modem on a serial port or a
// sending library), converted to and from its wire form: a compact JSON object of thirteen
// members (m_nId an integer, the rest strings), percent-encoded byte by byte.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class NamedItemList {
public:
    // The wire form, built under the lock.
    std::string Json();
    // Fills every member from a wire form, under the lock: a member missing from the object (or
    // of another type) becomes the empty text, or 0 for the id. A text that is not JSON changes
    // nothing.
    void Jsonin(const std::string& wire);

    std::string m_strLabel;
    std::string m_strName;
    std::string m_strDes;
    std::string m_strParam;
    std::string m_strDllName;
    std::int32_t m_nId = -1;
    std::string m_strServer;
    std::string m_strType;
    std::string m_strBitsPerSec;
    std::string m_strDataBits;
    std::string m_strParity;
    std::string m_strStopBits;
    std::string m_strCode;

private:
    std::mutex m_lock;
};
