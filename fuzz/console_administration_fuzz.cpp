// Feeds arbitrary bytes to the administration area's readers of outside input: the first byte
// picks the reader (a "userright" key's properties into a right category, object keys and right
// lists against a parent's map, a view-window key, a task server's and a DB server's figures into
// the panel's rows, an operation-log record's fields and a deletion answer, a range plan's day
// text, an absolute plan's day text, a saved plan's id, the task servers' alert record as the
// console reads it and as the stand-in reads a save, a CheckServer.dyn reply and a CheckPorts
// setting, the IP-MAC page's watched ranges and switch keys), the rest is its input.
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "console/administration/hq_my_view_win_dlg.h"
#include "console/administration/ip_mac_checks.h"
#include "console/administration/ip_mac_loader.h"
#include "console/administration/operate_log_view.h"
#include "console/administration/range_schedule_service.h"
#include "console/administration/right_routines.h"
#include "console/administration/schedule_day_texts.h"
#include "console/administration/sys_check_item.h"
#include "console/administration/ts_alert_prop.h"
#include "console/administration/ts_detail_rows.h"
#include "console/core/right_lists.h"
#include "console/data/ip_mac_event_config.h"
#include "hubclient/hubclient.h"
#include "ts_alert_verb.h"

namespace {

// The input cut into pieces at NUL bytes.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\0')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

template <typename T>
T Take(const std::string& text, std::size_t& at) {
    T value{};
    if (at + sizeof(T) <= text.size()) std::memcpy(&value, text.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 13;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            const std::vector<std::string> pieces = Pieces(text);
            std::list<std::pair<std::string, vorn::VariableData>> props;
            for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
                props.emplace_back(pieces[i], vorn::VariableData(pieces[i + 1].c_str()));
            const RightCategory category = MakeRightCategory("device", props);
            for (const auto& [name, shown] : category.m_rights)
                if (name == "value" || name == "sort") __builtin_trap();
            break;
        }
        case 1: {
            const std::vector<std::string> pieces = Pieces(text);
            RightListMap parent;
            for (std::size_t i = 1; i < pieces.size(); ++i)
                parent[pieces[i]] = SplitRightList(pieces[0]);
            const bool related = IsKeyRelated(pieces[0], &parent);
            if (parent.count(pieces[0]) != 0 && !related) __builtin_trap();
            for (const std::string& right : SplitRightList(pieces[0]))
                ParentHoldsRight(&parent, pieces[0], right, "device");
            break;
        }
        case 2: {
            const std::string key = HqMyViewWinDlg::LogicKey(text);
            if (key.size() > HqMyViewWinDlg::kMaxKey) __builtin_trap();
            std::size_t at = 0;
            if (HqMyViewWinDlg::ViewKey(text.c_str(), Take<int>(text, at)).size() >
                HqMyViewWinDlg::kMaxKey)
                __builtin_trap();
            break;
        }
        case 3: {
            std::size_t at = 0;
            TSInfo server;
            server.number1 = Take<std::int32_t>(text, at);
            server.number2 = Take<std::int32_t>(text, at);
            server.number3 = Take<std::int32_t>(text, at);
            server.value1 = Take<double>(text, at);
            server.value2 = Take<double>(text, at);
            server.time = Take<std::int64_t>(text, at);
            const std::uint8_t flags = Take<std::uint8_t>(text, at);
            server.flag1 = flags & 1;
            server.flag2 = flags & 2;
            server.flag3 = flags & 8;
            server.flag4 = flags & 4;
            if (at < text.size()) server.name = text.substr(at);
            if (TaskServerRows(server).size() != 13) __builtin_trap();
            DBSInfo db;
            at = 0;
            db.number3 = Take<std::int32_t>(text, at);
            db.number4 = Take<std::int32_t>(text, at);
            if (DBServerRows(db).size() != 7) __builtin_trap();
            break;
        }
        case 4: {
            const std::vector<std::string> pieces = Pieces(text);
            static const char* const kKeys[] = {"zqrid",       "CreatTime",   "UserId",
                                                "UserName",    "OperateType", "Description",
                                                "LoginPCName", "LoginPCIp",   "Remark"};
            LogFieldMap fields;
            for (std::size_t i = 0; i < pieces.size() && i < 9; ++i)
                fields[kKeys[i]] = vorn::VariableData(pieces[i].c_str());
            const auto record = COperateLogView::MakeRecord(fields);
            if (record->m_strRemark.find("\r\n") != std::string::npos) __builtin_trap();
            break;
        }
        case 5: {
            const int answer = COperateLogView::ReadDeleteAnswer(text);
            if (answer != 0 && answer != 1) __builtin_trap();
            break;
        }
        case 6: {
            // What a stored day marks is written so that it reads back the same.
            unsigned char cells[kRangeCellsPerDay];
            DayTextToCellList(text, cells);
            unsigned char again[kRangeCellsPerDay];
            DayTextToCellList(CellsToDayText(cells), again);
            if (std::memcmp(cells, again, sizeof cells) != 0) __builtin_trap();
            break;
        }
        case 7: {
            // A shown day is times each ended by ";", and stores as "0,...".
            const std::string shown = StoredDayToDisplay(text);
            if (!shown.empty() && shown.back() != ';') __builtin_trap();
            if (DisplayDayToStored(shown).compare(0, 2, "0,") != 0) __builtin_trap();
            break;
        }
        case 8: {
            int id = 0;
            if (RangeScheduleService::ReadSavedId(text, id) && id <= 0) __builtin_trap();
            break;
        }
        case 9: {
            // A record read whole travels again as the same record.
            TsAlertProp prop;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
            const int read = ReadTsAlertProp(bytes, static_cast<int>(text.size()), prop);
            if (read != kTsAlertPropRead && read != kTsAlertPropCutOff) __builtin_trap();
            if (read != kTsAlertPropRead) break;
            const std::vector<std::uint8_t> wire = PackTsAlertProp(prop);
            TsAlertProp again;
            if (ReadTsAlertProp(wire.data(), static_cast<int>(wire.size()), again) !=
                    kTsAlertPropRead ||
                !(again == prop))
                __builtin_trap();
            break;
        }
        case 10: {
            standins::web::TsAlertRecord record;
            const int read = standins::web::ReadTsAlertBody(text, record);
            if (read != 0 && read != 5001) __builtin_trap();
            if (read != 0) break;
            // Keys given twice keep the last text, so the packed form is compared after a
            // second read.
            const std::string packed = standins::web::PackTsAlertRecord(record);
            standins::web::TsAlertRecord again;
            if (standins::web::ReadTsAlertBody(packed, again) != 0 ||
                standins::web::PackTsAlertRecord(again) != packed)
                __builtin_trap();
            break;
        }
        case 11: {
            // A reply that does not read gives no item; a passed item carries no error.
            std::vector<SysCheckItem> items;
            const bool read = sys_check::ParseCheckServerReply(text, items);
            if (!read && !items.empty()) __builtin_trap();
            for (const SysCheckItem& item : items)
                if (item.Passed() && !item.errorInfo.empty()) __builtin_trap();
            for (std::uint16_t port : sys_check::ParsePortList(text))
                if (port == 0) __builtin_trap();
            break;
        }
        case 12: {
            // zq_alertip ranges (before the first NUL) and an address and a switch key (after
            // it): every range's first address, written out again, lies within the ranges, and
            // a switch key taken never holds "\\" or a control character.
            const std::vector<std::string> pieces = Pieces(text);
            const std::vector<IpAlertRange> ranges = ParseIpAlertRanges(pieces[0]);
            for (const IpAlertRange& range : ranges) {
                const std::uint32_t v = range.first;
                const std::string dotted =
                    std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 255) + "." +
                    std::to_string((v >> 8) & 255) + "." + std::to_string(v & 255);
                if (ParseIpv4(dotted) != v) __builtin_trap();
                if (range.first <= range.last && !IsInIpAlertRanges(dotted, ranges))
                    __builtin_trap();
            }
            const std::string other = pieces.size() > 1 ? pieces[1] : std::string();
            static_cast<void>(IsInIpAlertRanges(other, ranges));
            if (CIpMacLoader::IsSwitchKey(other))
                for (const char c : other)
                    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) __builtin_trap();
            break;
        }
    }
    return 0;
}
