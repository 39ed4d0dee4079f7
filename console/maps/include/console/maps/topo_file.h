// One chart of a logic map: its display settings, two fonts, the chart itself (zipped as "fcs"
// of its key) and the maps tying the chart's boxes and lines to the map's objects. Its key is
// "<map>.prop.TopoFile.<number>" with the sub-keys ".topoobj", ".topoline" and ".topo2visio".
// Read and written by CLogicMap::LoadSettings and CLogicMap::SaveSettings.
#pragma once

#include <map>
#include <string>

#include "console/maps/map_font.h"

class CTopoFile {
public:
    int m_nShowStyle = 1;     // "ShowStyle"
    int m_nEditorField1 = 0;  // the editor's
    std::string m_strEditorText;
    int m_nEditorField2 = 0;
    int m_nBackScaleByBox = 0;  // "BackScaleByBox": 1 only for the stored value 1
    int m_nShowLineOrg = 0;     // "ShowLineOrg": 1 only for the stored value 1
    std::string m_strRemark;    // "Remark": read only
    int m_nShowDeviceType = 1;  // "ShowDeviceType" (0 when missing on load)
    int m_nShowLineType = 5;    // "ShowLineType"
    int m_nEditorField3 = 0;
    CMapFont m_font = CMapFont::Tahoma();  // "FontDesc"
    CMapFont m_lineFont;                   // "LineFontDesc" and "LineFontName"
    int m_bSetLineFont = 0;                // "SetLineFont": set for any stored value but 0
    int m_nEditorField4 = 0;
    int m_nEditorField5 = 0;
    int m_bLinePerChange = 0;  // "LinePerChange": set for any stored value but 0
    int m_nEditorField6 = 0;
    std::string m_strTopoFile;                   // "TopoFile": the chart file the editor saved last
    std::string m_strKey;                        // "<map>.prop.TopoFile.<number>"
    int m_nId = 1;                               // "Id": the chart number
    int m_nHeight = 0;                           // "Height"
    int m_nWidth = 0;                            // "Width"
    std::map<int, std::string> m_objects;        // box number -> object key (".topoobj")
    std::map<int, std::string> m_editorMap;      // the editor's
    std::map<int, std::string> m_lines;          // line number -> line key (".topoline")
    std::map<std::string, std::string> m_visio;  // ".topo2visio", text to text
};
