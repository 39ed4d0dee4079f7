// A physical topology map: boxes for devices, hubs, static devices and child maps, and links.
// Kept in NNM, one key per map ("Topo.<n>" for top-level maps, "<owner>.ST.<n>" for child maps)
// with its properties, its zipped chart ("fcs") and the companion keys "<map>.subline",
// "<map>.ST", "<map>.topoobj", "<map>.subtopo", "<map>.prop.line", "<map>.prop.static" and
// "<map>.prop.devimg".
//
// Every operation first re-opens the handle at the key it needs, so the handle's position on
// entry does not matter; it is left wherever the last step put it. Loads run over either side of
// the tree (the data server or the local copy); saves write to the data server.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/map_font.h"
#include "console/maps/static_dev.h"
#include "console/maps/sub_line.h"
#include "console/maps/sub_topo.h"

class CMapKeys;

class CTopoly {
public:
    std::string m_strId;                   // the map's key path
    int m_nState = 0;                      // worst state of the map's objects; the editor's
    int m_nShowStyle = 1;                  // "ShowStyle"
    int m_bMainTopo = 0;                   // "MainTopo" (read only)
    std::string m_strLabel;                // "Label"
    std::string m_strRemark;               // "Remark"
    int m_nShowDeviceType = 1;             // "ShowDeviceType"
    int m_nShowLineType = 4;               // "ShowLineType"
    std::string m_strTopoFile;             // "TopoFile"
    std::string m_strUpdateTime;           // "zq_updatedatatime"
    int m_bReadOnly = 0;                   // "TopoReadOnly"
    int m_nEditorOption = 0;               // the editor's
    int m_bShowToolTip = 0;                // "TopoShowToolTip"
    int m_bReScan = 1;                     // "ReScan"
    int m_bShowLineOrg = 0;                // "ShowLineOrg"
    int m_bBackScaleByBox = 1;             // "BackScaleByBox"
    DevImgMap m_devImgs;                   // "<map>.prop.devimg", by object id
    std::map<int, std::string> m_objects;  // box id -> object key ("<map>.topoobj")
    std::list<std::unique_ptr<CSubTopo>> m_subTopos;  // "<map>.subtopo"
    std::list<std::unique_ptr<CSubLine>> m_subLines;  // "<map>.subline"
    std::list<std::string> m_keyObjects;              // "KeyObj": each text followed by ";"
    CMapFont m_font = CMapFont::Tahoma();  // "FontDesc" (read only; the face stays "Tahoma")
    int m_bLoaded = 0;
    int m_bLinePerChange = 0;    // "LinePerChange"
    CMapFont m_lineFont;         // "LineFontDesc", face "LineFontName"
    int m_bSetLineFont = 0;      // "SetLineFont"
    StaticDevList m_staticDevs;  // "<map>.prop.static"
    LogicLineList m_lines;       // "<map>.prop.line"

    // Makes the map's key under `parent` ("Topo" or an owner's "<owner>.ST"), takes its name as
    // the id and saves the map; a map without a chart file gets an empty one first.
    static int CreateKey(CMapKeys& keys, CTopoly& map, const std::string& parent);
    // Writes the properties, the chart (the chart file must exist) and the object key; a
    // failed write closes the handle.
    static int Save(CMapKeys& keys, CTopoly& map);
    // Reads the map from the data server (the line font settings are left alone).
    static int LoadObjects(CMapKeys& keys, CTopoly& map, const std::string& id);
    static int SaveShowLineType(CMapKeys& keys, CTopoly& map, int mode);
    static int TouchUpdateTime(CMapKeys& keys, CTopoly& map);
    static int SaveLines(CMapKeys& keys, CTopoly& map);
    static int SaveStaticDevs(CMapKeys& keys, CTopoly& map);
    static int SaveDevImgs(CMapKeys& keys, CTopoly& map);
    static int SaveSubLines(CMapKeys& keys, CTopoly& map);
    static int SaveSubTopos(CMapKeys& keys, CTopoly& map);
    static int LoadSubTopos(CMapKeys& keys, CTopoly& map, const std::string& id);
    static int LoadSubLines(CMapKeys& keys, CTopoly& map, const std::string& id);
    static void SyncDevImgs(CMapKeys& keys, CTopoly& map);
    static int GetDevImgFile(const CTopoly& map, const std::string& setId, int state,
                             std::string& path);
    static CStaticDev* FindStaticDev(const CTopoly& map, const std::string& key);
    static CSubLine* FindSubLine(const CTopoly& map, const std::string& text);
    // Zips the chart file "topo/<id>.fcs" and stores it as "fcs" of the key at the handle.
    static int StoreChartFile(CTopoly& map, CMapKeys& keys);

    // ---- The local copy. ----
    static int LoadSummaryFromCache(CMapKeys& keys, CTopoly& map, const std::string& id);
    // Reads the whole map (with its line font, without sub-topologies); 0 only when the map's
    // key cannot be opened or listed.
    static int LoadFromCache(CMapKeys& keys, CTopoly& map, const std::string& id);
    static int LoadSubLinesFromCache(CMapKeys& keys, CTopoly& map, const std::string& id);

    // "KeyObj" as stored, and read back into a list (appended): each text before a ";", up to
    // the first empty one; text after the last ";" is not an entry.
    static std::string JoinKeyObjects(const std::list<std::string>& objects);
    static void SplitKeyObjects(const std::string& stored, std::list<std::string>& objects);

private:
    static int LoadFrom(CMapKeys& keys, CTopoly& map, const std::string& id, bool cache);
};

// Deletes the map's key and stamps its owners; 1 when the tree service confirmed the delete.
int DeleteTopoKey(CMapKeys& keys, CTopoly& map);
