#include "console/administration/ip_mac_loader.h"

#include <utility>

#include "console/administration/ip_mac_checks.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kIpMacDbFlags = 1;
constexpr unsigned kIpMacZqseFlags = 8;
constexpr int kIpMacCursorEnd = 214;

using IpMacRow = std::map<std::string, vorn::VariableData>;

// A field of a record read into the text, integer or time it is kept as; a missing field leaves
// the default.
void ReadIpMacText(const IpMacRow& row, const char* field, CString& out) {
    const auto found = row.find(field);
    if (found != row.end()) out = VariableDataToString(found->second).c_str();
}

void ReadIpMacInt(const IpMacRow& row, const char* field, std::int32_t& out) {
    const auto found = row.find(field);
    if (found != row.end() && found->second.GetType() != vorn::VariableData::kEmpty)
        out = VariableDataToInt(found->second);
}

void ReadIpMacTime(const IpMacRow& row, const char* field, vorn::TimeFace& out) {
    const auto found = row.find(field);
    vorn::TimeFace time;
    if (found != row.end() && found->second.GetTimeFace(time)) out = time;
}

// Every record of a table through one record set and its cursor, closed before returning; the
// Datalane code of the first failing call, else 1. `each` false stops the reading.
template <class Each>
int ForEachIpMacRecord(void*& db, const char* table, Each each) {
    void* records = nullptr;
    void* cursor = nullptr;
    int rc = SelectAllRecord(db, records, table);
    if (rc == 1) rc = GetCursor(records, cursor);
    while (rc == 1) {
        IpMacRow row;
        std::int64_t id = 0;
        vorn::TimeFace time;
        const int next = CursorNext(cursor, row, id, time);
        if (next == kIpMacCursorEnd) break;
        if (next != 1) {
            rc = next;
            break;
        }
        if (!each(row, id)) break;
    }
    if (cursor != nullptr) CloseCRHandle(cursor);
    if (records != nullptr) CloseRSHandle(records);
    return rc;
}

}  // namespace

bool CIpMacLoader::IsSwitchKey(const std::string& text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    char previous = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') return false;
        if (c == '.' && previous == '.') return false;
        previous = c;
    }
    return true;
}

CIpMacLoader::Outcome CIpMacLoader::Run() {
    m_records.clear();
    m_bindings.clear();
    m_nFailCode = 0;
    void* db = nullptr;
    if (OpenDB(m_strServer, "zqdb", "", "", db, kIpMacDbFlags) != 1) {
        CloseDBHandle(db);
        return Outcome::kNoDatabase;
    }
    Outcome outcome = Outcome::kDone;
    if (m_config.Load(m_strServer) != 1)
        outcome = Outcome::kNoSettings;
    else if (!ReadBindings(db))
        outcome = Outcome::kNoBindingTable;
    else if (Stopped())
        outcome = Outcome::kStopped;
    else
        outcome = ReadObservations();
    CloseDBHandle(db);
    return outcome;
}

bool CIpMacLoader::ReadBindings(void*& db) {
    const int rc =
        ForEachIpMacRecord(db, "RightIpMac", [this](const IpMacRow& row, std::int64_t id) {
            auto binding = std::make_unique<CIpMac>();
            binding->m_nRecordId = id;
            ReadIpMacText(row, "Mac", binding->m_strMac);
            ReadIpMacText(row, "Ip", binding->m_strIp);
            ReadIpMacText(row, "DeviceIp", binding->m_strSwitchAddr);
            ReadIpMacInt(row, "Port", binding->m_nPort);
            std::string mac = binding->m_strMac.GetString();
            m_bindings[mac] = std::move(binding);
            return !Stopped();
        });
    return rc == 1;
}

CIpMacLoader::Outcome CIpMacLoader::ReadObservations() {
    void* key = reinterpret_cast<void*>(-1);
    void* db = nullptr;
    int rc = OpenKey(m_strServer, "ZQSE", "1", key, kIpMacZqseFlags);
    if (rc == 1) {
        rc = OpenDB(m_strServer, "zqdb", "", "", db, kIpMacDbFlags);
    }
    struct Switch {
        bool found = false;
        std::string name;
        std::string address;
    };
    std::map<std::string, Switch> switches;
    const SwitchLookup lookup =
        m_lookup ? m_lookup
                 : SwitchLookup([](void*& handle, const std::string& path, std::string& name,
                                   std::string& address) {
                       return GetTargetIpOfKey(handle, CString(path.c_str()), name, address);
                   });
    bool stopped = false;
    if (rc == 1) {
        rc = ForEachIpMacRecord(db, "IpMac", [&](const IpMacRow& row, std::int64_t id) {
            auto record = std::make_unique<CIpMac>();
            record->m_nRecordId = id;
            ReadIpMacText(row, "Mac", record->m_strMac);
            ReadIpMacText(row, "Ip", record->m_strIp);
            ReadIpMacText(row, "PCName", record->m_strPCName);
            ReadIpMacText(row, "Switch", record->m_strSwitchId);
            ReadIpMacText(row, "SwitchIp", record->m_strSwitchIp);
            ReadIpMacInt(row, "Port", record->m_nPort);
            ReadIpMacText(row, "Vlan", record->m_strVlan);
            ReadIpMacText(row, "Remark", record->m_strRemark);
            ReadIpMacTime(row, "UpdateTime", record->m_updateTime);
            const std::string switchKey = record->m_strSwitchId.GetString();
            if (IsSwitchKey(switchKey)) {
                auto [at, added] = switches.try_emplace(switchKey);
                if (added) {
                    ++m_nLookups;
                    at->second.found = lookup(key, switchKey, at->second.name, at->second.address);
                }
                if (at->second.found) {
                    record->m_strSwitchName = at->second.name.c_str();
                    record->m_strSwitchAddr = at->second.address.empty()
                                                  ? record->m_strSwitchIp
                                                  : CString(at->second.address.c_str());
                }
            }
            m_records.push_back(std::move(record));
            if (Stopped()) {
                stopped = true;
                return false;
            }
            return true;
        });
    }
    if (db != nullptr) CloseDBHandle(db);
    CloseCTHandle(key);
    if (rc != 1) {
        m_records.clear();
        m_nFailCode = rc;
        return Outcome::kNoObservations;
    }
    if (stopped) return Outcome::kStopped;
    const std::vector<IpAlertRange> ranges = ParseIpAlertRanges(m_config.m_strAlertIp);
    const vorn::TimeFace now = m_now ? m_now() : vorn::TimeFace::GetNowTime();
    for (const std::unique_ptr<CIpMac>& record : m_records) {
        const auto binding = m_bindings.find(record->m_strMac.GetString());
        EvaluateIpMac(*record, binding != m_bindings.end() ? binding->second.get() : nullptr,
                      m_config, ranges, now);
    }
    return Outcome::kDone;
}
