// The console's object for one monitored entity (a group, device or monitor of ZQSE): identity,
// kind, properties, threshold sets, device data, latest values and the texts of the
// configuration-file exchange.
//
// Two forms. Record form: the object holds the record the monitor work stream sent and its
// property map is empty; a few properties are answered from the record, any other makes the
// object fetch its full record from its server first (LoadProperties). Loaded form: the
// property map holds every property.
//
// Locks: the property lock guards the property map, the parameter groups and the held record
// in GetProp, SetProp and ApplyRecord; the device lock guards the device data while it is
// fetched. Both are re-entrant and always taken property lock first; LoadProperties holds both
// across its fetch (the channel's waits are bounded). Other members are read under the data
// document's locks; the rarely used parts (Parts(), comm_obj_parts.h) are guarded as the members
// they were, and only making their table is race-free by itself.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "console/data/comm_obj_parts.h"
#include "console/data/compact_recursive_mutex.h"
#include "console/data/counted_text.h"
#include "console/data/id_text.h"
#include "console/data/on_demand.h"
#include "console/data/on_demand_map.h"
#include "console/data/property_value.h"
#include "console/data/shared_text.h"
#include "foundation/values/time_face.h"
#include "platform/cstring.h"

struct PairData;

class TaskRecord;
class FileCommandRecord;
class CPluginLabelCache;

class CCommObj : public CObject {
public:
    // The server address and the client GUID are the same texts in every object of a console:
    // each object holds the pooled copy (shared_text.h).
    CCommObj(SharedText server, int webPort, SharedText clientGuid);
    ~CCommObj() override;
    CCommObj(const CCommObj&) = delete;
    CCommObj& operator=(const CCommObj&) = delete;

    // ---- Properties ----
    // Looks a property up: record answers in record form, else the property map, else the
    // parameter groups (the group's name in `source`). False leaves `value` unchanged.
    bool GetProp(const CString& name, CString& source, PropertyValue& value);
    // The same lookup for the value text alone (no copy of the name and display texts); false
    // leaves `out` unchanged.
    bool GetPropValueText(const std::string& name, std::string& out);
    // Stores a property: in record form without `loadFirst` only the record's own names; else
    // into the map (group empty or "main") or the named group (made when missing).
    void SetProp(const CString& group, const CString& name, bool loadFirst,
                 const PropertyValue& value);
    CString GetPropText(const CString& name);
    CString GetTargetIp();
    // A property of the device data: the node at the path before its last component, the
    // property named by that component.
    CString GetTemplatePropText(const CString& path);
    CString GetVendor();
    CString GetSnmpDeviceTypeText();
    CString GetPluginLabel(CPluginLabelCache& cache, void*& treeFile);
    // "name=value" texts, each NUL-terminated, then "_DeviceId=<id>" NUL and a final NUL;
    // allocated with new[] (the caller deletes it).
    void BuildParamList(char*& buffer, int& size);
    int GetFrequencySeconds();
    int GetErrorFrequencySeconds();
    // Builds the new object's name from the naming rule (called on the parent, which may be
    // null).
    static void ApplyTemplateLabels(CCommObj* parent, CCommObj& created, const CString& rule,
                                    const CString& templateLabel);

    // ---- Typed getters ----
    CString GetDeviceType();
    CString GetSnmpDeviceType();
    bool GetDeviceTypeString(std::string& out);
    bool GetPluginName(std::string& out);
    CString GetPluginNameText();
    CString GetPropByName(const std::string& name);
    bool GetPropertyValue(const std::string& name, PropertyValue& out);
    bool GetPlan(int& out);
    bool IsImportant();
    bool IsNetConfigEnabled();
    CString GetId() const {
        return m_strName.ToCString();
    }  // the name, as callers have always had it
    void CopyPropsTo(std::map<std::string, PropertyValue>& map);
    void CopyPropMap(const std::map<std::string, PropertyValue>& map);
    void ClearValueLines();
    int GetMonitorWay(void*& pluginDataKey);
    int GetMonitorWayFromTree(void*& treeFile);
    int TrackNetConfigChange(const std::string& a, const std::string& b);
    CString GetLogDBServer(const CString& server, bool askHqU, bool hquFirst, void*& zqseKey);
    bool GetTaskServerAddress(const CString& hquAddress, CString& out);
    // The name of the task server that runs this object (the HqU's answer to QueryWhereDev for
    // its id); false, `out` unchanged, when the HqU does not know the object or cannot be asked.
    bool GetTaskServerName(const CString& hquAddress, CString& out);
    bool GetTargetAddress(const CString& hquAddress, CString& out);
    bool GetEndTime();
    bool SetUpdateTime(void*& zqseKey);
    // The shown text of the error (warning) set: the stream record's prepared text while the
    // object holds only its record and the set has no conditions, else FormatThresholdText.
    void GetFirstThresholdText(CString& out, CPluginLabelCache& cache, void*& treeFile);
    void GetSecondThresholdText(CString& out, CPluginLabelCache& cache, void*& treeFile);

    // ---- Record exchange ----
    // Takes the stream record (owned from here on) and the type, id, name, update time, order
    // index and disabled marks from it. The record's id moves into the object (the record's
    // own is left empty; it is written back before the record is packed).
    void SetRecord(TaskRecord* record);
    void RefreshFromProps();
    void ClearProps();
    void ClearParamList();
    int LoadProperties();
    // True while the object holds only the record the server's stream sent (an id, a record and
    // no properties): the properties are loaded on first use.
    bool InRecordForm() const;
    int LoadFromTree(const CString& server, const CString& id, int deviceDisabled);
    void ApplyRecord(TaskRecord* record);
    int ParseRecordData();
    bool SendConfigCommand(const std::list<std::string>& lines, const std::string& a,
                           const std::string& b, const std::string& c, int packOnly);

    // ---- Commands to the servers ----
    void GetDeviceProperty();
    int SaveDeviceProperty();
    int SerializeMonitor(const std::string& parentId);
    // Saves the object's properties on its server (the save replaces every stored property).
    // 0 without sending anything when the object is in record form: it holds only the head the
    // stream sent, and its save would leave the server with little more than a time stamp.
    int MakeTaskData(const std::string& firstHookText, const std::string& secondHookText);
    bool DeleteOnServer(const std::string& unused1, const std::string& unused2);
    static bool SendMonitorCommand(CCommObj& object, const std::string& text, int kind);

    // ---- Latest values by field name ----
    // Reads the field numbers of the object's table (named by its id) on the task server
    // `server`, through the program's DB-handle cache; a lost connection (107) is reopened once.
    // Plain boxes: "AddTaskServerHandle failed" (no cached handle), "handle is null" (the open
    // failed), " GetFields :<code>". A failed selection shows nothing. The record set is closed
    // on every path.
    bool LoadLatestRecord(const CString& server);
    // The reading half of LoadLatestRecord for the table `id`: the field numbers into `numbers`
    // (emptied first), no object touched and nothing shown; on failure `failure` holds the text
    // LoadLatestRecord shows (empty for a failed selection). Callable from any thread.
    static bool ReadLatestFieldNumbers(const std::string& id, const CString& server,
                                       std::map<std::string, int>& numbers, std::string* failure);
    // The text of latest value `number` (from 0); empty beyond the end.
    CString GetLatestFieldText(int number);
    // The latest value of a field, by the field numbers (read first when the object has none).
    CString GetLatestValue(const CString& field, const CString& server);
    // The same without field numbers through the web service: the newest record of the table
    // (count 1, both times the host's current time).
    CString GetLatestValueText(const CString& field, const CString& server, int port);
    // One line ("Data<n>") of the monitor's data value: from the newest record's "data" over
    // the web service while the object has no field numbers, else from latest value 1.
    CString GetLatestDataText(const CString& line, const CString& server, int port);
    // The same from latest value 1, the field numbers read first when missing.
    CString GetLatestDataLine(const CString& line, const CString& server);

    // ---- Device tables ----
    // The Label of the interface row (below Auto\Interfaces of the device data) whose Name is
    // the number; empty when there is none. Fetches the device data first when it is empty.
    CString GetInterfaceLabel(int number);
    // Read the device's forwarding (ARP) table from ZQSE into m_portTable (m_arpTable). When the
    // key or its row list cannot be read the table stays as it was; otherwise it is replaced by
    // the rows listed, each holding what could be read of it.
    void GetPortTable(const CString& server, const CString& deviceId);
    void GetArpTable(const CString& server, const CString& deviceId);
    // Appends, each (library, function) pair once, the self-get-property functions that the
    // entity templates of the object's device type and of its ancestor levels name (the type
    // path A\B\C\D searches A\B\C\D and A\B). Quietly stops at the first failed access.
    static void RunSelfGetProperty(void*& treeFile, CCommObj& object, std::list<PairData>& out);

    // The rarely used parts (comm_obj_parts.h), made together on first use. `Parts()` makes
    // them; `PartsView()` reads them without making anything (an untouched object reads every
    // part as empty), and `PartsIfMade()` is null while they were never made.
    CommObjParts& Parts() { return m_parts.Get(); }
    const CommObjParts& PartsView() const { return m_parts.View(); }
    CommObjParts* PartsIfMade() { return m_parts.Peek(); }

    // Members. The parts most objects never use are one pointer (m_parts); the texts every
    // object holds alike are pooled (shared_text.h); the id is the copy the object's tree node
    // and the document's table of ids hold too (id_text.h); the integers sit together, so no
    // padding falls between them. A loaded console holds one object per monitored entity.
    // The shown name: one counted copy with the stream record and the tree node while they agree
    // (a rename gives the renamed holder a copy of its own).
    CountedText m_strName;
    IdText m_strId;
    int m_nWebPort;
    int m_nIndex = -1;
    int m_nType = 0;
    int m_nNetConfigState = -1;
    int m_nDisabled = 0;
    int m_nDeviceDisabled = 0;
    int m_nState = 0;
    int m_nTimedDisable = 0;
    int m_nMonitorWay = 0;
    int m_nLogServerCache = 0;
    OnDemandMap<std::string, PropertyValue> m_props;  // made on the first property stored
    std::unique_ptr<TaskRecord> m_pRecord;
    SharedText m_strServer;
    SharedText m_strClientGuid;  // the same text in every object of a console
    CompactRecursiveMutex m_deviceLock;
    CompactRecursiveMutex m_propLock;
    // zq_updatedatatime: set on every object by a real server, about 20 characters, so a
    // counted text (one pointer and a block of the text) costs less than a CString's 32 bytes
    // and its heap copy.
    CountedText m_strUpdateTime;
    OnDemand<CommObjParts> m_parts;

private:
    bool AnswerFromRecord(const std::string& name, PropertyValue& value, bool& answered,
                          bool& loadAndLookUp);
    const PropertyValue* FindProp(const std::string& name, PropertyValue& answer,
                                  const char*& group);
    void TakeDisableText(const std::string& text);
    bool RunLogServerLookup(const CString& server, bool askHqU, void*& zqseKey);
};

// The display state of the object's state code (Rollup).
int SaveToRollup(const CCommObj& object);
