// TSInfoTable: what the task-server list dialog and its detail dialog show of the HqU's cache
// (CNimbusData), apart from the windows. Rows are named by the server's key in the cache's
// task-server map, never by a record pointer: a reload (CNimbusData::LoadOverall) frees every
// record, so each use looks the record up again in the current cache and a server that went is
// simply not found. Texts come through the caller's text function (id -> text).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/data/hqu_cluster.h"

class TSInfoTable {
public:
    using TextFn = std::function<std::string(int id)>;
    static constexpr int kColumns = 14;
    static constexpr int kYesAnswer = 6;

    struct Column {
        int titleText;
        bool stripColons;
        int format;  // LVCFMT_LEFT 0, LVCFMT_RIGHT 1, LVCFMT_CENTER 2
        int width;
    };
    static const Column kColumnTable[kColumns];

    // The console's text of `id` (the dialogs' text function).
    static std::string LoadTableText(unsigned id);
    // The text ids the dialogs show besides the column titles.
    static const int kDialogTexts[13];

    // The keys of the servers that have a record, in the map's order.
    static std::vector<std::string> ServerKeys(const CNimbusData& data);
    // The record of `key` in the current cache, or null.
    static const TSInfo* Record(const CNimbusData& data, const std::string& key);
    // The task-server list entry of `key` (the entry the record was loaded for), or null.
    static const TSInfoList* ListEntry(const CNimbusData& data, const std::string& key);
    // The name the HqU's requests take for `key`: the list entry's first text, or the record's
    // text 1 when the server has no list entry; empty when the server is gone.
    static std::string RequestName(const CNimbusData& data, const std::string& key);
    // The row's fourteen cells; empty when the server is gone.
    static std::vector<std::string> Cells(const CNimbusData& data, const std::string& key,
                                          const TextFn& text);
    // A column title: the text with every ":" and full-width "：" removed when asked.
    static std::string ColumnTitle(const Column& column, const TextFn& text);
    // Only an explicit Yes goes on: a box that could not be shown (-1) or any other answer
    // removes nothing.
    static bool Confirmed(int answer) { return answer == kYesAnswer; }
    // The detail dialog's previous / next buttons for row `index` of `rows`.
    static std::pair<bool, bool> StepButtons(int rows, int index);
};
