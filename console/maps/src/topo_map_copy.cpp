/*
 * Copies a map with its nested maps to a new place in the key tree, and replaces object ids in
 * maps already stored. Sources are read through cacheKeys and copies written through serverKeys.
 * CopyMapTree makes the new key and chart, then calls CopyChildMaps, which calls it again for each
 * child. On the way it collects a table from old ids to new ones, which it applies to the copy's
 * objects and lines before the final save. RekeyMapObjects applies such a table to the maps found
 * below "Topo".
 */
#include "console/maps/topo_map_copy.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <list>
#include <memory>

#include "console/common/private_temp_folder.h"
#include "console/maps/key_owner.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "console/maps/topoly.h"

namespace {

// A name of its own for each archive unpacked in the private folder.
std::string CopyArchivePath(const std::string& folder) {
    // The counter keeps archives of one process apart, also across threads, and the process id
    // keeps processes apart.
    static std::atomic<unsigned> counter{0};
    return folder + "chart-copy-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1)) + ".zk";
}

// Copies the source's child maps below the copy's "<new>.ST" key, recording old -> new ids.
bool CopyChildMaps(const std::string& sourceId, const std::string& newId, CMapKeys& cacheKeys,
                   CMapKeys& serverKeys, std::map<std::string, std::string>& ids) {
    std::list<std::string> children;
    // A map without this key has no children, which counts as success.
    if (cacheKeys.ReopenSubKey(sourceId + ".ST", kMapModeDotted) != kMapKeyOk) return true;
    cacheKeys.SelectSubKeys(children);
    for (const std::string& name : children) {
        // Sub-keys come back as full dotted paths or as their last name.
        const std::string child =
            name.rfind(sourceId + ".ST.", 0) == 0 ? name : sourceId + ".ST." + name;
        const std::string copy = CopyMapTree(child, newId + ".ST", cacheKeys, serverKeys);
        if (copy.empty()) return false;
        // Only direct children are recorded; each deeper level keeps a table of its own inside its
        // CopyMapTree call.
        ids[child] = copy;
    }
    return true;
}

}  // namespace

// Ids become parts of chart file names, so separators and ".." are refused: "Topo.12" passes,
// "Topo/12" and "a..b" do not. Bytes above 127 fail as well.
bool IsPlainMapId(const std::string& id) {
    if (id.empty() || id.find("..") != std::string::npos) return false;
    for (unsigned char c : id) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// The "fcs" value is an archive whose entry bears the source's id. It goes to a temporary file,
// and the entry is extracted under the new id's name.
int CopyChartFile(const std::string& sourceId, const std::string& newId, CMapKeys& cacheKeys) {
    if (!IsPlainMapId(sourceId) || !IsPlainMapId(newId)) return 0;
    if (cacheKeys.ReopenSubKey(sourceId, kMapModeDotted) != kMapKeyOk) return 0;
    vorn::VariableData value;
    if (cacheKeys.GetKeyProperty("fcs", value) != kMapKeyOk) return 0;
    if (value.GetType() != vorn::VariableData::kBinary) return 0;
    if (static_cast<std::uint64_t>(value.GetBinaryLength()) > GetMapBlobLimit()) return 0;
    const std::string folder = GetPrivateTempFolder();
    if (folder.empty()) return 0;
    if (!MakeMapFolder(MapTopoFolder())) return 0;
    const std::string archive = CopyArchivePath(folder);
    int result = 0;
    if (WriteMapFile(archive, MapBlobBytes(value)))
        result = ExtractChartEntry(archive, sourceId + kMapChartFiles.chart,
                                   MapTopoFilePath(newId, kMapChartFiles.chart));
    // The archive is removed whether or not extraction worked, and the error code keeps a failed
    // removal from throwing.
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    return result;
}

std::string CopyMapTree(const std::string& sourceId, const std::string& parentKey,
                        CMapKeys& cacheKeys, CMapKeys& serverKeys) {
    if (!IsPlainMapId(sourceId)) return {};
    CTopoly map;
    if (CTopoly::LoadFromCache(cacheKeys, map, sourceId) != 1) return {};
    map.m_bMainTopo = 0;

    // The new key; its chart is the source's (an empty chart when the source has none), so the
    // first save stores it.
    std::string newId;
    // The returned name is checked too, because the chart path below is built from it.
    if (AppendNewMapEntry(serverKeys, parentKey, newId) != kMapKeyOk || !IsPlainMapId(newId))
        return {};
    map.m_strId = newId;
    if (CopyChartFile(sourceId, newId, cacheKeys) != 1) {
        MakeMapFolder(MapTopoFolder());
        if (!WriteMapFile(MapTopoFilePath(newId, kMapChartFiles.chart), std::string())) return {};
    }
    if (CTopoly::Save(serverKeys, map) != 1) return {};

    std::map<std::string, std::string> ids;
    // The map itself is in the table, so objects and lines that name the source map follow the
    // copy.
    ids[sourceId] = newId;
    if (!CopyChildMaps(sourceId, newId, cacheKeys, serverKeys, ids)) return {};

    // Static devices become new records of the copy; their new keys replace the old ones.
    std::list<std::pair<CStaticDev*, std::string>> statics;
    for (auto& device : map.m_staticDevs) {
        // The old key is noted beside the device before it is cleared; after the save the pair
        // tells which new key replaces which old one.
        statics.emplace_back(device.get(), device->m_strKey);
        device->m_strKey.clear();
        device->m_nEditState = kMapItemChanged;
    }
    ReopenOrCreateMapKey(serverKeys, newId + ".prop.static", kMapModeDotted);
    CTopoly::SaveStaticDevs(serverKeys, map);
    for (auto& [device, old] : statics)
        if (!old.empty() && !device->m_strKey.empty()) ids[old] = device->m_strKey;

    // Ids that are not in the table stay as they are. This has to wait until child maps and static
    // devices have their new keys.
    for (auto& [box, object] : map.m_objects) {
        const auto found = ids.find(object);
        if (found != ids.end()) object = found->second;
    }
    for (auto& line : map.m_lines) {
        if (const auto src = ids.find(line->m_strSrcId); src != ids.end())
            line->m_strSrcId = src->second;
        if (const auto des = ids.find(line->m_strDesId); des != ids.end())
            line->m_strDesId = des->second;
        // The copy's lines are new records of its own "<map>.prop.line".
        line->m_strKey.clear();
        line->m_nEditState = kMapItemChanged;
    }
    CTopoly::SaveLines(serverKeys, map);
    // The first save came before the ids were known; this one stores the replaced object ids.
    if (CTopoly::Save(serverKeys, map) != 1) return {};
    CTopoly reloaded;
    if (CTopoly::LoadObjects(serverKeys, reloaded, newId) == 1 &&
        serverKeys.ReopenSubKey(newId, kMapModeDotted) == kMapKeyOk)
        CTopoly::StoreChartFile(reloaded, serverKeys);
    return newId;
}

std::list<std::string> RekeyMapObjects(CMapKeys& serverKeys,
                                       const std::map<std::string, std::string>& ids) {
    std::list<std::string> changed;
    // Containers wait in a queue: "Topo" yields "Topo.5", which adds "Topo.5.ST", and so on until
    // no container is left.
    std::list<std::string> pending{"Topo"};
    while (!pending.empty()) {
        const std::string container = pending.front();
        pending.pop_front();
        std::list<std::string> names;
        if (serverKeys.ReopenSubKey(container, kMapModeDotted) != kMapKeyOk) continue;
        serverKeys.SelectSubKeys(names);
        for (const std::string& name : names) {
            const std::string id =
                name.rfind(container + ".", 0) == 0 ? name : container + "." + name;
            // Only maps: the containers of a map's parts are not maps themselves.
            const std::string last = id.substr(id.rfind('.') + 1);
            if (last.empty() || last.find_first_not_of("0123456789") != std::string::npos) continue;
            // Queued before the objects are looked at, so the children of a map without a
            // ".topoobj" key are still visited.
            pending.push_back(id + ".ST");
            MapPropertyList objects;
            if (serverKeys.ReopenSubKey(id + ".topoobj", kMapModeDotted) != kMapKeyOk) continue;
            serverKeys.SelectKeyPropertys(objects);
            bool touched = false;
            // The loop runs over a fetched list, so deleting and adding properties on the server
            // does not disturb it.
            for (const auto& [object, box] : objects) {
                const auto found = ids.find(object);
                if (found == ids.end()) continue;
                const int boxId = MapValueToInt(box);
                // The object id is the property's name, so a new id means deleting one property
                // and putting another with the same box id: A = 7 becomes B = 7.
                serverKeys.DeleteProperty(object);
                PutMapInt(serverKeys, found->second, boxId);
                touched = true;
            }
            if (!touched) continue;
            // An otherwise empty map with just its id is enough to stamp the time, without loading
            // the whole map.
            CTopoly stamped;
            stamped.m_strId = id;
            CTopoly::TouchUpdateTime(serverKeys, stamped);
            changed.push_back(id);
        }
    }
    return changed;
}
