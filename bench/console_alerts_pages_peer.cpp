// Qt 5 doing what console_alerts_pages_bench asks of the alert-event list, filled as Qt's
// documentation has a QTableWidget filled: the row and column counts set first, then one item
// per cell, with rows selected whole as the list selects them.
#include "console_alerts_pages_peer.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include "qt_peer.h"

namespace alert_pages_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

// Times a QTableWidget being filled and then scrolled, with all Qt types kept on this side of the
// header. MakeCells converts the texts to QString beforehand, Measure reads them through a const
// reference, so one set can serve several passes, and FreeCells ends their life. Start has to
// succeed before Measure makes a widget, and Stop comes after the last table is gone.
bool Start() { return qt_peer::Start("console_alerts_pages_bench"); }
void Stop() { qt_peer::Stop(); }

class Cells {
public:
    QStringList headers;
    std::vector<std::vector<QString>> rows;
};

// The caller owns the result and hands it back to FreeCells, as the class is complete only in this
// source file.
const Cells* MakeCells(const std::vector<std::vector<std::string>>& rows,
                       const std::vector<std::string>& headers) {
    auto* cells = new Cells;
    for (const std::string& header : headers) cells->headers << QString::fromStdString(header);
    cells->rows.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<QString> texts;
        texts.reserve(row.size());
        for (const std::string& text : row) texts.push_back(QString::fromStdString(text));
        cells->rows.push_back(std::move(texts));
    }
    return cells;
}

void FreeCells(const Cells* cells) { delete cells; }

Times Measure(const Cells& cells, int width, int height) {
    Times t;
    QTableWidget table;
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.verticalHeader()->setDefaultSectionSize(20);
    table.resize(width, height);
    table.show();
    // One frame before the clock starts keeps the cost of first showing the empty table out of the
    // fill time.
    Frame(table);

    const auto start = Clock::now();
    const int columns = cells.headers.size();
    table.setColumnCount(columns);
    table.setHorizontalHeaderLabels(cells.headers);
    table.setRowCount(static_cast<int>(cells.rows.size()));
    // The table takes ownership of each item. A row shorter than the headers leaves its last cells
    // empty, and texts beyond the last column are dropped.
    for (std::size_t r = 0; r < cells.rows.size(); ++r)
        for (int c = 0; c < columns && c < static_cast<int>(cells.rows[r].size()); ++c)
            table.setItem(static_cast<int>(r), c, new QTableWidgetItem(cells.rows[r][c]));
    Frame(table);
    t.fill = MillisecondsSince(start);

    QScrollBar* bar = table.verticalScrollBar();
    const int middle = (bar->minimum() + bar->maximum()) / 2;
    bar->setValue(middle);
    Frame(table);
    // Alternating between middle and middle + 1 keeps the view in place instead of drifting down
    // the list.
    t.frame = MedianFrame(table, 9, [&](int i) { bar->setValue(middle + (i % 2)); });
    return t;
}

}  // namespace alert_pages_peer
