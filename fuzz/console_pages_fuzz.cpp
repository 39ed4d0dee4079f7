// Feeds arbitrary bytes to the node pages' readers of outside input: the first byte picks the
// reader, the rest is its input.
//   0  a progress pattern (a table text) filled with a number and cut to the frame's buffer
//   1  the three interval texts (lines of the input) and a number of seconds from its bytes
//   2  a device type from the server: its total panel, and the tab list of what it forwards
//   3  an AlertReport record (lines "name=kind:value", kind i int, l int64, t text, T time)
//      made the monitor overview's alert record, its remark and picture
//   4  the same as an EventLog record made the overview's event record
//   5  a monitor's properties (lines "name=value"): its check-error frequency and polling
//      interval texts
//   6  object ids (lines, each led by a byte giving the node's kind): their serial numbers and
//      the group lists' "by number" order over them
//   7  history records (9 bytes each: time, state, value type, value) to the slots of both
//      history pages, averaged over the buckets of a mode and range the first bytes give
//   8  a query range and averaging mode aligned to buckets, and the boundaries and labels
//   9  a my-view window item's text form: read, written and read again to the same item
//  10  a maintenance date text (begin or end date) written without leading zeros, twice the same
// Bit 0x40 of the first byte is the flag some readers take (an important monitor); the reader is
// chosen by the bits below it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/interval_text.h"
#include "console/common/one_param.h"
#include "console/common/progress_sender.h"
#include "console/common/state_icons.h"
#include "console/core/my_view.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/device_tab_list.h"
#include "console/pages/node/event_info.h"
#include "console/pages/node/id_serial_number.h"
#include "console/pages/node/overview_cells.h"
#include "console/pages/node/overview_log_rows.h"
#include "console/pages/report/history_buckets.h"
#include "console/pages/report/history_cells.h"
#include "console/pages/report/history_range.h"
#include "console/pages/report/history_slots.h"
#include "console/pages/view/hq_maintain_view.h"
#include "console/pages/view/window_item_text.h"

namespace {

class FuzzTextHost : public CDataHost {
public:
    std::map<int, std::string> texts;
    std::string LoadText(int id) override {
        auto found = texts.find(id);
        return found == texts.end() ? std::string() : found->second;
    }
};

std::int64_t NumberFrom(const std::string& text) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        value = value << 8 | static_cast<unsigned char>(text[i]);
    return static_cast<std::int64_t>(value);
}

// The lines of `text`, split at line feeds.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// A record's fields from lines "name=kind:value".
RecordRow FieldsOf(const std::string& text) {
    RecordRow fields;
    for (const std::string& line : LinesOf(text)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        const char kind = equals + 1 < line.size() ? line[equals + 1] : ' ';
        const std::string value =
            equals + 3 <= line.size() ? line.substr(equals + 3) : std::string();
        vorn::VariableData data;
        switch (kind) {
            case 'i':
                data = vorn::VariableData(static_cast<int>(NumberFrom(value)));
                break;
            case 'l':
                data = vorn::VariableData(static_cast<std::int64_t>(NumberFrom(value)));
                break;
            case 't':
                data = vorn::VariableData(value.c_str());
                break;
            case 'T':
                data.SetTimeFace(vorn::TimeFace(NumberFrom(value)));
                break;
            default:
                break;
        }
        fields[name] = data;
    }
    return fields;
}

OverviewLogScope FuzzScope(TreeData& node, bool important) {
    OverviewLogScope scope;
    scope.node = &node;
    scope.monitorId = "1.SD.1.SubMonitor.Ping_1";
    scope.important = important;
    scope.alerts[1] = OverviewAlertRule{"rule", "group"};
    scope.alerts[3] = OverviewAlertRule{"other", "group"};
    scope.timePattern = "%Y-%m-%d %H:%M:%S";
    scope.sendTypeTexts = {"0", "1", "2", "3", "4"};
    return scope;
}

// Little-endian unsigned number of `count` bytes of `text` at `at` (0 past its end).
std::uint64_t BytesAt(const std::string& text, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        const std::size_t place = at + i;
        value = value << 8 | (place < text.size() ? static_cast<unsigned char>(text[place]) : 0u);
    }
    return value;
}

// A range whose length runs from -2^(bits-1) to 2^(bits-1) seconds: the fuzzer's ranges stay
// cheap to walk (2^28 s are eight years of days, 2^22 s seven weeks of five minutes).
HistoryRange FuzzRange(const std::string& text, int bits) {
    const std::int64_t start = static_cast<std::int64_t>(BytesAt(text, 0, 4)) * 4;
    const std::int64_t span = static_cast<std::int64_t>(BytesAt(text, 4, 4) >> (32 - bits)) -
                              (std::int64_t{1} << (bits - 1));
    return {start, start + span};
}

// Boundaries ascend from the aligned start and stay within the aligned end.
void CheckBoundaries(const AlignedRange& aligned, const std::vector<std::int64_t>& boundaries) {
    if (boundaries.size() > kMaxBucketBoundaries) __builtin_trap();
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        if (i == 0 && boundaries[0] != aligned.range.start) __builtin_trap();
        if (i > 0 && boundaries[i] <= boundaries[i - 1]) __builtin_trap();
        if (boundaries[i] > aligned.range.end) __builtin_trap();
    }
}

void FuzzHistoryRecords(const std::string& text) {
    const HistoryRange range = FuzzRange(text, 22);
    const AverageMode mode = AverageModeFromChoice(static_cast<int>(BytesAt(text, 8, 1) % 7));
    const double scale = static_cast<double>(static_cast<std::int8_t>(BytesAt(text, 9, 1))) / 4;
    RecordRows rows;
    for (std::size_t at = 10; at + 9 <= text.size(); at += 9) {
        RecordRow row;
        vorn::VariableData time;
        // Up to about 3 days before or after the range's start, in steps of 16 s.
        const std::int64_t offset = static_cast<std::int64_t>(BytesAt(text, at, 3)) - (1 << 23);
        time.SetTimeFace(vorn::TimeFace(range.start + offset / 8 * 16));
        if ((text[at + 3] & 0x80) == 0) row["zq_monitortime"] = time;
        row["zq_stat"] = vorn::VariableData(static_cast<int>(text[at + 4] & 7));
        const std::uint32_t raw = static_cast<std::uint32_t>(BytesAt(text, at + 5, 4));
        switch (text[at + 3] & 7) {
            case 0:
                break;  // no field
            case 1:
                row["Data1"] = vorn::VariableData(static_cast<int>(raw));
                break;
            case 2:
                row["Data1"] = vorn::VariableData(static_cast<std::int64_t>(raw) << 20);
                break;
            case 3:
                row["Data1"] =
                    vorn::VariableData(static_cast<double>(static_cast<std::int32_t>(raw)) / 7);
                break;
            case 4:
                row["Data1"] = vorn::VariableData(static_cast<float>(raw));
                break;
            default:
                row["Data1"] = vorn::VariableData(text.substr(at + 5, 4).c_str());
                break;
        }
        rows.push_back(std::move(row));
    }
    const AlignedRange aligned = AlignRange(mode, range);
    const std::vector<std::int64_t> boundaries = BuildBuckets(mode, aligned);
    CheckBoundaries(aligned, boundaries);
    for (MissingField missing : {MissingField::Dropped, MissingField::NoValue}) {
        COneParam param("avgreport");
        param.m_strField = "Data1";
        param.m_dScale = scale;
        LoadHistorySlots(rows, missing, &param);
        const std::size_t slots = param.m_times.size();
        if (param.m_values.size() != slots || slots > rows.size() ||
            param.m_nCount != static_cast<int>(slots))
            __builtin_trap();
        if (missing == MissingField::NoValue && slots != rows.size()) __builtin_trap();
        for (std::size_t i = 1; i < slots; ++i)
            if (param.m_times[i] > param.m_times[i - 1]) __builtin_trap();
        // The raw average lies between the raw extremes (rounding aside).
        const double slack = 1e-9 * (std::fabs(param.m_dMax) + std::fabs(param.m_dMin) + 1);
        if (param.m_dAvg > param.m_dMax + slack || param.m_dAvg < param.m_dMin - slack)
            __builtin_trap();
        AverageParameter(boundaries, &param);
        if (param.m_avgBuckets.size() != boundaries.size()) __builtin_trap();
        for (std::size_t b = 0; b < boundaries.size() && b < 64; ++b) {
            if (param.m_minBuckets[b] > param.m_maxBuckets[b]) __builtin_trap();
            AverageTableCell(param.m_avgBuckets[b], scale);
        }
        ParameterStatisticCells(param);
    }
}

void FuzzHistoryRange(const std::string& text) {
    const HistoryRange range = FuzzRange(text, 28);
    const int choice = static_cast<int>(static_cast<std::int8_t>(BytesAt(text, 8, 1)));
    const AverageMode mode = AverageModeFromChoice(choice);
    const AlignedRange aligned = AlignRange(mode, range);
    if (range.start >= 0 && range.end >= range.start && aligned.range.start > range.start)
        __builtin_trap();
    const std::vector<std::int64_t> boundaries = BuildBuckets(mode, aligned);
    CheckBoundaries(aligned, boundaries);
    if (boundaries.size() < 64)
        BucketLabels(boundaries, text.size() > 9 ? text.substr(9) : std::string());
    RangeToday(range.start);
    RangeYesterday(range.end);
    QueryTime(range.start, range.end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = (data[0] & 0x3F) % 11;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            const std::string filled = FormatProgressText(text, NumberFrom(text));
            if (filled.size() >= kProgressTextSize) __builtin_trap();
            break;
        }
        case 1: {
            FuzzTextHost host;
            const int ids[] = {kIntervalHoursText, kIntervalMinutesText, kIntervalSecondsText};
            std::size_t start = 0;
            for (int id : ids) {
                const std::size_t end = text.find('\n', start);
                host.texts[id] = text.substr(start, end == std::string::npos ? end : end - start);
                if (end == std::string::npos) break;
                start = end + 1;
            }
            SetDataHost(&host);
            FormatIntervalText(static_cast<int>(NumberFrom(text)));
            SetDataHost(nullptr);
            break;
        }
        case 3:
        case 4: {
            TreeData node;
            const RecordRow fields = FieldsOf(text);
            const OverviewLogScope scope = FuzzScope(node, (data[0] & 0x40) != 0);
            if (which == 3) {
                if (auto info = MakeAlertLogInfo(fields, scope)) {
                    JoinEscapedBreaks(info->m_strRemark);
                    const std::int64_t index = info->m_nStateIndex;
                    AlertStateIcon(index < -1 || index > 6 ? -1 : static_cast<int>(index));
                }
            } else if (auto info = MakeEventInfo(fields, scope)) {
                JoinLineBreaks(info->m_strRemark);
                EventLevelIcon(info->m_nLevelIndex);
            }
            break;
        }
        case 5: {
            FuzzTextHost host;
            host.texts = {{kIntervalHoursText, "%d h"},
                          {kIntervalMinutesText, "%d min"},
                          {kIntervalSecondsText, "%d s"}};
            SetDataHost(&host);
            CCommObj object("127.0.0.1", 8121, "{g}");
            for (const std::string& line : LinesOf(text)) {
                const std::size_t equals = line.find('=');
                if (equals == std::string::npos) continue;
                object.SetProp("", line.substr(0, equals).c_str(), false,
                               PropertyValue(line.substr(equals + 1)));
            }
            CheckErrorFrequencyText(object);
            FormatIntervalText(object.GetFrequencySeconds());
            SetDataHost(nullptr);
            break;
        }
        case 6: {
            std::vector<std::unique_ptr<TreeData>> nodes;
            for (const std::string& line : LinesOf(text)) {
                if (line.empty() || nodes.size() >= 64) continue;
                const std::string id = line.substr(1);
                const int serial = GetIdSerialNumber(id);
                const auto dots = std::count(id.begin(), id.end(), '.');
                if (dots == 0 && serial != -1) __builtin_trap();
                if (dots >= 3 && serial != 0) __builtin_trap();
                nodes.push_back(std::make_unique<TreeData>());
                nodes.back()->SetId(id.c_str());
                nodes.back()->m_nType = 1 + static_cast<unsigned char>(line[0]) % 4;
            }
            // "Before" never holds both ways.
            for (const auto& a : nodes)
                for (const auto& b : nodes)
                    if (CompareByKindAndSerial(a.get(), b.get()) < 0 &&
                        CompareByKindAndSerial(b.get(), a.get()) < 0)
                        __builtin_trap();
            std::vector<TreeData*> order;
            for (const auto& node : nodes) order.push_back(node.get());
            std::stable_sort(order.begin(), order.end(), [](TreeData* a, TreeData* b) {
                return CompareByKindAndSerial(a, b) < 0;
            });
            std::vector<TreeData*> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<TreeData*> original;
            for (const auto& node : nodes) original.push_back(node.get());
            std::sort(original.begin(), original.end());
            if (sorted != original) __builtin_trap();
            break;
        }
        case 7:
            FuzzHistoryRecords(text);
            break;
        case 8:
            FuzzHistoryRange(text);
            break;
        case 10: {
            const std::string once = NormalizeDateText(text);
            if (NormalizeDateText(once) != once) __builtin_trap();
            if (text.empty() != once.empty()) __builtin_trap();
            break;
        }
        case 9: {
            MyViewWindow item;
            if (!ReadWindowItem(text, item)) break;
            MyViewWindow again;
            if (!ReadWindowItem(FormatWindowItem(item), again)) __builtin_trap();
            if (again.m_nViewType != item.m_nViewType) __builtin_trap();
            if (item.m_nViewType <= 2 && again.m_nViewId != item.m_nViewId) __builtin_trap();
            if (item.m_nViewType > 2 && again.m_strId != item.m_strId) __builtin_trap();
            break;
        }
        default: {
            TotalPanelCodeFor(text);
            CDeviceTabList list;
            list.SetWan(!text.empty() && (text[0] & 1) != 0);
            for (unsigned char c : text) {
                const int kind = c % CDeviceTabList::kKindCount;
                if (c & 0x80)
                    list.HideTab(kind);
                else
                    list.ShowTab(kind);
                list.KindAtStrip(c % 9);
                list.StripOf(kind);
            }
            break;
        }
    }
    return 0;
}
