// New monitors made locally from their type's entity template before the add-device flow sends
// them: the defaults of their inputs, their threshold sets and name, and the sub-monitor object
// itself. Templates are read from the document's template cache (a local tree file): the
// monitor type's key under EntityTemplate, its inputs at <type>\Input\<page>\<input>
// (zqcontroltype, zqdefault, zqsaveinmain) and its sets at <type>\Threshold\Error and \Warning.
#pragma once

#include <list>
#include <map>
#include <string>

#include "console/data/property_value.h"

class CCommObj;

// One value the add-device flow already has for an input.
struct GivenInput {
    std::string m_strName;
    std::string m_strValue;
    std::string m_strLabel;
};

// The monitor type a new monitor is made of.
struct MonitorTypeInfo {
    std::string m_strName;    // the type's name; the new id's last part
    std::string m_strPath;    // its template path (key below EntityTemplate)
    std::string m_strPlugin;  // its plug-in; the name when empty
    std::list<GivenInput> m_inputs;
};

using PropertyMap = std::map<std::string, PropertyValue>;

// The longest id a made monitor gets; longer ones are cut.
constexpr std::size_t kMonitorIdLimit = 200;

// For every input key below `inputPath` (a key path under EntityTemplate of the open template
// cache key `templateKey`), in listed order: an input the object already has is skipped; a
// given value goes with its label (under "<name>_Label") into the page map; otherwise
// zqdefault goes, with a checkbox's Yes or No label (texts 33225, 34126), into the main map
// when zqsaveinmain is 1, else into the page map.
void BuildTemplateDefaults(void*& templateKey, const std::string& inputPath,
                           const std::list<GivenInput>& given, const CCommObj& object,
                           PropertyMap& mainMap, PropertyMap& pageMap);

// Makes `monitor` a monitor of the type: type 1, zqdisable 0, its plug-in, the schedule; a
// parameter page per input page with the inputs' defaults; the threshold sets the template
// has (their text made when empty); the name from zq_namerule (with `device` as parent) or the
// type's name, stored as zqname. Missing template keys leave those parts at their defaults.
void FillMonitorFromTemplate(CCommObj* device, void*& templateKey, CCommObj& monitor,
                             const MonitorTypeInfo& type, int scheduleId);

// The id of a sub-monitor of the type: "<device id>.SubMonitor.<type name>", cut to 200.
std::string MakeSubMonitorId(const std::string& deviceId, const std::string& typeName);
