#include "console/maps/net_panel.h"

#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/maps/map_files.h"
#include "console/maps/server_map_keys.h"

namespace {

std::string PanelKey(const std::string& name) { return "Panel\\" + name; }

}  // namespace

int CNetPanel::ReadProps(CMapKeys& keys) {
    MapPropertyList list;
    if (keys.ReopenSubKey(PanelKey(m_strName), kMapModePath) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return 0;
    m_strSysName = FindMapString(list, "sysName", "");
    m_strDeviceType = FindMapString(list, "DeviceType", "");
    m_nWidth = FindMapInt(list, "Width", 0);
    m_nHeight = FindMapInt(list, "Height", 0);
    return 1;
}

int CNetPanel::Load(CMapKeys& keys, const std::string& name) {
    m_bLoaded = 1;
    m_strName = name;
    if (keys.ReopenSubKey(PanelKey(name), kMapModePath) != kMapKeyOk) return 0;
    return ReadProps(keys);
}

int CNetPanel::LoadAll(std::list<std::unique_ptr<CNetPanel>>& panels, CMapKeys& keys) {
    std::list<std::string> names;
    if (keys.ReopenSubKey("Panel", kMapModePath) != kMapKeyOk ||
        keys.SelectSubKeys(names) != kMapKeyOk)
        return 0;
    for (const std::string& name : names) {
        auto panel = std::make_unique<CNetPanel>();
        panel->m_strName = name;
        panel->ReadProps(keys);
        panels.push_back(std::move(panel));
    }
    return 1;
}

int CNetPanel::ExtractChartFile(CMapKeys& keys, std::string& path) {
    path = MapTopoFilePath(m_strSysName, kPanelChartFiles.chart);
    if (keys.ReopenSubKey(PanelKey(m_strName), kMapModePath) != kMapKeyOk) return 0;
    // A program folder without charts yet gets its folder with the first one.
    MakeMapFolder(MapTopoFolder());
    return LoadChartFile(keys, m_strSysName, kPanelChartFiles);
}

int CNetPanel::Load(const std::string& name) {
    m_bLoaded = 1;
    m_strName = name;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", GetDataHost().GetServerAddress()) != 1) return 0;
    CServerMapKeys keys(lease.Key());
    return Load(keys, name);
}

int CNetPanel::LoadAll(std::list<std::unique_ptr<CNetPanel>>& panels) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", GetDataHost().GetServerAddress()) != 1) return 0;
    CServerMapKeys keys(lease.Key());
    return LoadAll(panels, keys);
}

int CNetPanel::ExtractChartFile(std::string& path) {
    path = MapTopoFilePath(m_strSysName, kPanelChartFiles.chart);
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", GetDataHost().GetServerAddress()) != 1) return 0;
    CServerMapKeys keys(lease.Key());
    return ExtractChartFile(keys, path);
}
