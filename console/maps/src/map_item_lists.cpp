#include "console/maps/map_item_lists.h"

#include <list>

#include "console/maps/map_keys.h"

namespace {

bool ListContainer(CMapKeys& keys, const std::string& container, std::list<std::string>& names) {
    return keys.ReopenSubKey(container, kMapModeDotted) == kMapKeyOk &&
           keys.SelectSubKeys(names) == kMapKeyOk;
}

}  // namespace

void DeleteMapItemKey(CMapKeys& keys, const std::string& key) {
    if (key.empty()) return;
    if (keys.ReopenSubKey(key, kMapModeDotted) == kMapKeyOk) keys.DeleteKey();
}

int LoadLineList(CMapKeys& keys, const std::string& mapId, LogicLineList& lines) {
    std::list<std::string> names;
    if (!ListContainer(keys, mapId + ".prop.line", names)) return 0;
    for (const std::string& name : names) {
        auto line = std::make_unique<CLogicLine>();
        line->m_strKey = name;
        line->Load(keys);
        lines.push_back(std::move(line));
    }
    return 1;
}

int LoadStaticDevList(CMapKeys& keys, const std::string& mapId, StaticDevList& devices) {
    std::list<std::string> names;
    if (!ListContainer(keys, mapId + ".prop.static", names)) return 0;
    for (const std::string& name : names) {
        auto device = std::make_unique<CStaticDev>();
        device->Read(keys, name);
        devices.push_back(std::move(device));
    }
    return 1;
}

int LoadDevImgMap(CMapKeys& keys, const std::string& mapId, DevImgMap& sets) {
    std::list<std::string> names;
    if (!ListContainer(keys, mapId + ".prop.devimg", names)) return 0;
    for (const std::string& name : names) {
        auto set = std::make_unique<CDevImg>();
        set->Load(keys, name);
        const std::string id = set->m_strId;
        sets[id] = std::move(set);
    }
    return 1;
}

int SaveLineList(CMapKeys& keys, const std::string& mapId, LogicLineList& lines) {
    if (ReopenOrCreateMapKey(keys, mapId + ".prop.line", kMapModeDotted) != kMapKeyOk) return 0;
    for (auto it = lines.begin(); it != lines.end();) {
        CLogicLine& line = **it;
        if (line.m_nEditState == kMapItemDeleted) {
            DeleteMapItemKey(keys, line.m_strKey);
            it = lines.erase(it);
            continue;
        }
        if (line.m_strKey.empty())
            line.Create(keys, mapId);
        else if (line.m_nEditState == kMapItemChanged)
            line.Save(keys);
        ++it;
    }
    return 1;
}

int SaveStaticDevList(CMapKeys& keys, const std::string& mapId, StaticDevList& devices) {
    if (ReopenOrCreateMapKey(keys, mapId + ".prop.static", kMapModeDotted) != kMapKeyOk) return 0;
    for (auto it = devices.begin(); it != devices.end();) {
        CStaticDev& device = **it;
        if (device.m_nEditState == kMapItemDeleted) {
            // Its key goes too: a key left behind would bring the device back at the next load.
            DeleteMapItemKey(keys, device.m_strKey);
            it = devices.erase(it);
            continue;
        }
        if (device.m_strKey.empty())
            device.Create(keys, mapId);
        else if (device.m_nEditState == kMapItemChanged)
            device.Save(keys, mapId);
        ++it;
    }
    return 1;
}

int SaveDevImgMap(CMapKeys& keys, const std::string& mapId, DevImgMap& sets) {
    if (ReopenOrCreateMapKey(keys, mapId + ".prop.devimg", kMapModeDotted) != kMapKeyOk) return 0;
    for (auto it = sets.begin(); it != sets.end();) {
        CDevImg& set = *it->second;
        if (set.m_nEditState == kMapItemDeleted) {
            DeleteMapItemKey(keys, set.m_strKey);
            it = sets.erase(it);
            continue;
        }
        if (set.m_strKey.empty())
            set.Create(keys, mapId);
        else if (set.m_nEditState == kMapItemChanged)
            set.Save(keys, mapId);
        ++it;
    }
    return 1;
}
