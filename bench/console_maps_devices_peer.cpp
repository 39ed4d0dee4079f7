// Qt 5 doing what console_maps_devices_bench asks of the forwarding-table dialog: a table of
// plain text cells filled at once, painted, scrolled a page.
#include "console_maps_devices_peer.h"

#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "qt_peer.h"

namespace maps_devices_peer {

bool Start() { return qt_peer::Start("console_maps_devices_bench"); }
void Stop() { qt_peer::Stop(); }

TableFrames FillTable(const std::vector<std::string>& headers,
                      const std::vector<std::string>& cells, int width, int height) {
    TableFrames out;
    const int columns = static_cast<int>(headers.size());
    const int rows = columns > 0 ? static_cast<int>(cells.size()) / columns : 0;
    QStringList labels;
    for (const std::string& h : headers) labels << QString::fromStdString(h);
    QTableWidget table(0, columns);
    table.setHorizontalHeaderLabels(labels);
    table.resize(width, height);
    table.show();
    qt_peer::Frame(table);
    // As Qt's documentation asks for many items: sorting off while they go in (ours sorts only
    // on a header click too), the row count set once before the items, each cell its own item.
    const auto start = qt_peer::Clock::now();
    table.setSortingEnabled(false);
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table.setItem(r, c,
                          new QTableWidgetItem(QString::fromStdString(
                              cells[static_cast<std::size_t>(r) * columns + c])));
    qt_peer::Frame(table);
    out.fill = qt_peer::MillisecondsSince(start);
    auto step = qt_peer::Clock::now();
    table.viewport()->update();
    qt_peer::Frame(table);
    out.repaint = qt_peer::MillisecondsSince(step);
    step = qt_peer::Clock::now();
    QScrollBar* bar = table.verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
    qt_peer::Frame(table);
    out.scroll = qt_peer::MillisecondsSince(step);
    return out;
}

}  // namespace maps_devices_peer
