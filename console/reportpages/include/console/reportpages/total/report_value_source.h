// ReportValueSource: what the ESX host, vCenter and application total report panels read of a
// device's monitors: their dynamic data, the plug-ins' output fields, a field's latest value and
// the monitors' threshold sets. The console's source reads a latest value through the web
// service in single-server mode and with the device's log database server otherwise; tests
// give a table.
//
// The panels call it from their loader threads: every call may block on a server and must be
// callable from any thread (one call at a time per source).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCommObj;
struct TreeData;

// One output of a plug-in: its field name, its label (translated for the console's language)
// and its unit (empty when it has none).
struct ReportField {
    std::string name;
    std::string label;
    std::string unit;
};

// A field name to the level text of its condition.
using LevelMap = std::map<std::string, std::string>;

class ReportValueSource {
public:
    virtual ~ReportValueSource() = default;

    // The log database server the latest values are read from outside single-server mode.
    virtual void SetLogServer(const std::string& server) = 0;
    // Whether the login is single-server (field lines then end differently).
    virtual bool SingleServer() = 0;
    // Fetches the dynamic data of every monitor of the device.
    virtual void FetchDeviceData(const std::string& deviceId) = 0;
    // Fetches the monitor's dynamic data when it holds no latest values yet.
    virtual void FetchMonitorData(CCommObj& monitor) = 0;
    // The output fields of a plug-in, in the plug-in's order; empty when it has none.
    virtual std::vector<ReportField> PluginFields(const std::string& plugin) = 0;
    // The latest value text of a field of the monitor; empty without one. `monitor` is only read
    // (the document's object): field numbers it lacks are read into the source's own table.
    virtual std::string LatestValue(CCommObj& monitor, const std::string& field) = 0;
    // The latest value text of a field read from the login's server whatever the mode (the
    // vCenter's virtual-machine lines).
    virtual std::string LoginServerValue(CCommObj& monitor, const std::string& field) = 0;
    // The conditions of the monitor's error and warning sets: parameter name to value, a later
    // condition overwriting an earlier one. `monitor` is only read (the document's object): the
    // console's source reads one that holds no sets yet from its server into a copy of its own.
    virtual void ThresholdSets(CCommObj& monitor, LevelMap* error, LevelMap* warning) = 0;
    // The boxes the reads since the last call would have shown (a log database server that
    // cannot be opened, a table whose fields cannot be listed), in order; the panel shows them
    // on its own thread. The reads themselves never show one.
    virtual std::vector<std::string> TakeNotices() { return {}; }
};

// The monitors of one plug-in among a device's children, with the plug-in's output fields.
struct PluginMonitorGroup {
    std::vector<ReportField> fields;
    std::string pluginName;
    std::vector<CCommObj*> monitors;  // in the order found; the data document's
};
// Adds `monitor` to the group of `plugin` in `groups` (made with the plug-in's fields when there
// is none): at most one group per plug-in name.
void AddToGroup(std::vector<PluginMonitorGroup>& groups, CCommObj& monitor,
                const std::string& plugin, ReportValueSource& source);

// The console's source (the application's document, label cache and servers).
std::shared_ptr<ReportValueSource> MakeConsoleValueSource();

// The threshold levels of a monitor: both maps empty for a node below the warning state (or no
// node), else the source's two sets.
void ReadThresholdLevels(const TreeData* node, CCommObj& monitor, ReportValueSource& source,
                         LevelMap* error, LevelMap* warning);

// The plug-in name of a monitor; empty without one.
std::string PluginNameOf(CCommObj& monitor);
