/*
 * Turns the cached task server records into the texts of the server list, without touching a
 * window. A server is known by its key in m_taskServers; Record finds its data there, and
 * ListEntry looks for a matching node in the separate linked list, which may have none. Cells and
 * RequestName join the two sources and fall back to the record when the list entry is missing.
 * Texts come in through a function, so the caller decides where they are loaded from.
 */
#include "console/administration/ts_info_table.h"

#include <cmath>
#include <cstdio>

#include "console/administration/ts_detail_rows.h"
#include "console/data/data_host.h"

namespace {

constexpr int kTableRunningText = 34502;
constexpr int kTableStoppedText = 33464;
constexpr int kTableYesText = 33225;
constexpr int kTableNoText = 34126;

// snprintf cuts the text at 63 characters, so a very large value is shortened and never runs past
// the buffer.
std::string TableNumber(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string TableInteger(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return buffer;
}

// Removes both kinds of colon wherever they stand, not only at the end; the wide one is three
// bytes long in UTF-8 and is erased as a whole.
std::string RemoveColons(std::string text) {
    static const std::string kWide = "\xEF\xBC\x9A";  // U+FF1A
    for (std::size_t at; (at = text.find(kWide)) != std::string::npos;)
        text.erase(at, kWide.size());
    for (std::size_t at; (at = text.find(':')) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace

// The order must match that of the values in Cells, because column N of the list is filled from
// cell N. A new column therefore needs an entry here, a value at the same position there and a
// changed kColumns.
const TSInfoTable::Column TSInfoTable::kColumnTable[TSInfoTable::kColumns] = {
    {34866, true, 0, 90},  {33215, false, 2, 100}, {33861, true, 2, 100}, {32965, false, 2, 80},
    {34386, true, 2, 80},  {34501, true, 0, 130},  {32847, false, 1, 60}, {33862, true, 1, 65},
    {33098, true, 1, 50},  {32845, true, 1, 30},   {34005, true, 2, 30},  {33338, true, 0, 100},
    {34627, true, 0, 150}, {262, false, 0, 150},
};

std::string TSInfoTable::LoadTableText(unsigned id) {
    return GetDataHost().LoadText(static_cast<int>(id));
}

// Positions 5 to 8 repeat the ids of the four constants at the top: running, stopped, yes and no.
const int TSInfoTable::kDialogTexts[13] = {263,   33224, 34482, 33863, 32968, 34502, 33464,
                                           33225, 34126, 34535, 34518, 180,   262};

// Keys with a null record are left out, so Record finds data for each returned key as long as the
// cache is unchanged.
std::vector<std::string> TSInfoTable::ServerKeys(const CNimbusData& data) {
    std::vector<std::string> keys;
    for (const auto& [key, record] : data.m_taskServers)
        if (record != nullptr) keys.push_back(key);
    return keys;
}

// An unknown key and a key with a null record both give null. The record stays owned by data, so
// the pointer must not be kept across a reload.
const TSInfo* TSInfoTable::Record(const CNimbusData& data, const std::string& key) {
    const auto found = data.m_taskServers.find(key);
    return found != data.m_taskServers.end() ? found->second.get() : nullptr;
}

const TSInfoList* TSInfoTable::ListEntry(const CNimbusData& data, const std::string& key) {
    for (const TSInfoList* node = data.m_taskServerList; node != nullptr; node = node->next)
        if (node->name == key) return node;
    return nullptr;
}

// ListEntry matches on the name, so a found entry gives back the key itself; without one the
// record's own name is used. The result is empty if there is no record.
std::string TSInfoTable::RequestName(const CNimbusData& data, const std::string& key) {
    const TSInfo* record = Record(data, key);
    if (record == nullptr) return {};
    const TSInfoList* entry = ListEntry(data, key);
    return entry != nullptr ? entry->name : record->name;
}

// Returns one value per column, or an empty vector for an unknown key, so callers must not index
// the result unchecked. Without a list entry the first two cells both show the record's name and
// the last one is empty.
std::vector<std::string> TSInfoTable::Cells(const CNimbusData& data, const std::string& key,
                                            const TextFn& text) {
    const TSInfo* record = Record(data, key);
    if (record == nullptr) return {};
    const TSInfoList* entry = ListEntry(data, key);
    // Flag bits as the records keep them: flag1 bit 0, flag2 bit 1, flag3 bit 3, flag4 bit 2.
    const auto yesNo = [&](bool flag) { return text(flag ? kTableYesText : kTableNoText); };
    return {
        entry != nullptr ? entry->label : record->name,
        record->name,
        text(record->flag4 ? kTableRunningText : kTableStoppedText),
        yesNo(record->flag2),
        yesNo(record->flag1),
        FormatServerTime(record->time),
        TableInteger(record->number2),
        TableInteger(record->number1),
        TableNumber("%.2f", record->value2),
        TableNumber("%.0f", std::trunc(record->value1)),
        yesNo(record->flag3),
        record->address,
        record->label,
        entry != nullptr ? entry->name : std::string(),
    };
}

std::string TSInfoTable::ColumnTitle(const Column& column, const TextFn& text) {
    std::string title = text(column.titleText);
    return column.stripColons ? RemoveColons(std::move(title)) : title;
}

// First is whether a step back is possible, second a step forward. With 3 rows, index 0 gives
// false and true, index 1 true and true, index 2 true and false; a single row gives false for
// both.
std::pair<bool, bool> TSInfoTable::StepButtons(int rows, int index) {
    if (rows <= 1) return {false, false};
    return {index != 0, index == 0 || index + 1 != rows};
}
