// Records of the monitor stream: one monitored object (monitor, device or group) as the web
// service and the console exchange it. Two wire forms, both packed values:
//
//   state (service to console): kind, id, name, state, disable mode ["time": start, end], then
//     monitor: plug-in, importance, error and warning threshold texts
//     device:  device type, log DB server, network-configuration flag [SNMP device type, only
//              for a device type under Network\Networkset]
//     group:   nothing more
//   full (both ways): kind, id, then
//     groups and devices: the properties as a packed map (devices: a second map follows)
//     monitors: page count, per page an entry count and name/value pairs, then the error and
//               the warning threshold sets; the console writes one page
//
// Properties named in `zq_decyitem` ("a;b;") travel enciphered: packers encipher a copy (a
// property that cannot be enciphered fails the pack), full unpackers decipher.
//
// Results: 1; 5001 a value cut off or unreadable; 20601 an unreadable state head; 110 a pack
// buffer exhausted; 0 a value that does not fit or an item that cannot be enciphered.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "console/data/compact_text.h"
#include "console/data/counted_text.h"
#include "console/data/on_demand.h"
#include "console/data/on_demand_map.h"
#include "console/data/packed_values.h"
#include "console/data/shared_text.h"
#include "console/data/shared_text_set.h"
#include "console/data/threshold_record.h"
#include "foundation/net/mem_cache.h"

class TaskRecord {
public:
    TaskRecord();
    virtual ~TaskRecord();
    TaskRecord(const TaskRecord&) = delete;
    TaskRecord& operator=(const TaskRecord&) = delete;

    int UnpackStateHead(const std::uint8_t* data, int available, int& consumed);
    // Full form of groups, and the common part of devices.
    int UnpackValues(const std::uint8_t* data, int available, int& consumed);
    int GetPackedSize() const;
    int Pack(std::uint8_t* buffer, int room, int& written) const;
    // 1 with the text form, 7 when there is no such property.
    int GetPropText(const std::string& name, std::string& text) const;
    void SetProp(const std::string& name, const vorn::VariableData& value);

    // The disable mode: "", "0", "1" or "time" in nearly every record.
    const SharedText& Disable() const { return m_texts.Get(kDisableSlot); }
    void SetDisable(const SharedText& text) { m_texts.Set(kDisableSlot, text); }

    int m_nKind = -1;
    int m_nState = 0;
    CompactText m_strId;  // empty in an object's hands: CCommObj::SetRecord takes it over
    // Only the full form carries properties: a state record keeps the map unmade.
    OnDemandMap<std::string, vorn::VariableData> m_props;
    CountedText m_strName;  // in an object's hands, the object's copy until either is renamed
    // The disable window: only a "time" disable carries it, so it is made when read from such
    // a record.
    struct DisableWindow {
        std::string m_strStartTime;
        std::string m_strEndTime;
    };
    OnDemand<DisableWindow> m_disableWindow;

protected:
    // Kind, id and the enciphered properties; `written` counts the bytes.
    int PackCommon(std::uint8_t*& cursor, int room, int& written) const;

    // The state form's short texts that thousands of records carry alike, as one pooled set
    // (one pointer): the disable mode in slot 0, then the kind's own (a monitor's plug-in,
    // importance and threshold texts come from its template; a few device types, log database
    // servers and flags among all devices).
    static constexpr std::size_t kDisableSlot = 0;
    SharedTextSet<5> m_texts;
};

class MonitorTaskRecord : public TaskRecord {
public:
    MonitorTaskRecord();
    int UnpackState(const std::uint8_t* data, int available, int& consumed);
    int UnpackPages(const std::uint8_t* data, int available, int& consumed);
    int UnpackFull(const std::uint8_t* data, int available, int& consumed);
    int GetPackedSize() const;
    int PackPages(std::uint8_t* buffer, int room, int& written) const;
    int Pack(std::uint8_t* buffer, int room, int& written) const;

    // The threshold sets and page names come with the full form only: a state record (one per
    // monitor of a loaded console) makes none of them.
    struct FullParts {
        ThresholdRecord m_errorThreshold;
        ThresholdRecord m_warningThreshold;
        std::map<int, std::string> m_pageNames;  // page (from 1) -> "name;name;"
    };
    OnDemand<FullParts> m_full;

    // The state form's plug-in, importance level and prepared error and warning threshold texts.
    const SharedText& PluginName() const { return m_texts.Get(kPluginSlot); }
    const SharedText& ImportantLevel() const { return m_texts.Get(kLevelSlot); }
    const SharedText& ErrorText() const { return m_texts.Get(kErrorSlot); }
    const SharedText& WarningText() const { return m_texts.Get(kWarningSlot); }
    void SetPluginName(const SharedText& text) { m_texts.Set(kPluginSlot, text); }
    void SetImportantLevel(const SharedText& text) { m_texts.Set(kLevelSlot, text); }
    void SetErrorText(const SharedText& text) { m_texts.Set(kErrorSlot, text); }
    void SetWarningText(const SharedText& text) { m_texts.Set(kWarningSlot, text); }

private:
    static constexpr std::size_t kPluginSlot = 1, kLevelSlot = 2, kErrorSlot = 3, kWarningSlot = 4;
};

class DeviceTaskRecord : public TaskRecord {
public:
    DeviceTaskRecord();
    int UnpackState(const std::uint8_t* data, int available, int& consumed);
    int UnpackFull(const std::uint8_t* data, int available, int& consumed);
    int GetPackedSize() const;
    int Pack(std::uint8_t* buffer, int room, int& written) const;
    std::string GetDeviceType() const;
    std::string GetSnmpDeviceType() const;

    // The state form's device type, SNMP device type, log database server and network
    // configuration flag as the stream carried them (GetDeviceType and GetSnmpDeviceType prefer
    // a loaded property).
    const SharedText& DeviceType() const { return m_texts.Get(kTypeSlot); }
    const SharedText& SnmpDeviceType() const { return m_texts.Get(kSnmpSlot); }
    const SharedText& LogDBServer() const { return m_texts.Get(kLogServerSlot); }
    const SharedText& NetConfig() const { return m_texts.Get(kNetConfigSlot); }
    void SetDeviceType(const SharedText& text) { m_texts.Set(kTypeSlot, text); }
    void SetSnmpDeviceType(const SharedText& text) { m_texts.Set(kSnmpSlot, text); }
    void SetLogDBServer(const SharedText& text) { m_texts.Set(kLogServerSlot, text); }
    void SetNetConfig(const SharedText& text) { m_texts.Set(kNetConfigSlot, text); }

    OnDemandMap<std::string, vorn::VariableData> m_deviceData;  // full form only

private:
    static constexpr std::size_t kTypeSlot = 1, kLogServerSlot = 2, kNetConfigSlot = 3,
                                 kSnmpSlot = 4;
};

class GroupTaskRecord : public TaskRecord {
public:
    GroupTaskRecord();
    int UnpackState(const std::uint8_t* data, int available, int& consumed);
    int UnpackFull(const std::uint8_t* data, int available, int& consumed);
};

// Stores the device type field from the record and tells whether it lies under
// "Network\Networkset".
bool IsNetworkSetPath(DeviceTaskRecord& record);
void CopyValueMap(ValueMap& target, const ValueMap& source);
// Enciphers (deciphers) the properties named in `zq_decyitem`; false when one cannot be
// enciphered (the map is then unchanged). A property that cannot be deciphered keeps its text.
bool EncryptDecayItems(ValueMap& props);
void DecryptDecayItems(ValueMap& props);
// A new record of the wire kind (1; 2; 3 or 4), null for any other kind.
TaskRecord* CreateTaskRecord(int kind);
// The unpacker of the record's kind for the state (full) form.
int UnpackStateRecord(TaskRecord& record, const std::uint8_t* data, int available, int& consumed);
int UnpackFullRecord(TaskRecord& record, const std::uint8_t* data, int available, int& consumed);
