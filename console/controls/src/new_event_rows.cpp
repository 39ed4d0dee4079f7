#include "console/controls/new_event_rows.h"

#include <charconv>

#include "console/core/notice_records.h"
#include "console/core/tree_data.h"
#include "console/data/console_utilities.h"
#include "console/data/hqu_cluster.h"
#include "console/data/value_conversion.h"

namespace {

constexpr std::array<const char*, 6> kRollupKeys = {"DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW",
                                                    "DOT_S_RED",   "SUN_S_RED",   "DOT_S_GRAY"};
constexpr unsigned kUnknownRuleText = 226;
constexpr unsigned kErrorStateText = 33653;
constexpr int kErrorState = 3;

std::string TextOf(const NoticeLookups& lookups, unsigned id) {
    return lookups.text ? lookups.text(id) : std::string();
}

std::string FieldText(const vorn::VariableData& value) {
    const char* text = value.GetString();
    return text != nullptr ? text : std::string();
}

}  // namespace

const char* RollupStateKey(std::int64_t rollup) {
    return rollup >= 0 && rollup < static_cast<std::int64_t>(kRollupKeys.size())
               ? kRollupKeys[static_cast<std::size_t>(rollup)]
               : kRollupKeys[0];
}

std::int64_t FieldNumber(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kInt64:
            return value.GetInt64();
        case vorn::VariableData::kShort:
            return value.GetShort();
        case vorn::VariableData::kByte:
            return value.GetByte();
        default:
            break;
    }
    const std::string text = FieldText(value);
    std::int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

bool BuildAlertNoticeRow(const std::map<std::string, vorn::VariableData>& fields,
                         const NoticeLookups& lookups, NoticeRowCells& out) {
    bool started = false;
    for (const auto& [name, value] : fields) {
        if (name == "AlertId") {
            started = true;
            std::string rule;
            const int id = static_cast<int>(FieldNumber(value));
            if (!lookups.alertName || !lookups.alertName(id, rule))
                rule = TextOf(lookups, kUnknownRuleText);
            out.cells[0] = rule;
            continue;
        }
        if (!started) continue;
        if (name == "MonitorId") {
            TreeData* node = lookups.node ? lookups.node(FieldText(value)) : nullptr;
            if (node == nullptr) return false;
            out.cells[3] = node->GetName().str();
            if (node->m_pParent != nullptr) out.cells[2] = node->m_pParent->GetName().str();
            out.node = node;
        } else if (name == "Rollup") {
            out.imageColumn = 4;
            out.imageKey = RollupStateKey(FieldNumber(value));
        } else if (name == "Remark") {
            out.cells[6] = FieldText(value);
        } else if (name == "SendTime") {
            out.cells[1] = VariableDataToString(value);
        } else if (name == "SendType") {
            const int code = static_cast<int>(FieldNumber(value));
            out.cells[5] = lookups.sendTypeText ? lookups.sendTypeText(code) : std::string();
        }
    }
    return started;
}

std::int64_t EventRecordId(const CTEvent& event) {
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(event.idHigh)) << 32) |
        static_cast<std::uint32_t>(event.idLow));
}

bool BuildEventNoticeRow(const CTEvent& event,
                         const std::map<std::string, vorn::VariableData>& fields,
                         const NoticeLookups& lookups, NoticeRowCells& out) {
    const std::string monitorId(event.objectKey, strnlen(event.objectKey, sizeof event.objectKey));
    CCommObj* monitor = lookups.object ? lookups.object(monitorId) : nullptr;
    const std::string deviceId = GetParentId(monitorId);
    CCommObj* device = lookups.object && !deviceId.empty() ? lookups.object(deviceId) : nullptr;
    if (monitor == nullptr || device == nullptr) return false;
    if (event.kind == kErrorState) {
        out.cells[0] = TextOf(lookups, kErrorStateText);
        out.imageColumn = 0;
        out.imageKey = "DOT_S_RED";
    }
    TreeData* deviceNode = lookups.node ? lookups.node(deviceId) : nullptr;
    if (deviceNode == nullptr) return false;
    out.cells[2] = deviceNode->GetName().str();
    if (TreeData* monitorNode = lookups.node ? lookups.node(monitorId) : nullptr) {
        out.cells[3] = monitorNode->GetName().str();
        out.cells[4] = lookups.pluginLabel ? lookups.pluginLabel(monitor) : std::string();
        auto created = fields.find("CreatTime");
        if (created != fields.end()) out.cells[1] = VariableDataToString(created->second);
        out.object = monitor;
    }
    return true;
}

std::array<std::string, 5> TaskServerErrorCells(const HqU_ERROR& error, const CNimbusData* cache) {
    std::array<std::string, 5> cells;
    cells[0] = error.m_strText2;
    cells[3] = error.m_strText1;
    if (cache == nullptr) return cells;
    auto indexed = cache->m_taskServerIndex.find(error.m_strServerId);
    if (indexed == cache->m_taskServerIndex.end() || indexed->second == nullptr) return cells;
    auto server = cache->m_taskServers.find(indexed->second->name);
    if (server == cache->m_taskServers.end() || server->second == nullptr) return cells;
    cells[1] = server->second->label;
    cells[2] = server->second->address;
    cells[4] = server->second->name;
    return cells;
}
