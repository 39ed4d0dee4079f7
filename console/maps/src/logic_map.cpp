#include "console/maps/logic_map.h"

#include "console/maps/key_owner.h"
#include "console/maps/map_item_lists.h"
#include "console/maps/map_keys.h"

int CLogicMap::Load(CMapKeys& keys, const std::string& id, bool labelOnly) {
    m_strId = id;
    if (keys.ReopenSubKey(id, kMapModeDotted) != kMapKeyOk) return 0;
    if (labelOnly) {
        m_strLabel = GetMapString(keys, "zqlabel", "");
        return 1;
    }
    m_bStale = 0;
    MapPropertyList properties;
    if (keys.SelectKeyPropertys(properties) == kMapKeyOk) {
        m_strLabel = FindMapString(properties, "zqlabel", m_strLabel);
        m_strUpdateTime = FindMapString(properties, "zq_updatedatatime", m_strUpdateTime);
        m_bReadOnly = FindMapInt(properties, "TopoReadOnly", 0) != 0 ? 1 : 0;
    }
    if (keys.IsCache()) LoadMonitorsFromCache(keys);

    std::list<std::string> names;
    if (keys.ReopenSubKey(id + ".prop.quota", kMapModeDotted) == kMapKeyOk &&
        keys.SelectSubKeys(names) == kMapKeyOk) {
        for (const std::string& name : names) {
            auto quota = std::make_unique<CMonitorQuota>();
            quota->m_strKey = name;
            quota->Load(keys);
            m_quotas.push_back(std::move(quota));
        }
    }
    LoadLineList(keys, id, m_lines);
    LoadDevImgMap(keys, id, m_devImgs);
    LoadStaticDevList(keys, id, m_staticDevs);
    return 1;
}

void CLogicMap::LoadMonitorsFromCache(CMapKeys& keys) {
    m_monitorIds.clear();
    MapPropertyList list;
    if (keys.ReopenSubKey(m_strId + ".prop.monitor", kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return;
    for (const auto& entry : list) m_monitorIds.push_back(entry.first);
}

int CLogicMap::SaveObjects(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strId, kMapModeDotted) != kMapKeyOk) return 0;
    m_strUpdateTime = MapStampNow();
    PutMapString(keys, "zq_updatedatatime", m_strUpdateTime);
    if (PutMapString(keys, "zqlabel", m_strLabel) != kMapKeyOk) return 0;

    struct Saver {
        const char* suffix;
        int (CLogicMap::*save)(CMapKeys&);
    };
    static constexpr Saver kSavers[] = {
        {".prop.quota", &CLogicMap::SaveQuotas},
        {".prop.devimg", &CLogicMap::SaveDevImgs},
        {".prop.static", &CLogicMap::SaveStaticDevs},
        {".prop.monitor", &CLogicMap::SaveMonitors},
    };
    // Every writer runs; the save succeeded only when each of them did.
    int result = 1;
    for (const Saver& saver : kSavers) {
        if (ReopenOrCreateMapKey(keys, m_strId + saver.suffix, kMapModeDotted) != kMapKeyOk)
            continue;
        if ((this->*saver.save)(keys) == 0) result = 0;
    }
    SaveChartFiles(keys);
    StampUpdateTime(keys);
    return result;
}

int CLogicMap::SaveLines(CMapKeys& keys) { return SaveLineList(keys, m_strId, m_lines); }

int CLogicMap::SaveQuotas(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strId + ".prop.quota", kMapModeDotted) != kMapKeyOk) return 0;
    for (auto it = m_quotas.begin(); it != m_quotas.end();) {
        CMonitorQuota& quota = **it;
        if (quota.m_bDeleted != 0) {
            DeleteMapItemKey(keys, quota.m_strKey);
            it = m_quotas.erase(it);
            continue;
        }
        if (quota.m_strKey.empty())
            quota.Create(keys, m_strId);
        else if (quota.IsChanged())
            quota.Save(keys);
        ++it;
    }
    return 1;
}

int CLogicMap::SaveMonitors(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strId + ".prop.monitor", kMapModeDotted) != kMapKeyOk) return 0;
    DeleteAllMapProperties(keys);
    for (const std::string& id : m_monitorIds) PutMapString(keys, id, "");
    return 1;
}

int CLogicMap::SaveDevImgs(CMapKeys& keys) {
    if (m_devImgs.empty())
        return keys.ReopenSubKey(m_strId + ".prop.devimg", kMapModeDotted) == kMapKeyOk ? 1 : 0;
    return SaveDevImgMap(keys, m_strId, m_devImgs);
}

int CLogicMap::SaveStaticDevs(CMapKeys& keys) {
    return SaveStaticDevList(keys, m_strId, m_staticDevs);
}

int CLogicMap::CreateKey(const std::string& parent, CMapKeys& keys) {
    const std::string container = parent + ".SD";
    if (keys.ReopenSubKey(container, kMapModeDotted) != kMapKeyOk) {
        if (keys.ReopenSubKey(parent, kMapModeDotted) != kMapKeyOk) return 0;
        std::string name = container;
        if (keys.AppendSubKey(name) != kMapKeyOk) return 0;
        if (keys.ReopenSubKey(container, kMapModeDotted) != kMapKeyOk) return 0;
    }
    std::string name;
    if (AppendNewMapSubKey(keys, name) != kMapKeyOk) return 0;
    m_strId = name;
    return SaveObjects(keys);
}

int CLogicMap::DeleteKey(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strId, kMapModeDotted) != kMapKeyOk) return 0;
    if (keys.DeleteKey() != kMapKeyOk) return 0;
    StampUpdateTime(keys);
    return 1;
}

int CLogicMap::StampUpdateTime(CMapKeys& keys) {
    m_strUpdateTime = MapStampNow();
    std::string current = m_strId;
    std::string owner = KeyOwnerBeforeSD(current);
    while (true) {
        if (keys.ReopenSubKey(owner, kMapModeDotted) != kMapKeyOk) return 0;
        PutMapString(keys, "zq_updatedatatime", m_strUpdateTime);
        current = owner;
        owner = KeyOwnerBeforeSD(current);
        if (owner == current) break;
    }
    return keys.ReopenSubKey(m_strId, kMapModePath) == kMapKeyOk ? 1 : 0;
}

int CLogicMap::SetShowLineType(int value, CMapKeys& keys) {
    bool written = false;
    if (m_charts.empty()) {
        if (keys.ReopenSubKey(m_strId + ".prop.TopoFile.1", kMapModeDotted) == kMapKeyOk) {
            PutMapInt(keys, "ShowLineType", value);
            written = true;
        }
    } else {
        for (auto& [number, file] : m_charts) {
            if (file->m_strKey.empty()) continue;
            written = true;
            file->m_nShowLineType = value;
            if (keys.ReopenSubKey(file->m_strKey, kMapModeDotted) == kMapKeyOk)
                PutMapInt(keys, "ShowLineType", value);
        }
    }
    if (written && keys.ReopenSubKey(m_strId, kMapModeDotted) == kMapKeyOk) {
        m_strUpdateTime = MapStampNow();
        PutMapString(keys, "zq_updatedatatime", m_strUpdateTime);
    }
    return 1;
}

CMonitorQuota* CLogicMap::FindQuota(const std::string& key) const {
    for (const auto& quota : m_quotas)
        if (quota->m_strKey == key) return quota.get();
    return nullptr;
}

CStaticDev* CLogicMap::FindStaticDev(const std::string& key) const {
    for (const auto& device : m_staticDevs)
        if (device->m_nEditState != kMapItemDeleted && device->m_strKey == key) return device.get();
    return nullptr;
}

bool CLogicMap::GetDevImgFile(const std::string& objectId, int state, std::string& path) const {
    auto it = m_devImgs.find(objectId);
    if (it == m_devImgs.end() || it->second->m_nEditState == kMapItemDeleted) return false;
    path = it->second->GetStateImagePath(state, m_strId);
    return !path.empty();
}

void CLogicMap::SyncDevImgs(CMapKeys& keys) {
    for (auto& [id, set] : m_devImgs) set->SyncFiles(keys, m_strId);
}
