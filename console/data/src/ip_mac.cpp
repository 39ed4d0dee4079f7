#include "console/data/ip_mac.h"

#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace {
constexpr unsigned kIpMacZqseMode = 40;
}

bool GetTargetIpOfKey(void*& key, const CString& path, std::string& name, std::string& address) {
    if (ReopenSubKey(key, path.GetString(), kIpMacZqseMode) != 1) return false;
    ReadKeyPropertyString("zqname", key, name);
    ReadKeyPropertyString("_target_ip", key, address);
    return true;
}

void ListSwitchAddresses(void*& key, const CString& switchId, std::list<CString>& out) {
    const std::string path = std::string(switchId.GetString()) + ".Property.Auto.IPS";
    std::list<std::string> rows;
    if (ReopenSubKey(key, path, kIpMacZqseMode) != 1 || SelectSubKeys(key, rows) != 1) return;
    for (const std::string& row : rows) {
        if (ReopenSubKey(key, row, kIpMacZqseMode) != 1) return;
        vorn::VariableData name;
        if (GetKeyProperty(key, "zqname", name) == 1)
            out.push_back(VariableDataToString(name).c_str());
    }
}

bool CIpMac::MatchesFilter(const CIpMac& record, void*& key, const CString& address) {
    if (address == record.m_strSwitchAddr) return false;
    if (!record.m_strSwitchId.IsEmpty()) {
        std::list<CString> own;
        ListSwitchAddresses(key, record.m_strSwitchId, own);
        for (const CString& a : own)
            if (a == address) return false;
    }
    return true;
}
