/*
 * Stores and loads a single map: its properties, its chart and the containers below its key. Save
 * writes the properties and the box-to-object table, while lines, devices, images, sublines and
 * subtopos have save methods of their own. Both full loads run through LoadFrom, and a summary
 * load reads just enough for a tree node. The key object passed in moves with each reopening, so
 * methods return to the map's key by id before they rely on its position. Changes are also stamped
 * on the owning maps through TouchUpdateTime.
 */
#include "console/maps/topoly.h"

#include "console/maps/key_owner.h"
#include "console/maps/map_files.h"
#include "console/maps/map_item_lists.h"
#include "console/maps/map_keys.h"

namespace {

// Reduces any non-zero value to 1, so -1 and 2 are both stored as 1.
int Flag(int value) { return value != 0 ? 1 : 0; }

// A companion container below the map key: re-opened, else appended below the map key by its
// full name and re-opened. The map key is re-opened before the append so the container lands
// below it whatever the handle's last position.
int EnsureContainer(CMapKeys& keys, const std::string& mapId, const std::string& container) {
    if (keys.ReopenSubKey(container, kMapModeDotted) == kMapKeyOk) return kMapKeyOk;
    if (keys.ReopenSubKey(mapId, kMapModeDotted) != kMapKeyOk) return 0;
    std::string name = container;
    keys.AppendSubKey(name);
    // The append's own result is not used; whether the container can be opened decides.
    return keys.ReopenSubKey(container, kMapModeDotted);
}

}  // namespace

// Ends every item with a semicolon, the last one too, because SplitKeyObjects drops text that has
// none after it: "a" and "b" give "a;b;".
std::string CTopoly::JoinKeyObjects(const std::list<std::string>& objects) {
    std::string stored;
    for (const std::string& object : objects) stored += object + ";";
    return stored;
}

// Appends to the list without clearing it. Reading stops at the first empty item or at text
// without a closing semicolon, so "a;b;;c;" gives a and b, and "a;b" gives just a.
void CTopoly::SplitKeyObjects(const std::string& stored, std::list<std::string>& objects) {
    std::size_t start = 0;
    while (true) {
        const std::size_t semicolon = stored.find(';', start);
        if (semicolon == std::string::npos || semicolon == start) return;
        objects.push_back(stored.substr(start, semicolon - start));
        start = semicolon + 1;
    }
}

// The key is made first because the chart's file name is built from the id that the append hands
// back.
int CTopoly::CreateKey(CMapKeys& keys, CTopoly& map, const std::string& parent) {
    std::string name;
    if (AppendNewMapEntry(keys, parent, name) != kMapKeyOk) return 0;
    map.m_strId = name;
    // A new map without a chart file starts with an empty chart, which the save stores.
    const std::string chart = MapTopoFilePath(name, kMapChartFiles.chart);
    // An existing chart file is kept and its content gets stored. The folder must be there before
    // the empty file can be written.
    if (!MapFileExists(chart) &&
        (!MakeMapFolder(MapTopoFolder()) || !WriteMapFile(chart, std::string())))
        return 0;
    return Save(keys, map);
}

int CTopoly::Save(CMapKeys& keys, CTopoly& map) {
    if (keys.ReopenSubKey(map.m_strId, kMapModeDotted) != kMapKeyOk) return 0;
    map.m_strUpdateTime = MapStampNow();
    PutMapString(keys, "zq_updatedatatime", map.m_strUpdateTime);
    TouchUpdateTime(keys, map);
    // TouchUpdateTime walks the keys up through the owners and can stop there, so the map's key is
    // opened again before its properties are written.
    keys.ReopenSubKey(map.m_strId, kMapModeDotted);
    PutMapString(keys, "zq_updatedatatime", MapStampNow());

    // Closes the keys on a failed write, so the caller must not go on using their position.
    // Properties already written are not taken back.
    const auto fail = [&keys]() {
        keys.Close();
        return 0;
    };
    if (PutMapInt(keys, "ShowDeviceType", map.m_nShowDeviceType) != kMapKeyOk ||
        PutMapInt(keys, "ShowLineType", map.m_nShowLineType) != kMapKeyOk ||
        PutMapInt(keys, "ShowStyle", map.m_nShowStyle) != kMapKeyOk ||
        PutMapInt(keys, "TopoReadOnly", Flag(map.m_bReadOnly)) != kMapKeyOk ||
        PutMapInt(keys, "LinePerChange", Flag(map.m_bLinePerChange)) != kMapKeyOk ||
        PutMapInt(keys, "SetLineFont", Flag(map.m_bSetLineFont)) != kMapKeyOk)
        return fail();
    // With the flag off, font properties stored earlier are left as they are.
    if (map.m_bSetLineFont != 0) {
        PutMapString(keys, "LineFontName", CMapFont::FaceToStored(map.m_lineFont.face));
        PutMapBlob(keys, "LineFontDesc", map.m_lineFont.ToRecordBytes());
    }
    if (PutMapInt(keys, "TopoShowToolTip", Flag(map.m_bShowToolTip)) != kMapKeyOk ||
        PutMapInt(keys, "ShowLineOrg", Flag(map.m_bShowLineOrg)) != kMapKeyOk ||
        PutMapInt(keys, "BackScaleByBox", Flag(map.m_bBackScaleByBox)) != kMapKeyOk ||
        PutMapInt(keys, "ReScan", Flag(map.m_bReScan)) != kMapKeyOk ||
        PutMapString(keys, "Label", map.m_strLabel) != kMapKeyOk ||
        PutMapString(keys, "Remark", map.m_strRemark) != kMapKeyOk ||
        PutMapString(keys, "TopoFile", map.m_strTopoFile) != kMapKeyOk)
        return fail();
    if (StoreChartFile(map, keys) != 1) return fail();
    if (PutMapString(keys, "KeyObj", JoinKeyObjects(map.m_keyObjects)) != kMapKeyOk) return fail();

    EnsureContainer(keys, map.m_strId, map.m_strId + ".subline");
    EnsureContainer(keys, map.m_strId, map.m_strId + ".ST");
    // This container must be opened last, as the next two steps work on wherever the keys stand.
    // The results for the other two containers are ignored, but without this one the objects have
    // no place to go.
    if (EnsureContainer(keys, map.m_strId, map.m_strId + ".topoobj") != kMapKeyOk) return 0;
    // Clears the old table so that removed objects do not linger. Run on the map's own key, it
    // would wipe the properties just written.
    DeleteAllMapProperties(keys);
    // Stored the other way round, with the object as the name and the box as the value: box 7
    // holding "dev1" becomes "dev1" = 7.
    for (const auto& [box, object] : map.m_objects) PutMapInt(keys, object, box);
    return 1;
}

int CTopoly::LoadObjects(CMapKeys& keys, CTopoly& map, const std::string& id) {
    return LoadFrom(keys, map, id, false);
}

int CTopoly::LoadFromCache(CMapKeys& keys, CTopoly& map, const std::string& id) {
    return LoadFrom(keys, map, id, true);
}

// Returns 0 with the map unchanged when its key cannot be opened or listed. After that, missing
// properties get defaults and missing containers are passed over. Key objects, sublines and
// subtopos are appended, so the map should come in with those lists empty.
int CTopoly::LoadFrom(CMapKeys& keys, CTopoly& map, const std::string& id, bool cache) {
    MapPropertyList list;
    if (keys.ReopenSubKey(id, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return 0;
    map.m_strId = id;
    map.m_bReadOnly = Flag(FindMapInt(list, "TopoReadOnly", 0));
    map.m_bLinePerChange = Flag(FindMapInt(list, "LinePerChange", 0));
    // The live read works because the keys still stand on the map's key; the same holds for the
    // map font below.
    map.m_strUpdateTime = cache ? FindMapString(list, "zq_updatedatatime", "")
                                : GetMapString(keys, "zq_updatedatatime", "");
    map.m_nShowDeviceType = FindMapInt(list, "ShowDeviceType", 0);
    map.m_nShowLineType = FindMapInt(list, "ShowLineType", 4);
    if (cache) {
        map.m_bSetLineFont = Flag(FindMapInt(list, "SetLineFont", 0));
        const vorn::VariableData* value = nullptr;
        if (FindMapProperty(list, "LineFontDesc", &value))
            map.m_lineFont.ReadRecord(MapBlobBytes(*value), false);
        // Applied after the record, so a stored name has the last word on the face.
        if (FindMapProperty(list, "LineFontName", &value))
            map.m_lineFont.face = CMapFont::FaceFromStored(FindMapString(list, "LineFontName", ""));
    }
    map.m_nShowStyle = FindMapInt(list, "ShowStyle", 1);
    map.m_bShowToolTip = Flag(FindMapInt(list, "TopoShowToolTip", 0));
    map.m_strLabel = FindMapString(list, "Label", "");
    map.m_strRemark = FindMapString(list, "Remark", "");
    map.m_strTopoFile = FindMapString(list, "TopoFile", "");
    // The map font: a record longer than 32 bytes is not a font record, so the font stays.
    vorn::VariableData font;
    const vorn::VariableData* listed = nullptr;
    if (cache ? FindMapProperty(list, "FontDesc", &listed)
              : keys.GetKeyProperty("FontDesc", font) == kMapKeyOk)
        map.m_font.ReadRecord(MapBlobBytes(cache ? *listed : font), false);
    // Here only exactly 1 counts as on, unlike Flag: a stored 2 sets TopoReadOnly but not ReScan.
    map.m_bReScan = FindMapInt(list, "ReScan", 0) == 1 ? 1 : 0;
    map.m_bBackScaleByBox = FindMapInt(list, "BackScaleByBox", 0) == 1 ? 1 : 0;
    map.m_bShowLineOrg = FindMapInt(list, "ShowLineOrg", 0) == 1 ? 1 : 0;
    map.m_bMainTopo = FindMapInt(list, "MainTopo", 0) == 1 ? 1 : 0;
    SplitKeyObjects(FindMapString(list, "KeyObj", ""), map.m_keyObjects);

    MapPropertyList objects;
    if (keys.ReopenSubKey(id + ".topoobj", kMapModeDotted) == kMapKeyOk &&
        keys.SelectKeyPropertys(objects) == kMapKeyOk) {
        // Turns the stored pairs back, so "dev1" = 7 becomes box 7 holding "dev1". If two names
        // carry the same box number, the later one wins.
        for (auto& [name, value] : objects) map.m_objects[MapValueToInt(value)] = std::move(name);
    }
    LoadStaticDevList(keys, id, map.m_staticDevs);
    LoadLineList(keys, id, map.m_lines);
    // Device images are read from the copy only, subtopos from the other source only, and sublines
    // from both.
    if (cache) {
        LoadDevImgMap(keys, id, map.m_devImgs);
        LoadSubLinesFromCache(keys, map, id);
    } else {
        LoadSubTopos(keys, map, id);
        LoadSubLines(keys, map, id);
    }
    // Set even when some containers were missing. LoadWithCache reads it to decide whether to load
    // the map.
    map.m_bLoaded = 1;
    return 1;
}

int CTopoly::LoadSubTopos(CMapKeys& keys, CTopoly& map, const std::string& id) {
    std::list<std::string> names;
    if (keys.ReopenSubKey(id + ".subtopo", kMapModeDotted) != kMapKeyOk ||
        keys.SelectSubKeys(names) != kMapKeyOk)
        return 0;
    // The names are gathered before this loop because Load gets the same keys and may move them.
    // Its result is not checked, so each name yields an entry.
    for (const std::string& name : names) {
        auto entry = std::make_unique<CSubTopo>();
        entry->Load(keys, name);
        map.m_subTopos.push_back(std::move(entry));
    }
    return 1;
}

int CTopoly::LoadSubLines(CMapKeys& keys, CTopoly& map, const std::string& id) {
    std::list<std::string> names;
    if (keys.ReopenSubKey(id + ".subline", kMapModeDotted) != kMapKeyOk ||
        keys.SelectSubKeys(names) != kMapKeyOk)
        return 0;
    // Works like the subtopo loop: one entry for each name, added to what the map already holds.
    for (const std::string& name : names) {
        auto entry = std::make_unique<CSubLine>();
        entry->Load(keys, name);
        map.m_subLines.push_back(std::move(entry));
    }
    return 1;
}

int CTopoly::LoadSubLinesFromCache(CMapKeys& keys, CTopoly& map, const std::string& id) {
    return LoadSubLines(keys, map, id);
}

// Leaves m_bLoaded alone, so a later full load still takes place.
int CTopoly::LoadSummaryFromCache(CMapKeys& keys, CTopoly& map, const std::string& id) {
    if (keys.ReopenSubKey(id, kMapModeDotted) != kMapKeyOk) return 0;
    map.m_strId = id;
    map.m_strLabel = GetMapString(keys, "Label", "");
    map.m_strUpdateTime = GetMapString(keys, "zq_updatedatatime", "");
    // Can set the flag but does not clear it on a map that already has it.
    if (GetMapInt(keys, "MainTopo", 0) == 1) map.m_bMainTopo = 1;
    return 1;
}

// The mode in memory changes even if the key cannot be opened, and the result is 1 either way.
// Only the map's own key is stamped here, not its owners.
int CTopoly::SaveShowLineType(CMapKeys& keys, CTopoly& map, int mode) {
    map.m_nShowLineType = mode;
    if (keys.ReopenSubKey(map.m_strId, kMapModeDotted) != kMapKeyOk) return 1;
    PutMapInt(keys, "ShowLineType", mode);
    if (keys.ReopenSubKey(map.m_strId, kMapModeDotted) != kMapKeyOk) return 1;
    map.m_strUpdateTime = MapStampNow();
    PutMapString(keys, "zq_updatedatatime", map.m_strUpdateTime);
    return 1;
}

// Writes one shared stamp to the chain of owners, from the nearest upwards. An owner that cannot
// be opened ends the walk with 0, and those stamped before it keep the new stamp.
int CTopoly::TouchUpdateTime(CMapKeys& keys, CTopoly& map) {
    map.m_strUpdateTime = MapStampNow();
    std::string owner = KeyOwnerBeforeST(map.m_strId);
    while (true) {
        if (keys.ReopenSubKey(owner, kMapModeDotted) != kMapKeyOk) return 0;
        PutMapString(keys, "zq_updatedatatime", map.m_strUpdateTime);
        const std::string next = KeyOwnerBeforeST(owner);
        // KeyOwnerBeforeST giving back its own argument marks the top of the chain; without this
        // test the loop would not end.
        if (next == owner) break;
        owner = next;
    }
    // Puts the keys back on the map. This fails when its key is gone, which is why DeleteTopoKey
    // ignores the result.
    return keys.ReopenSubKey(map.m_strId, kMapModePath) == kMapKeyOk ? 1 : 0;
}

int DeleteTopoKey(CMapKeys& keys, CTopoly& map) {
    if (keys.ReopenSubKey(map.m_strId, kMapModeDotted) != kMapKeyOk) return 0;
    const int deleted = keys.DeleteKey();
    // The id in memory outlives the key, so the owners can still be found and stamped. The return
    // value depends on the deletion alone.
    CTopoly::TouchUpdateTime(keys, map);
    return deleted == kMapKeyOk ? 1 : 0;
}

int CTopoly::SaveLines(CMapKeys& keys, CTopoly& map) {
    return SaveLineList(keys, map.m_strId, map.m_lines);
}

int CTopoly::SaveStaticDevs(CMapKeys& keys, CTopoly& map) {
    return SaveStaticDevList(keys, map.m_strId, map.m_staticDevs);
}

int CTopoly::SaveDevImgs(CMapKeys& keys, CTopoly& map) {
    return SaveDevImgMap(keys, map.m_strId, map.m_devImgs);
}

namespace {

// Re-opens (or makes) an entry container one name below the map key.
int OpenEntryContainer(CMapKeys& keys, const std::string& mapId, const std::string& container) {
    // The one-name lookups below start from the current position, so the keys must first stand on
    // the map's key.
    keys.ReopenSubKey(mapId, kMapModeDotted);
    if (keys.ReopenSubKey(container, kMapModeOneName) == kMapKeyOk) return kMapKeyOk;
    std::string name = container;
    keys.AppendSubKey(name);
    return keys.ReopenSubKey(container, kMapModeOneName);
}

// Deletes marked entries from both the keys and the list, appends entries that have no key yet,
// and saves the rest only if rewrite is set. Results of the single steps are not reported.
template <class Entry>
void WalkEntries(CMapKeys& keys, std::list<std::unique_ptr<Entry>>& entries,
                 const std::string& container, bool rewrite) {
    for (auto it = entries.begin(); it != entries.end();) {
        Entry& entry = **it;
        if (entry.m_bDeleted != 0) {
            DeleteMapItemKey(keys, entry.m_strKey);
            // Destroys the entry, so the reference above must not be used after this. The returned
            // iterator already points to the next one, hence no increment.
            it = entries.erase(it);
            continue;
        }
        if (entry.m_strKey.empty())
            entry.Append(keys, container);
        else if (rewrite)
            entry.Save(keys);
        ++it;
    }
}

}  // namespace

int CTopoly::SaveSubLines(CMapKeys& keys, CTopoly& map) {
    const std::string container = map.m_strId + ".subline";
    if (OpenEntryContainer(keys, map.m_strId, container) != kMapKeyOk) return 0;
    // Without rewrite, sublines that already have a key are not written again; only additions and
    // deletions reach the keys.
    WalkEntries(keys, map.m_subLines, container, false);
    return 1;
}

int CTopoly::SaveSubTopos(CMapKeys& keys, CTopoly& map) {
    const std::string container = map.m_strId + ".subtopo";
    if (OpenEntryContainer(keys, map.m_strId, container) != kMapKeyOk) return 0;
    // With rewrite on, subtopos that already have a key are saved again too.
    WalkEntries(keys, map.m_subTopos, container, true);
    return 1;
}

void CTopoly::SyncDevImgs(CMapKeys& keys, CTopoly& map) {
    // Passes on every set, including those marked as deleted.
    for (auto& [id, set] : map.m_devImgs) set->SyncFiles(keys, map.m_strId);
}

// Returns 0 for an unknown set, a deleted one or an empty path. In the first two cases path keeps
// its old value.
int CTopoly::GetDevImgFile(const CTopoly& map, const std::string& setId, int state,
                           std::string& path) {
    auto it = map.m_devImgs.find(setId);
    if (it == map.m_devImgs.end() || it->second->m_nEditState == kMapItemDeleted) return 0;
    path = it->second->GetStateImagePath(state, map.m_strId);
    return path.empty() ? 0 : 1;
}

// Devices marked as deleted are skipped although they are still in the list. The pointer stays
// owned by the map.
CStaticDev* CTopoly::FindStaticDev(const CTopoly& map, const std::string& key) {
    for (const auto& device : map.m_staticDevs)
        if (device->m_nEditState != kMapItemDeleted && device->m_strKey == key) return device.get();
    return nullptr;
}

// Does not look at the deleted mark, so a marked subline is still found until SaveSubLines removes
// it.
CSubLine* CTopoly::FindSubLine(const CTopoly& map, const std::string& text) {
    for (const auto& entry : map.m_subLines)
        if (entry->m_strKey == text) return entry.get();
    return nullptr;
}

int CTopoly::StoreChartFile(CTopoly& map, CMapKeys& keys) {
    // The leading :: picks the free function; without it the name would mean this two-argument
    // member and the call would not compile.
    return ::StoreChartFile(keys, map.m_strId, kMapChartFiles);
}
