// The rows of the new-event pages apart from their windows: an alert report record (a map of its
// fields) or an event with its log record becomes the cells of one row, through lookups of the
// alert rules and the data document that tests and the fuzz program replace.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/values/variable_data.h"

class CCommObj;
class CNimbusData;
struct CTEvent;
struct HqU_ERROR;
struct TreeData;

struct NoticeLookups {
    // The name of the alert rule of that id; false when there is none.
    std::function<bool(int alertId, std::string& name)> alertName;
    std::function<TreeData*(const std::string& id)> node;
    std::function<CCommObj*(const std::string& id)> object;
    std::function<std::string(int code)> sendTypeText;
    std::function<std::string(unsigned textId)> text;
    std::function<std::string(CCommObj* monitor)> pluginLabel;
};

struct NoticeRowCells {
    std::array<std::string, 7> cells;
    int imageColumn = -1;  // the cell drawn as an image, -1 for none
    std::string imageKey;
    TreeData* node = nullptr;    // alert rows: the monitor's node
    CCommObj* object = nullptr;  // event rows: the monitor's object
};

// The state image of a Rollup value: white, green, yellow, red, red sun, grey for 0..5; a value
// outside them shows white, as no state is known.
const char* RollupStateKey(std::int64_t rollup);
// The number a record field holds (any integer tag, or the leading digits of a text); 0 else.
std::int64_t FieldNumber(const vorn::VariableData& value);

// One AlertReport record's row, its fields taken in name order: AlertId starts the row (the
// rule's name, or text 226), and fields before it are ignored; a monitor the document does not
// hold drops the row. False when there is no row.
bool BuildAlertNoticeRow(const std::map<std::string, vorn::VariableData>& fields,
                         const NoticeLookups& lookups, NoticeRowCells& out);
// One event's row from its EventLog record: only when the monitor's object and its parent's are
// known, and the device's node; state 3 marks column 0 with text 33653 and a red dot.
bool BuildEventNoticeRow(const CTEvent& event,
                         const std::map<std::string, vorn::VariableData>& fields,
                         const NoticeLookups& lookups, NoticeRowCells& out);
// The task-server page's five cells of one error: its second text and first text in columns 0
// and 3; the server's label, address and id in 1, 2 and 4 when the central-control cache lists
// the error's server (its index by id, then its records by the key found there).
std::array<std::string, 5> TaskServerErrorCells(const HqU_ERROR& error, const CNimbusData* cache);
// The record id of an event notice (its two halves).
std::int64_t EventRecordId(const CTEvent& event);
