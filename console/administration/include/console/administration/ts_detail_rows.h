// The label and value rows of a server's figures as the task-server panel and dialogs show them:
// a task server (TSInfo), a DB server (DBSInfo) or the HqU's overview (HqUOverall). A row is
// its label's text id, the value text and its colour (black, or red for a state that calls for
// attention). Integers are "%d", doubles "%.2f" unless said otherwise; times are local times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TSInfo;
struct DBSInfo;
struct HqUOverall;

struct TSDetailRow {
    int labelText = 0;
    std::string value;
    std::uint32_t colour = 0xFF000000;
};

inline constexpr std::uint32_t kDetailBlack = 0xFF000000;
inline constexpr std::uint32_t kDetailRed = 0xFFFF0000;
// The format of the servers' times (strftime).
inline constexpr const char kDetailTimeFormat[] = "%Y-%m-%d %H:%M:%S";

std::vector<TSDetailRow> TaskServerRows(const TSInfo& server);
std::vector<TSDetailRow> DBServerRows(const DBSInfo& server);
std::vector<TSDetailRow> OverallRows(const HqUOverall& overall);
// Seconds since 1970 as local time in kDetailTimeFormat; empty when the time cannot be converted
// or formatted: before 1970 or past the year 9999.
std::string FormatServerTime(std::int64_t seconds);
