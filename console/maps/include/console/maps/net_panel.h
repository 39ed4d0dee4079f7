// A front-panel drawing of one kind of device: a key below "Panel" in NNM named by the drawing
// ("Panel\<name>", backslash paths) with "sysName", "DeviceType", "Width", "Height" and the
// zipped chart "fcs". Its files are "topo/<sysName>.pz" (archive) and "topo/<sysName>.ps" (the
// chart the flow-chart control loads): drawings that share a system name share their files.
#pragma once

#include <list>
#include <memory>
#include <string>

class CMapKeys;

class CNetPanel {
public:
    std::string m_strName;
    std::string m_strSysName;     // "sysName"
    std::string m_strDeviceType;  // "DeviceType"
    int m_nWidth = 0;             // "Width"
    int m_nHeight = 0;            // "Height"
    int m_bLoaded = 0;

    // Reads the drawing's properties through the given handle.
    int ReadProps(CMapKeys& keys);
    // Sets the loaded flag and the name first, then reads the drawing.
    int Load(CMapKeys& keys, const std::string& name);
    // Appends one drawing per sub-key of "Panel" (a drawing that cannot be read stays with
    // empty fields); 0 when "Panel" cannot be listed.
    static int LoadAll(std::list<std::unique_ptr<CNetPanel>>& panels, CMapKeys& keys);
    // Writes the archive from "fcs" and takes the chart from it; the chart's path goes to
    // `path`. 0 when "fcs" is missing (no file written) or the chart cannot be taken.
    int ExtractChartFile(CMapKeys& keys, std::string& path);

    // The same four, each with a handle leased from the key pool of the console's server.
    int Load(const std::string& name);
    static int LoadAll(std::list<std::unique_ptr<CNetPanel>>& panels);
    int ExtractChartFile(std::string& path);
};
