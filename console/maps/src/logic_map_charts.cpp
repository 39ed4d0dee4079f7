// The chart files of a logic map: settings, fonts, the zipped chart and the three maps of a
// chart's key "<map>.prop.TopoFile.<n>".
#include <cstdio>

#include "console/data/value_conversion.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"

namespace {

// One integer property per entry: the name is the entry's text, the value its number.
void ReadNumberMap(CMapKeys& keys, const std::string& path, std::map<int, std::string>& map) {
    MapPropertyList list;
    if (keys.ReopenSubKey(path, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return;
    for (const auto& [name, value] : list) {
        // A value that is not a 32-bit integer counts as number 0.
        const int number = value.GetType() == vorn::VariableData::kInt ? value.GetInt() : 0;
        map[number] = name;
    }
}

void WriteNumberMap(CMapKeys& keys, const std::map<int, std::string>& map) {
    DeleteAllMapProperties(keys);
    for (const auto& [number, text] : map) PutMapInt(keys, text, number);
}

int ReadFont(CMapKeys& keys, const char* name, CMapFont& font) {
    vorn::VariableData value;
    if (keys.GetKeyProperty(name, value) != kMapKeyOk) return 0;
    font.ReadRecord(MapBlobBytes(value), true);
    return 1;
}

}  // namespace

int CLogicMap::LoadSettings(CMapKeys& keys, CTopoFile& file, const std::string& key) {
    file.m_strKey = key;
    if (keys.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk) return 0;
    MapPropertyList list;
    if (keys.SelectKeyPropertys(list) != kMapKeyOk) return 1;
    file.m_bLinePerChange = FindMapInt(list, "LinePerChange", 0) != 0 ? 1 : 0;
    file.m_nShowDeviceType = FindMapInt(list, "ShowDeviceType", 0);
    file.m_nShowLineType = FindMapInt(list, "ShowLineType", 5);
    file.m_nShowStyle = FindMapInt(list, "ShowStyle", 1);
    file.m_strRemark = FindMapString(list, "Remark", "");
    file.m_nId = FindMapInt(list, "Id", 1);
    file.m_nWidth = FindMapInt(list, "Width", 0);
    file.m_nHeight = FindMapInt(list, "Height", 0);
    ReadFont(keys, "FontDesc", file.m_font);
    file.m_nBackScaleByBox = FindMapInt(list, "BackScaleByBox", 0) == 1 ? 1 : 0;
    file.m_bSetLineFont = FindMapInt(list, "SetLineFont", 0) != 0 ? 1 : 0;
    if (file.m_bSetLineFont == 1) {
        ReadFont(keys, "LineFontDesc", file.m_lineFont);
        file.m_lineFont.face = CMapFont::FaceFromStored(FindMapString(list, "LineFontName", ""));
    }
    file.m_nShowLineOrg = FindMapInt(list, "ShowLineOrg", 0) == 1 ? 1 : 0;
    file.m_strTopoFile = FindMapString(list, "TopoFile", "");
    ReadNumberMap(keys, key + ".topoobj", file.m_objects);
    ReadNumberMap(keys, key + ".topoline", file.m_lines);
    LoadTopo2Visio(keys, key, ".topo2visio", file);
    return 1;
}

int CLogicMap::LoadTopo2Visio(CMapKeys& keys, const std::string& key, const std::string& suffix,
                              CTopoFile& file) {
    MapPropertyList list;
    if (keys.ReopenSubKey(key + suffix, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return 0;
    for (const auto& [name, value] : list) file.m_visio[name] = VariableDataToString(value);
    return 1;
}

int CLogicMap::SaveSettings(CMapKeys& keys, CTopoFile& file) {
    if (ReopenOrCreateMapKey(keys, file.m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    const auto fail = [&keys]() {
        keys.Close();
        return 0;
    };
    if (PutMapInt(keys, "ShowDeviceType", file.m_nShowDeviceType) != kMapKeyOk ||
        PutMapInt(keys, "ShowLineType", file.m_nShowLineType) != kMapKeyOk ||
        PutMapInt(keys, "ShowStyle", file.m_nShowStyle) != kMapKeyOk)
        return fail();
    PutMapInt(keys, "Id", file.m_nId);
    PutMapInt(keys, "Width", file.m_nWidth);
    PutMapInt(keys, "Height", file.m_nHeight);
    if (PutMapInt(keys, "LinePerChange", file.m_bLinePerChange ? 1 : 0) != kMapKeyOk ||
        PutMapInt(keys, "SetLineFont", file.m_bSetLineFont == 1 ? 1 : 0) != kMapKeyOk)
        return fail();
    if (file.m_bSetLineFont == 1) {
        PutMapString(keys, "LineFontName", CMapFont::FaceToStored(file.m_lineFont.face));
        PutMapBlob(keys, "LineFontDesc", file.m_lineFont.ToRecordBytes());
    }
    if (PutMapInt(keys, "ShowLineOrg", file.m_nShowLineOrg == 1 ? 1 : 0) != kMapKeyOk ||
        PutMapInt(keys, "BackScaleByBox", file.m_nBackScaleByBox == 1 ? 1 : 0) != kMapKeyOk ||
        PutMapString(keys, "TopoFile", file.m_strTopoFile) != kMapKeyOk)
        return fail();
    if (StoreChartFile(file, keys) != 1) return fail();

    const std::string objects = file.m_strKey + ".topoobj";
    if (keys.ReopenSubKey(objects, kMapModeDotted) != kMapKeyOk) {
        std::string name = objects;
        keys.AppendSubKey(name);
        if (keys.ReopenSubKey(objects, kMapModeDotted) != kMapKeyOk) return 0;
    }
    WriteNumberMap(keys, file.m_objects);

    const std::string lines = file.m_strKey + ".topoline";
    if (keys.ReopenSubKey(lines, kMapModeDotted) != kMapKeyOk) {
        if (keys.ReopenSubKey(file.m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
        std::string name = lines;
        keys.AppendSubKey(name);
        if (keys.ReopenSubKey(lines, kMapModeDotted) != kMapKeyOk) return 0;
    }
    WriteNumberMap(keys, file.m_lines);
    SaveTopo2Visio(keys, file.m_strKey, ".topo2visio", file);
    return 1;
}

int CLogicMap::SaveTopo2Visio(CMapKeys& keys, const std::string& key, const std::string& suffix,
                              CTopoFile& file) {
    const std::string path = key + suffix;
    int result = keys.ReopenSubKey(path, kMapModeDotted);
    if (result == kMapKeyMissing) {
        if (keys.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk) return 0;
        std::string name = path;
        if (keys.AppendSubKey(name) != kMapKeyOk) return 0;
        result = keys.ReopenSubKey(path, kMapModeDotted);
    }
    if (result != kMapKeyOk) return 0;
    DeleteAllMapProperties(keys);
    for (const auto& [name, text] : file.m_visio) PutMapString(keys, name, text);
    return 1;
}

int CLogicMap::SaveChartFileKey(const std::string& mapId, CTopoFile& file, CMapKeys& keys) {
    char key[300];
    std::snprintf(key, sizeof key, "%s.prop.TopoFile.%d", mapId.c_str(), file.m_nId);
    if (mapId.size() > 256) return 0;
    if (ReopenOrCreateMapKey(keys, key, kMapModeDotted) != kMapKeyOk) return 0;
    file.m_strKey = key;
    return SaveSettings(keys, file);
}

void CLogicMap::SaveChartFiles(CMapKeys& keys) {
    for (auto& [number, file] : m_charts) {
        if (!file->m_strKey.empty())
            SaveSettings(keys, *file);
        else
            SaveChartFileKey(m_strId, *file, keys);
    }
}

int CLogicMap::StoreChartFile(CTopoFile& file, CMapKeys& keys) {
    return ::StoreChartFile(keys, file.m_strKey, kMapChartFiles);
}
