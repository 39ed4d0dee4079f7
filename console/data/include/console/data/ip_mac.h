// One row of the IP-MAC binding page: which IP address was seen with which MAC address on which
// port of which switch (table IpMac of zqdb), and the helpers that read a switch's name,
// address and own addresses from ZQSE. The page's lists and maps own the records.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "foundation/values/time_face.h"
#include "platform/cstring.h"
#include "platform/object.h"

class CIpMac : public CObject {
public:
    CIpMac() = default;
    ~CIpMac() override = default;

    // False when `address` is the record's switch address (also an empty one against a record
    // without a switch address) or one of the switch's own addresses (ListSwitchAddresses, with
    // `key` an open ZQSE key the call moves); true otherwise.
    static bool MatchesFilter(const CIpMac& record, void*& key, const CString& address);

    std::int64_t m_nRecordId = 0;
    CString m_strMac;           // Mac
    CString m_strIp;            // Ip
    CString m_strPCName;        // PCName
    CString m_strSwitchId;      // Switch: the switch's entity id
    CString m_strSwitchName;    // zqname of the switch's key
    CString m_strSwitchIp;      // SwitchIp
    CString m_strSwitchAddr;    // _target_ip of the switch's key, else the switch IP
    std::int32_t m_nPort = -1;  // Port
    CString m_strVlan;          // Vlan
    CString m_strRemark;        // Remark
    std::int32_t m_nPageValue1 = 0;
    vorn::TimeFace m_updateTime{1990, 1, 1, 1, 1, 1};  // UpdateTime
    std::int32_t m_nPageValue2 = 0;
    std::int32_t m_nPageValue3 = 0;
    std::int32_t m_nPageValue4 = 0;
    std::int32_t m_nPageValue5 = -1;
};

// Moves the open ZQSE key to `path` (mode 40); false when it does not open. Otherwise reads
// zqname and _target_ip into the two texts (a missing property leaves its text as it was) and
// returns true.
bool GetTargetIpOfKey(void*& key, const CString& path, std::string& name, std::string& address);
// Appends the zqname of every row of "<switch id>.Property.Auto.IPS" that has one, in the listed
// order; a failure ends the listing quietly.
void ListSwitchAddresses(void*& key, const CString& switchId, std::list<CString>& out);
