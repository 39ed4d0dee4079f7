// The site record list's rules apart from its window: a record's shown status (4 is shown,
// filtered and described as 3) and its picture, the status filter, pages of 500 over the rows the
// filter keeps, the whole list's stable sort on one field, the status description's rewrites
// (the owner monitor behind marker 61288, the schedule's label behind marker 61290, read at most
// once per number and page, for a number of digits only), and a value column's caption (named
// by the display unit its values are scaled to). No window, no lock; pinned by tables.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/data/record_row.h"

namespace site_list {

constexpr int kPageRows = 500;

// The status as the list shows it: a 32-bit "zq_stat", 4 as 3; false when the row has none.
bool ShownStatus(const RecordRow& row, int* status);

// The skin key of a status's picture, suns for an important monitor; a status outside 0 to 5
// shows white.
const char* StatusPicture(int status, bool important);

// Whether the filter (0 all, 1, 2 or 3) keeps the row; a row without a status only with 0.
bool Kept(const RecordRow& row, int filter);

// The pages of the rows the filter keeps: ceil(kept / 500), at least 1.
int PageCount(const RecordRows& rows, int filter);

// The rows of page `page` (from 1) among those the filter keeps; empty for a page out of range.
std::vector<const RecordRow*> PageRows(const RecordRows& rows, int filter, int page);

// Sorts the whole list by `field`, stable: direction 1 greater values first, -1 smaller first,
// any other nothing. Values of different types are not ordered; a row without the field or with
// an empty value never goes before another. False when nothing was sorted.
bool SortRows(RecordRows& rows, const std::string& field, int direction);

// The rewrites of one page's descriptions, with the schedules' labels kept for the page.
class DescriptionRewriter {
public:
    struct Lookups {
        // The display name of a monitor id ("device\monitor"); empty when unknown.
        std::function<std::string(const std::string& id)> monitorName;
        // The "label" of ZQ_INI "task\Schedule_<number>"; empty when none.
        std::function<std::string(const std::string& number)> scheduleLabel;
    };
    // The three marker texts (61288, 61289, 61290) and the lookups.
    DescriptionRewriter(std::string ownerMarker, std::string ownerPrefix,
                        std::string scheduleMarker, Lookups lookups);

    // What the description column shows for a status: the text for 1, 3 and 5 (5 rewritten),
    // empty for the others.
    std::string Describe(int status, const std::string& text);
    // How often a schedule's label was read (tests, and the once-per-number rule).
    int LabelReads() const { return m_nReads; }

private:
    std::string ScheduleLabel(const std::string& number);

    std::string m_ownerMarker, m_ownerPrefix, m_scheduleMarker;
    Lookups m_lookups;
    std::map<std::string, std::string> m_labels;
    int m_nReads = 0;
};

// "<label>(<display unit>)", or the label alone without a unit.
std::string ValueCaption(const std::string& label, const std::string& displayUnit);

}  // namespace site_list
