#include "console/maps/monitor_quota.h"

#include "console/maps/map_keys.h"

void CMonitorQuota::CopyTo(CMonitorQuota& other) const {
    if (this == &other) return;
    const int state = other.m_nState;
    other = *this;
    other.m_nState = state;
}

CMonitorQuota::Stored CMonitorQuota::Current() const {
    return Stored{m_strLabel, m_strMonitorId, m_strParam, m_nTopoId, m_bHaveK ? 1 : 0};
}

bool CMonitorQuota::IsChanged() const { return !m_bStoredKnown || !(Current() == m_stored); }

int CMonitorQuota::Load(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    MapPropertyList properties;
    keys.SelectKeyPropertys(properties);
    m_strLabel = FindMapString(properties, "zqlabel", "");
    m_strMonitorId = FindMapString(properties, "_monitorId", "");
    m_strParam = FindMapString(properties, "_param", "");
    m_nTopoId = FindMapInt(properties, "_topoid", -1);
    m_bHaveK = FindMapInt(properties, "_havek", 1) != 0 ? 1 : 0;
    m_stored = Current();
    m_bStoredKnown = true;
    return 1;
}

int CMonitorQuota::Create(CMapKeys& keys, const std::string& mapId) {
    std::string name;
    if (AppendNewMapEntry(keys, mapId + ".prop.quota", name) != kMapKeyOk) return 0;
    m_strKey = name;
    return Save(keys);
}

int CMonitorQuota::Save(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    int result = PutMapString(keys, "zqlabel", m_strLabel);
    if (result == kMapKeyOk) result = PutMapString(keys, "_monitorId", m_strMonitorId);
    if (result == kMapKeyOk) result = PutMapString(keys, "_param", m_strParam);
    if (result == kMapKeyOk) result = PutMapInt(keys, "_topoid", m_nTopoId);
    if (result == kMapKeyOk) result = PutMapInt(keys, "_havek", m_bHaveK ? 1 : 0);
    if (result == kMapKeyOk) {
        m_stored = Current();
        m_bStoredKnown = true;
    }
    return result;
}
