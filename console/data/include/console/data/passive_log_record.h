// The records behind a device's syslog and SNMP-trap pages: the log the device's log server
// collected, read through the web service (GetPassiveLog.log) over the same time ranges as the
// monitor records. Its definitions come with the reply and belong to this object.
#pragma once

#include "console/data/monitor_record.h"

// What a page received with its page event: the origin of a log that replaces the current
// device.
struct PassiveLogSource {
    CString m_strTaskServerId;
    CString m_strName;  // shown by the page
    CString m_strLogServer;
};

class CPassiveLogRecord : public CMonitorRecord {
public:
    CPassiveLogRecord() = default;

    // As the monitor records, but the current node does not take part in the key test.
    void Refresh(int mode, int whole, int previous, int force, int logKind, void* source) override;
    // 0 when the mode is -1, else the mode and 1 (the node is not written).
    int GetCurrentKey(std::intptr_t& node, int& mode) override;
    // Log kind 2 reads the SNMP traps, 3 the syslog, 1 the log without a type; `source` is null
    // or a PassiveLogSource (used for kinds 2 and 3). A failed read is tried once more (kind 1
    // after the device's task-server address was looked up again).
    void LoadRecords(int mode, RecordRows* rows, std::list<CReturn*>* definitions, int logKind,
                     void* source) override;
    // Frees the definitions of the last read and empties the list.
    int LoadFieldDefs(std::list<CReturn*>* definitions) override;
};
