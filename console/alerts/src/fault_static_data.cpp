/*
 * Computes the data of one fault report from the event log and the monitor tree. Compute collects
 * the tree's names, loads the definition and its categories, turns log records into a gapless list
 * of state changes per monitor, and finally derives the error events from those lists. The steps
 * depend on each other's results and must keep that order. m_monitors owns one CMonitorFault per
 * monitor, and the devices of the categories only point to it, so a monitor covered by several
 * categories is computed once.
 */
#include "console/alerts/fault_static_data.h"

#include <algorithm>
#include <list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_keys.h"
#include "console/alerts/log_span.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr int kFaultNoTree = 33779;
constexpr unsigned kFaultIniRoot = 8;
constexpr unsigned kFaultZqsePath = 40;

// One EventLog record of a covered monitor, as the computation needs it.
struct FaultStateRecord {
    std::int64_t time;
    std::int64_t number;
    std::int32_t state;
    std::int32_t previous;
};

// Time order: CreatTime, then the record number (zqrid).
bool FaultRecordBefore(const FaultStateRecord& a, const FaultStateRecord& b) {
    if (a.time != b.time) return a.time < b.time;
    return a.number < b.number;
}

// The record number may arrive as a time or as an integer type. Each is reduced to one 64-bit
// number, so that records with the same time can be ordered; a missing value counts as 0.
std::int64_t FaultRecordNumber(const vorn::VariableData* value) {
    if (value == nullptr) return 0;
    switch (value->GetType()) {
        case vorn::VariableData::kTimeFace: {
            vorn::TimeFace time;
            value->GetTimeFace(time);
            return time.GetTime();
        }
        case vorn::VariableData::kInt64:
            return value->GetInt64();
        case vorn::VariableData::kInt:
            return value->GetInt();
        default:
            return GetIntValue(*value);
    }
}

// A state as an int: a whole number as the server sends it is read as it is, anything else
// through its text (GetIntValue formats the value first, which a million records feel).
std::int32_t FaultRecordState(const vorn::VariableData* value) {
    if (value == nullptr) return 0;
    if (value->GetType() == vorn::VariableData::kInt) return value->GetInt();
    return GetIntValue(*value);
}

// The fields of one row the computation reads, found in one walk over the row (a million rows
// make five separate look-ups by name a cost of their own).
struct FaultRowFields {
    // These point into the row and are valid only until the row is popped. A field the row lacks
    // stays null.
    const vorn::VariableData* monitorId = nullptr;
    const vorn::VariableData* created = nullptr;
    const vorn::VariableData* number = nullptr;
    const vorn::VariableData* state = nullptr;
    const vorn::VariableData* previous = nullptr;
};

FaultRowFields ReadFaultRowFields(const RecordRow& row) {
    using namespace std::string_view_literals;
    FaultRowFields fields;
    for (const auto& [name, value] : row) {
        const std::string_view field(name);
        if (field == "MonitorId"sv)
            fields.monitorId = &value;
        else if (field == "CreatTime"sv)
            fields.created = &value;
        else if (field == "Rollup"sv)
            fields.state = &value;
        else if (field == "LastRollup"sv)
            fields.previous = &value;
        else if (field == "zqrid"sv)
            fields.number = &value;
    }
    return fields;
}

// The report's monitors by id, each with its slot in the per-monitor lists.
using FaultMonitorIndex = std::unordered_map<std::string_view, std::size_t>;

// The records of the indexed monitors, one list per slot in the order of arrival. Rows of other
// monitors, and rows without a text MonitorId, are skipped. Each row is freed once read, so the
// lists grow into the room the rows leave and the rows are never held twice.
std::vector<std::vector<FaultStateRecord>> TakeFaultRecords(RecordRows& rows,
                                                            const FaultMonitorIndex& index) {
    // Index values are used directly as positions, so they must run from 0 to size - 1 without
    // gaps.
    std::vector<std::vector<FaultStateRecord>> records(index.size());
    // The pop sits in the loop header so that the continue statements below free their row as
    // well. On return rows is empty and can be filled again.
    for (; !rows.empty(); rows.pop_front()) {
        const FaultRowFields fields = ReadFaultRowFields(rows.front());
        const vorn::VariableData* id = fields.monitorId;
        if (id == nullptr || id->GetType() != vorn::VariableData::kString) continue;
        auto it = index.find(std::string_view(id->GetString()));
        if (it == index.end()) continue;
        // A record whose creation time is missing or unreadable keeps time 0 and therefore sorts
        // before the dated ones.
        FaultStateRecord record{0, FaultRecordNumber(fields.number), FaultRecordState(fields.state),
                                FaultRecordState(fields.previous)};
        if (fields.created != nullptr) {
            vorn::TimeFace time;
            if (fields.created->GetTimeFace(time)) record.time = time.GetTime();
        }
        records[it->second].push_back(record);
    }
    return records;
}

CStatEvent FaultEvent(vorn::TimeFace time, std::int32_t state, std::int32_t previous) {
    CStatEvent event;
    event.m_time = time;
    event.m_nState = state;
    event.m_nPreviousState = previous;
    return event;
}

// Fills in the sources the caller left empty and keeps those that were given, so a caller can
// replace the log, the clock, the current state or the remarks one by one.
FaultBuildSources FaultSourcesFor(CHqDataDocoment& document, FaultBuildSources sources) {
    if (!sources.readEvents)
        sources.readEvents = [](vorn::TimeFace begin, vorn::TimeFace end, RecordRows& rows) {
            ReadLogSpan("EventLog", begin, end, rows);
        };
    if (!sources.now) sources.now = [] { return vorn::TimeFace::GetNowTime(); };
    if (!sources.currentState)
        sources.currentState = [&document](const std::string& id) -> std::int32_t {
            TreeData* node = nullptr;
            if (document.FindTreeData(id, node) != 0 || node == nullptr) return -1;
            if (node->m_nType != TreeData::kKindMonitor) return -1;
            return node->m_nState.load();
        };
    if (!sources.remarks) sources.remarks = ReadThresholdRemarks;
    return sources;
}

// A calendar day `days` before the day of `time`, at 00:00:00 local time (through noon, so a day
// of a clock change still starts at its midnight).
vorn::TimeFace FaultDayStart(vorn::TimeFace time, int days) {
    const vorn::TimeFace noon(time.GetYear(), time.GetMonth(), time.GetDay(), 12, 0, 0);
    // Stepping back in units of 86400 seconds can be an hour off across a clock change. From noon
    // that lands at 11:00 or 13:00, still on the intended day; from midnight it could fall on the
    // day before.
    const vorn::TimeFace earlier(noon.GetTime() - static_cast<std::int64_t>(days) * 86400);
    return vorn::TimeFace(earlier.GetYear(), earlier.GetMonth(), earlier.GetDay(), 0, 0, 0);
}

}  // namespace

CFaultStaticData::CFaultStaticData() = default;
CFaultStaticData::~CFaultStaticData() = default;

// Gives the last complete period before the day or month of given. For 15 March 2024, 10:30, day
// runs from 14 to 15 March, week from 8 to 15 March and month from 1 February to 1 March, each at
// 00:00. The day of given itself is therefore not covered. An unknown type resets both ends and
// returns false.
bool CFaultStaticData::ScheduledRange(int type, vorn::TimeFace given, vorn::TimeFace& begin,
                                      vorn::TimeFace& end) {
    switch (type) {
        case CFaultData::kTypeDay:
            end = FaultDayStart(given, 0);
            begin = FaultDayStart(given, 1);
            return true;
        case CFaultData::kTypeWeek:
            end = FaultDayStart(given, 0);
            begin = FaultDayStart(given, 7);
            return true;
        case CFaultData::kTypeMonth: {
            const int year = given.GetYear();
            const int month = given.GetMonth();
            end = vorn::TimeFace(year, month, 1, 0, 0, 0);
            // January has to step into December of the year before, as month - 1 would be 0.
            begin = month == 1 ? vorn::TimeFace(year - 1, 12, 1, 0, 0, 0)
                               : vorn::TimeFace(year, month - 1, 1, 0, 0, 0);
            return true;
        }
        default:
            begin = vorn::TimeFace();
            end = vorn::TimeFace();
            return false;
    }
}

void CFaultStaticData::Compute(CHqDataDocoment& document, const std::string& server, int reportId,
                               int interactive, vorn::TimeFace begin, vorn::TimeFace end,
                               FaultBuildSources sources) {
    m_strServer = server;
    m_nInteractive = interactive;
    m_pDocument = &document;
    const FaultBuildSources reads = FaultSourcesFor(document, std::move(sources));
    // Must run before LoadCategories, because the category scopes are matched against
    // m_monitorNames. Without a root node no monitor would be found.
    if (TreeData* root = document.GetRootNode()) CollectTreeNames(document, root);
    m_pDefinition = std::make_unique<CFaultData>();
    CKeyHandleLease lease;
    // On failure the object holds a message, a default definition and no categories. The lease
    // stays in scope to the end, since LoadFaultReportDef and LoadCategories read through its key.
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1 ||
        ReopenSubKey(lease.Key(), "", kFaultIniRoot) != kKeyOk) {
        m_strMessage = GetDataHost().LoadText(kFaultNoTree);
        return;
    }
    LoadFaultReportDef(lease.Key(), reportId, *m_pDefinition);
    if (!interactive) {
        // A scheduled run whose definition does not ask for a report stops here, with the
        // definition loaded but no range, categories or events.
        if (!m_pDefinition->m_bMakeReport) return;
        // In a scheduled run the caller's end is only the moment to count back from; begin and end
        // are both replaced by the computed range.
        const vorn::TimeFace given = end;
        ScheduledRange(m_pDefinition->m_nType, given, begin, end);
    }
    m_begin = begin;
    m_end = end;
    LoadCategories(lease.Key());
    ReadStateChanges(begin, end, reads);
    m_builtAt = reads.now();
    CollectErrorEvents(reads);
}

// Descends through groups and stops at devices, whose direct children are entered as monitors
// without a check of their kind. The target address is added only when the device's object is
// found and has the property.
void CFaultStaticData::CollectTreeNames(CHqDataDocoment& document, const TreeData* node) {
    if (node == nullptr) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    if (node->m_nType == TreeData::kKindDevice) {
        const std::string id = node->GetId().GetString();
        m_deviceNames[id] = node->GetName().GetString();
        CCommObj* object = nullptr;
        PropertyValue target;
        if (document.FindCommObj(id, object) == 0 && object != nullptr &&
            object->GetPropertyValue("_target_ip", target))
            m_deviceTargets[id] = target.m_strValue;
        for (const TreeData* child : children)
            m_monitorNames[child->GetId().GetString()] = child->GetName().GetString();
    } else if (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup) {
        for (const TreeData* child : children) CollectTreeNames(document, child);
    }
}

// Loads every category first and then resolves their monitors. The key must already be open at the
// root set by Compute.
void CFaultStaticData::LoadCategories(void*& key) {
    for (int id : m_pDefinition->m_scope) {
        auto category = std::make_unique<CFaultCategory>();
        if (!LoadFaultCategory(id, *category, key)) continue;  // deleted: left out
        auto fault = std::make_unique<CFault>();
        fault->m_pCategory = std::move(category);
        m_categories.push_back(std::move(fault));
    }
    for (const auto& fault : m_categories) BuildCategoryMonitors(*fault);
}

void CFaultStaticData::BuildCategoryMonitors(CFault& category) {
    std::vector<std::string> scope;
    // Include type 0 means the scope entries are used as they stand. Otherwise each is expanded
    // through the keys, and if these cannot be opened the scope stays empty and the category gets
    // no monitors.
    if (category.m_pCategory->m_nIncludeType == 0) {
        scope = category.m_pCategory->m_scope;
    } else {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) == 1 &&
            ReopenSubKey(lease.Key(), "1", kFaultZqsePath) == kKeyOk) {
            for (const std::string& entry : category.m_pCategory->m_scope)
                CollectScopeFromKeys(scope, entry, lease.Key());
        }
    }
    auto enter = [this, &category](const std::string& monitorId) {
        // Creates the shared record on first sight only. Another category, or an overlapping scope
        // entry, that reaches the same monitor finds the existing one.
        std::unique_ptr<CMonitorFault>& monitor = m_monitors[monitorId];
        if (!monitor) {
            monitor = std::make_unique<CMonitorFault>();
            monitor->m_strMonitorId = monitorId;
            // enter is called only with ids present in m_monitorNames, so this lookup adds no
            // entry to the map being walked below.
            monitor->m_strMonitorName = m_monitorNames[monitorId];
        }
        const std::string deviceId = FindEntityID(monitorId);
        std::unique_ptr<CDeviceFault>& device = category.m_devices[deviceId];
        if (!device) {
            device = std::make_unique<CDeviceFault>();
            device->m_strDeviceId = deviceId;
            if (auto it = m_deviceNames.find(deviceId); it != m_deviceNames.end())
                device->m_strDeviceName = it->second;
            if (auto it = m_deviceTargets.find(deviceId); it != m_deviceTargets.end())
                device->m_strTargetAddress = it->second;
        }
        // A borrowed pointer; m_monitors keeps ownership. Keying by id means that a monitor named
        // twice in one scope is still listed once.
        device->m_monitors[monitorId] = monitor.get();
    };
    // The monitor names are sorted: the ids extending S by a segment lie between "S." and "S/"
    // ('/' follows '.').
    for (const std::string& id : scope) {
        if (id.empty()) continue;
        if (m_monitorNames.count(id) != 0) enter(id);
        const auto stop = m_monitorNames.lower_bound(id + "/");
        // For the entry "1.2" this takes "1.2.7" but not "1.20.3", because '0' sorts after '/'.
        // The entry itself, if it is a monitor, was handled just above.
        for (auto it = m_monitorNames.lower_bound(id + "."); it != stop; ++it) enter(it->first);
    }
}

void CFaultStaticData::ReadStateChanges(vorn::TimeFace begin, vorn::TimeFace end,
                                        const FaultBuildSources& sources) {
    // Slot numbers link this list, the index and the record lists. The views refer to keys in
    // m_monitors, so that map must not change while they are in use.
    std::vector<std::pair<std::string_view, CMonitorFault*>> slots;
    slots.reserve(m_monitors.size());
    FaultMonitorIndex index;
    index.reserve(m_monitors.size());
    for (const auto& [id, monitor] : m_monitors) {
        index.emplace(id, slots.size());
        slots.emplace_back(id, monitor.get());
    }

    RecordRows rows;
    if (sources.readEvents) sources.readEvents(begin, end, rows);
    std::vector<std::vector<FaultStateRecord>> records = TakeFaultRecords(rows, index);

    const std::int32_t minimum = m_pDefinition ? m_pDefinition->m_nFaultMinMinutes : 0;
    std::vector<std::pair<std::string_view, CMonitorFault*>> unseen;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        std::vector<FaultStateRecord>& own = records[slot];
        CMonitorFault& monitor = *slots[slot].second;
        std::vector<CStatEvent>& changes = monitor.m_lstStateChanges;
        // With neither records nor earlier changes there is no front element to take a starting
        // state from, so these monitors wait for the second pass.
        if (own.empty() && changes.empty()) {
            unseen.push_back(slots[slot]);
            continue;
        }
        // Time order per monitor is all the counting needs. Records usually come in it already;
        // the stable sort keeps records of one time and number in the order they came.
        if (!std::is_sorted(own.begin(), own.end(), FaultRecordBefore))
            std::stable_sort(own.begin(), own.end(), FaultRecordBefore);
        // The two extra places are for the opening and closing events added below.
        changes.reserve(changes.size() + own.size() + 2);
        for (const FaultStateRecord& record : own)
            changes.push_back(
                FaultEvent(vorn::TimeFace(record.time), record.state, record.previous));
        // Swapping with an empty vector gives the memory back at once, which clear would not do.
        std::vector<FaultStateRecord>().swap(own);
        // The state at the start of the range is what the first record calls its previous state: a
        // first change from 1 to 4 at 10:00 means state 1 held from begin to 10:00. The closing
        // event repeats the last state at end, so neighbouring events cover the whole range.
        changes.insert(changes.begin(), FaultEvent(begin, changes.front().m_nPreviousState, 0));
        changes.push_back(FaultEvent(end, changes.back().m_nState, 0));
        monitor.m_nMinFaultMinutes = minimum;
        monitor.CountFaults();
    }
    records.clear();

    if (!unseen.empty()) {
        // The first change after the range tells the state the monitor held throughout it.
        FaultMonitorIndex unseenIndex;
        unseenIndex.reserve(unseen.size());
        for (std::size_t k = 0; k < unseen.size(); ++k) unseenIndex.emplace(unseen[k].first, k);
        // Reads from the end of the range up to now, only when some monitor had no record.
        // TakeFaultRecords left rows empty, so the buffer is reused without old rows in it.
        if (sources.readEvents && sources.now) sources.readEvents(end, sources.now(), rows);
        std::vector<std::vector<FaultStateRecord>> later = TakeFaultRecords(rows, unseenIndex);
        for (std::size_t k = 0; k < unseen.size(); ++k) {
            const auto& [id, monitor] = unseen[k];
            // A next change that is already set is kept, not replaced.
            if (!monitor->m_pNextChange && !later[k].empty()) {
                // The earliest, the first to come among equal ones.
                const FaultStateRecord& first =
                    *std::min_element(later[k].begin(), later[k].end(), FaultRecordBefore);
                monitor->m_pNextChange = std::make_unique<CStatEvent>(
                    FaultEvent(vorn::TimeFace(first.time), first.state, first.previous));
            }
            std::vector<CStatEvent>& changes = monitor->m_lstStateChanges;
            if (monitor->m_pNextChange) {
                // If the next change leaves state 4, the monitor is taken to have been in state 4
                // from begin to end.
                const std::int32_t held = monitor->m_pNextChange->m_nPreviousState;
                changes.push_back(FaultEvent(begin, held, 0));
                changes.push_back(FaultEvent(end, held, 0));
            } else {
                // No change before now at all: the monitor has stood in its current state.
                const std::int32_t state =
                    sources.currentState ? sources.currentState(std::string(id)) : -1;
                // A state that is no fault leaves the list empty, and CollectErrorEvents passes
                // over such a monitor.
                if (!CStatEvent::IsFaultState(state)) continue;
                // The standing fault is entered as a change from state 1 right at begin. The first
                // two events share one time, so the added state 1 spans no time and the fault
                // fills the range.
                changes.push_back(FaultEvent(begin, 1, 0));
                changes.push_back(FaultEvent(begin, state, 1));
                changes.push_back(FaultEvent(end, state, 0));
            }
            monitor->m_nMinFaultMinutes = minimum;
            monitor->CountFaults();
        }
    }

    // Reset first because the loop accumulates. SumFaults must follow the CountFaults calls above,
    // and the totals add up categories, not distinct monitors.
    m_nFaultCountTotal = 0;
    m_nFaultMinutesTotal = 0;
    for (const auto& fault : m_categories) {
        fault->SumFaults();
        m_nFaultCountTotal += fault->m_nFaultCount;
        m_nFaultMinutesTotal += fault->m_nFaultMinutes;
    }
}

void CFaultStaticData::CollectErrorEvents(const FaultBuildSources& sources) {
    const std::int32_t minimum = m_pDefinition ? m_pDefinition->m_nFaultMinMinutes : 0;
    struct Remarks {
        std::string error, warning;
    };
    // Keyed by the shared monitor object, so a monitor that occurs in several categories has its
    // remarks read once. Its error events are still added to each of those categories.
    std::unordered_map<const CMonitorFault*, Remarks> remarks;
    for (const auto& fault : m_categories) {
        for (const auto& [deviceId, device] : fault->m_devices) {
            for (const auto& [monitorId, monitor] : device->m_monitors) {
                const std::vector<CStatEvent>& changes = monitor->m_lstStateChanges;
                if (changes.empty()) continue;
                auto [at, fresh] = remarks.try_emplace(monitor);
                if (fresh && sources.remarks)
                    sources.remarks(monitorId, at->second.error, at->second.warning);
                // Each event lasts until the next one, so the closing event at the end of the
                // range only supplies an end time and starts nothing itself.
                for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
                    const CStatEvent& p = changes[i];
                    const CStatEvent& q = changes[i + 1];
                    if (!CStatEvent::IsFaultState(p.m_nState)) continue;
                    // With a minimum of 5, a fault from 10:00 to 10:07 is listed and one from
                    // 10:00 to 10:04 is not. Each stretch between two changes is measured alone,
                    // so neighbouring fault states are not added together.
                    if (CMonitorFault::WholeMinutes(p.m_time, q.m_time) < minimum) continue;
                    CErrorEvent event;
                    // State 2 takes the warning remark, every other fault state the error remark.
                    event.m_strRemark = p.m_nState == 2 ? at->second.warning : at->second.error;
                    event.m_strDeviceName = device->m_strDeviceName;
                    event.m_strMonitorName = monitor->m_strMonitorName;
                    event.m_nState = p.m_nState;
                    event.m_start = p.m_time;
                    event.m_duration = q.m_time - p.m_time;
                    event.m_strDeviceTargetAddress = device->m_strTargetAddress;
                    fault->m_lstErrorEvents.push_back(std::move(event));
                }
            }
        }
    }
}

}  // namespace alerts
