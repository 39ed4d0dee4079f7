#include "console/administration/ts_detail_rows.h"

#include <cstdio>
#include <ctime>

#include "console/data/data_host.h"
#include "hubclient/hubclient.h"

namespace {

constexpr int kYesText = 33225;
constexpr int kNoText = 34126;
constexpr int kRunningText = 34502;
constexpr int kStoppedText = 33464;

std::string DetailText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

std::string Integer(std::int64_t value) { return std::to_string(value); }

std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A state flag shown as yes or no: red when set (an alarm), black otherwise.
TSDetailRow AlarmRow(int label, bool set) {
    return {label, DetailText(set ? kYesText : kNoText), set ? kDetailRed : kDetailBlack};
}

}  // namespace

std::string FormatServerTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    if (seconds < 0 || static_cast<std::int64_t>(time) != seconds) return {};
    std::tm local{};
    // Four-digit years only: a time past them is no time a server reports.
    if (localtime_r(&time, &local) == nullptr || local.tm_year + 1900 > 9999) return {};
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, kDetailTimeFormat, &local);
    return length > 0 ? std::string(text, length) : std::string();
}

// Flag bits as the records keep them: flag1 bit 0, flag2 bit 1, flag3 bit 3, flag4 bit 2.
std::vector<TSDetailRow> TaskServerRows(const TSInfo& s) {
    return {
        {34866, s.name, kDetailBlack},
        {32966, Integer(s.number2), kDetailBlack},
        {33862, Integer(s.number1), kDetailBlack},
        {34127, Integer(s.number3), kDetailBlack},
        {33098, Decimal(s.value2), kDetailBlack},
        {32845, Integer(static_cast<std::int64_t>(s.value1)), kDetailBlack},
        {33861, DetailText(s.flag4 ? kRunningText : kStoppedText),
         s.flag4 ? kDetailBlack : kDetailRed},
        AlarmRow(32965, s.flag2),
        AlarmRow(34386, s.flag1),
        {34005, DetailText(s.flag3 ? kYesText : kNoText), kDetailBlack},
        {34501, FormatServerTime(s.time), kDetailBlack},
        {33338, s.address, kDetailBlack},
        {34627, s.label, kDetailBlack},
    };
}

std::vector<TSDetailRow> DBServerRows(const DBSInfo& s) {
    // The time travels in integers 3 (low word) and 4 (high word).
    const std::int64_t time = static_cast<std::int64_t>(static_cast<std::uint32_t>(s.number3)) |
                              (static_cast<std::int64_t>(s.number4) << 32);
    return {
        {33860, s.name, kDetailBlack},
        {32966, Integer(s.number1), kDetailBlack},
        {33861, DetailText(s.flag1 ? kRunningText : kStoppedText),
         s.flag1 ? kDetailBlack : kDetailRed},
        AlarmRow(32965, s.flag2),
        AlarmRow(34386, s.flag4),
        {34756, DetailText(s.flag3 ? kYesText : kNoText), kDetailBlack},
        {34501, FormatServerTime(time), kDetailBlack},
    };
}

std::vector<TSDetailRow> OverallRows(const HqUOverall& o) {
    const auto n = [&o](int i) { return Integer(o.number[i - 1]); };
    const auto d = [&o](int i) { return Decimal(o.value[i - 1]); };
    return {
        {34755, n(6), kDetailBlack}, {34004, n(7), kDetailBlack},  {33859, n(8), kDetailBlack},
        {33858, n(9), kDetailBlack}, {33857, d(1), kDetailBlack},  {33862, n(5), kDetailBlack},
        {32966, n(4), kDetailBlack}, {108, d(5), kDetailBlack},    {109, d(3), kDetailBlack},
        {110, n(12), kDetailBlack},  {33463, n(10), kDetailBlack}, {33588, n(11), kDetailBlack}};
}
