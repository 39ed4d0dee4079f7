// Typed getters and lookups of CCommObj: monitor way, network-configuration flag, log DB
// server, task server and target address, end time, and the update stamps up the key path.
#include <strings.h>
#include <cstdio>
#include <cstdlib>

#include "arborstore/arborstore.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "console/data/log_db_servers.h"
#include "console/data/server_time_cache.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/debug_output.h"

namespace {
bool Loopback(const std::string& address) { return address.compare(0, 7, "127.0.0") == 0; }
}  // namespace

CString CCommObj::GetDeviceType() { return GetPropText("zqdevicetype"); }
CString CCommObj::GetSnmpDeviceType() { return GetPropText("_snmpdevicetype"); }

bool CCommObj::GetDeviceTypeString(std::string& out) {
    static const std::string kName = "zqdevicetype";
    return GetPropValueText(kName, out);
}

bool CCommObj::GetPluginName(std::string& out) {
    static const std::string kName = "zqpluginname";
    return GetPropValueText(kName, out);
}

CString CCommObj::GetPluginNameText() { return GetPropText("zqpluginname"); }
CString CCommObj::GetPropByName(const std::string& name) { return GetPropText(name.c_str()); }

bool CCommObj::GetPropertyValue(const std::string& name, PropertyValue& out) {
    CString source;
    return GetProp(name.c_str(), source, out);
}

bool CCommObj::GetPlan(int& out) {
    std::string text = GetPropText("zq_plan").GetString();
    if (text.empty()) return false;
    out = std::atoi(text.c_str());
    return true;
}

bool CCommObj::IsImportant() { return GetPropText("_important_level") == "7"; }

bool CCommObj::IsNetConfigEnabled() {
    PropertyValue value;
    if (GetPropertyValue("zq_NetConfig", value))
        m_nNetConfigState = std::atoi(value.m_strValue.c_str());
    return m_nNetConfigState == 1;
}

void CCommObj::CopyPropsTo(std::map<std::string, PropertyValue>& map) {
    if (m_props.empty()) LoadProperties();
    for (const auto& [name, value] : m_props) map[name] = value;
}

void CCommObj::CopyPropMap(const std::map<std::string, PropertyValue>& map) {
    for (const auto& [name, value] : map) m_props[name] = value;
}

void CCommObj::ClearValueLines() {
    for (ValueLine* line : PartsView().m_valueLines.View()) delete line;
    if (CommObjParts* parts = PartsIfMade()) parts->m_valueLines.clear();
}

int CCommObj::GetMonitorWay(void*& pluginDataKey) {
    if (m_nType != 1) return 0;
    if (m_nMonitorWay == 0) {
        std::string plugin = GetPluginNameText().GetString();
        if (ARB_ReopenSubKey(pluginDataKey, plugin, 8) != 1) return 0;
        std::string text;
        m_nMonitorWay = ReadTreePropertyString("zq_monitorway", text, pluginDataKey)
                            ? std::atoi(text.c_str())
                            : 1;
    }
    return m_nMonitorWay;
}

int CCommObj::GetMonitorWayFromTree(void*& treeFile) {
    void* key = reinterpret_cast<void*>(-1);
    int way = 0;
    if (ARB_OpenKey(treeFile, key, "PluginData", "", 8) == 1) way = GetMonitorWay(key);
    ARB_CloseARBHandle(key);
    return way;
}

int CCommObj::TrackNetConfigChange(const std::string& a, const std::string& b) {
    PropertyValue zero("0");
    zero.m_strText = "0";
    if (GetPropText("zq_NetConfig") != "0") {
        (*Parts().m_netConfigChanges)["zq_NetConfig"] = zero;
        m_props["zq_NetConfig"] = zero;
    }
    return MakeTaskData(a, b);
}

bool CCommObj::RunLogServerLookup(const CString& server, bool askHqU, void*& zqseKey) {
    const std::string id = m_strId.GetString();
    if (askHqU) {
        OutputDebugStringA("QueryWhereDev\r\n");
        std::string name;
        if (QueryWhereDev(server.GetString(), id.c_str(), name) == 0) {
            SetProp("", "zq_logdbserver", false, PropertyValue(name));
            return true;
        }
    }
    int rc = ReopenSubKey(zqseKey, id, 40);
    if (rc == 107 || rc == 108) {
        CloseCTHandle(zqseKey);
        rc = OpenKey(server.GetString(), "ZQSE", id, zqseKey, 40);
    }
    if (rc != 1) return false;
    SetProp("", "zq_logdbserver", false,
            PropertyValue(GetKeyPropertyString("zq_logdbserver", "", zqseKey)));
    return true;
}

CString CCommObj::GetLogDBServer(const CString& server, bool askHqU, bool hquFirst,
                                 void*& zqseKey) {
    std::string name;
    if (hquFirst) {
        if (RunLogServerLookup(server, askHqU, zqseKey)) {
            name = GetPropText("zq_logdbserver").GetString();
            if (Loopback(name)) name = server.GetString();
        }
    } else {
        name = GetPropText("zq_logdbserver").GetString();
        if (name.empty() && m_nLogServerCache && RunLogServerLookup(server, askHqU, zqseKey))
            name = GetPropText("zq_logdbserver").GetString();
    }
    if (name.empty() || !m_pRecord) return CString();
    std::string address;
    if (!ResolveLogDBServer(name, m_strServer, address)) return CString();
    if (Loopback(address)) address = server.GetString();
    return address.c_str();
}

bool CCommObj::GetTaskServerAddress(const CString& hquAddress, CString& out) {
    if (GetPropText("zqtype") != "2") return false;
    std::string name, address;
    if (QueryWhereDev(hquAddress.GetString(), m_strId.GetString(), name) != 0) return false;
    if (QueryTSAddressByName(hquAddress.GetString(), name.c_str(), address) != 0) return false;
    out = address.c_str();
    return true;
}

bool CCommObj::GetTaskServerName(const CString& hquAddress, CString& out) {
    std::string name;
    if (QueryWhereDev(hquAddress.GetString(), m_strId.GetString(), name) != 0) return false;
    out = name.c_str();
    return true;
}

bool CCommObj::GetTargetAddress(const CString& hquAddress, CString& out) {
    std::string ip = GetTargetIp().GetString();
    if (!ip.empty() && ip != "127.0.0.1" && strcasecmp(ip.c_str(), "localhost") != 0) {
        out = ip.c_str();
        return true;
    }
    return GetTaskServerAddress(hquAddress, out);
}

bool CCommObj::GetEndTime() {
    PropertyValue value;
    if (!GetPropertyValue("zq_endtime", value)) return true;
    // Fields the text does not give are 0, the month and the day 1.
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    if (std::sscanf(value.m_strValue.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour,
                    &minute, &second) < 1)
        return true;
    vorn::TimeFace end(year, month, day, hour, minute, second);
    vorn::TimeFace now;
    GetServerTimeCached(m_strServer, this, now);
    return !(now < end);
}

bool CCommObj::SetUpdateTime(void*& zqseKey) {
    std::string parent = GetParentId(m_strId.GetString());
    bool first = true;
    for (;;) {
        if (ReopenSubKey(zqseKey, parent, 40) != 1) return false;
        if (first) {
            if (GetKeyPropertyString("zq_updatedatatime", "", zqseKey) ==
                m_strUpdateTime.GetString())
                m_strUpdateTime = m_strUpdateTime.str() + "_0";
            first = false;
        }
        PutKeyPropertyString("zq_updatedatatime", m_strUpdateTime.GetString(), zqseKey);
        std::string next = GetParentId(parent);
        if (next == parent) break;
        parent = next;
    }
    return ReopenSubKey(zqseKey, m_strId.GetString(), 40) == 1;
}
