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
// Bit 0x40 of the first byte is the flag some readers take (an important monitor); the reader is
// chosen by the bits below it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/interval_text.h"
#include "console/common/progress_sender.h"
#include "console/common/state_icons.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/device_tab_list.h"
#include "console/pages/node/event_info.h"
#include "console/pages/node/id_serial_number.h"
#include "console/pages/node/overview_cells.h"
#include "console/pages/node/overview_log_rows.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = (data[0] & 0x3F) % 7;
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
