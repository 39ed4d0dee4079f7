// The Qt 5 widgets side of console_reportpages_site_bench's record list: a QTableView over a
// QSortFilterProxyModel over a table model of the same rows (the record's time, its status, the
// values and the description), kept apart so that Qt's headers and the platform's never meet in
// one translation unit. Times are milliseconds of wall clock, each ending with a frame (the view
// painted whole into an image of its size).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace site_peer {

bool Start();
void Stop();

// One record as the peer's model holds it: the values the list shows, the description's text.
struct Row {
    double time = 0;
    int status = 0;
    std::vector<double> values;
    std::string description;
};

class SortedTable {
public:
    // The rows (copied into the model) shown in a width x height table.
    static std::unique_ptr<SortedTable> Make(const std::vector<Row>& rows, int width, int height);
    virtual ~SortedTable() = default;
    // The source order back (untimed by the caller's choice), with its frame.
    virtual void Unsort() = 0;
    // The whole table sorted on `column` (descending when `descending`) with its frame; the
    // time.
    virtual double Sort(int column, bool descending) = 0;
    // The row shown first after the last sort (its time), to check the order.
    virtual double FirstValue(int column) = 0;
};

}  // namespace site_peer
