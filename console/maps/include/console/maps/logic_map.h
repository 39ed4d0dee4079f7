// A logic (business) map: boxes of monitored objects, value boxes (quotas), lines, picture sets,
// static devices and child maps, kept in ZQSE under "Logic.SD" (top-level maps) and
// "<map>.SD" (child maps), with the companion keys "<map>.prop.quota", ".prop.line",
// ".prop.monitor", ".prop.devimg", ".prop.static" and ".prop.TopoFile.<n>".
//
// Loads run over either side of the tree (CMapKeys): the data server, or the console's local
// copy; a load from the local copy also reads the monitor list. Saves write to the data server.
// Nothing here takes a lock: the editor keeps its refresh thread and the user-interface thread
// apart.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_file.h"

class CMapKeys;

class CLogicMap {
public:
    std::list<std::string> m_monitorIds;  // "<map>.prop.monitor": one property name per id
    std::string m_strId;                  // full key name, e.g. Logic.SD.17
    std::string m_strLabel;               // "zqlabel"
    int m_nEditorValue = 0;
    int m_bStale = 1;  // 1 until a full load
    int m_nCurrentChart = 1;
    int m_bReadOnly = 0;                                 // "TopoReadOnly" other than 0
    std::string m_strUpdateTime;                         // "zq_updatedatatime"
    std::map<int, std::unique_ptr<CTopoFile>> m_charts;  // by chart number
    MonitorQuotaList m_quotas;
    DevImgMap m_devImgs;  // by object id
    LogicLineList m_lines;
    StaticDevList m_staticDevs;
    std::map<int, CLogicLine*> m_lineMap;  // by chart link id; the editor's

    // Fills the map from its key (appending to its lists). With `labelOnly` only "zqlabel" is
    // read. 0 when the map's key cannot be reached.
    int Load(CMapKeys& keys, const std::string& id, bool labelOnly);
    int LoadFromCache(CMapKeys& keys, const std::string& id, bool labelOnly) {
        return Load(keys, id, labelOnly);
    }
    void LoadMonitorsFromCache(CMapKeys& keys);

    // Writes the map key, its quotas, picture sets, static devices and monitors, its chart files
    // and the owners' stamps. 1 when the key and every list writer succeeded.
    int SaveObjects(CMapKeys& keys);
    int SaveLines(CMapKeys& keys);
    int SaveQuotas(CMapKeys& keys);
    int SaveMonitors(CMapKeys& keys);
    int SaveDevImgs(CMapKeys& keys);
    int SaveStaticDevs(CMapKeys& keys);
    // Makes the key of a new map below `parent` ("Logic" or the parent map's id) and saves it.
    int CreateKey(const std::string& parent, CMapKeys& keys);
    int DeleteKey(CMapKeys& keys);
    // Writes a fresh "zq_updatedatatime" on every owner up to the root (not the map's own key).
    int StampUpdateTime(CMapKeys& keys);
    int SetShowLineType(int value, CMapKeys& keys);

    CMonitorQuota* FindQuota(const std::string& key) const;
    CStaticDev* FindStaticDev(const std::string& key) const;
    bool GetDevImgFile(const std::string& objectId, int state, std::string& path) const;
    void SyncDevImgs(CMapKeys& keys);

    // ---- Chart files. ----
    static int LoadSettings(CMapKeys& keys, CTopoFile& file, const std::string& key);
    // Writes every setting, the chart ("fcs") and the three sub-keys. A failed required write
    // closes the handle (the key pool opens it afresh) and gives 0.
    static int SaveSettings(CMapKeys& keys, CTopoFile& file);
    static int SaveChartFileKey(const std::string& mapId, CTopoFile& file, CMapKeys& keys);
    void SaveChartFiles(CMapKeys& keys);
    static int StoreChartFile(CTopoFile& file, CMapKeys& keys);
    static int LoadTopo2Visio(CMapKeys& keys, const std::string& key, const std::string& suffix,
                              CTopoFile& file);
    static int SaveTopo2Visio(CMapKeys& keys, const std::string& key, const std::string& suffix,
                              CTopoFile& file);
};
