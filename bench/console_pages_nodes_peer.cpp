// Qt 5 doing what console_pages_nodes_bench asks of the group and device pages' lists: rows
// appended in one appendRow call each to a QStandardItemModel set on the view before it shows,
// uniform row heights, the picture a 32- or 16-pixel icon; a notice changes one item's icon, and
// the event loop runs after each burst of a hundred, as a window runs its queue dry.
#include "console_pages_nodes_peer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QList>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>

#include <cstdint>

#include "qt_peer.h"

namespace pages_nodes_peer {
namespace {

QIcon Square(int size, Qt::GlobalColor colour) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A thousand pictures changed, the event loop run after each hundred, a frame at the end.
template <class Item>
double Notices(QWidget& view, int count, Item item) {
    const QIcon red = Square(32, Qt::red), green = Square(32, Qt::green);
    const auto start = qt_peer::Clock::now();
    std::uint32_t next = 7;
    for (int n = 0; n < 1000; ++n) {
        next = next * 1664525u + 1013904223u;
        item(static_cast<int>((next >> 8) % static_cast<std::uint32_t>(count)))
            ->setIcon(n % 2 == 0 ? red : green);
        if (n % 100 == 99) QApplication::processEvents();
    }
    qt_peer::Frame(view);
    return qt_peer::MillisecondsSince(start);
}

void StepDown(QScrollBar* bar, int step) {
    if (bar->value() + step > bar->maximum()) bar->setValue(0);
    bar->setValue(bar->value() + step);
}

// The figures of a view filled since `start` and shown: its first frame, repaints, steps of
// `step` down its scroll bar, the name column `nameColumn` rewritten, the notices.
ListFrames Measure(QAbstractItemView& view, QStandardItemModel& model,
                   qt_peer::Clock::time_point start, int step, int nameColumn) {
    ListFrames out;
    const int rows = model.rowCount();
    qt_peer::Frame(view);
    out.fill = qt_peer::MillisecondsSince(start);
    out.repaint = qt_peer::MedianFrame(view, 9, [&](int) { view.viewport()->update(); });
    out.scroll =
        qt_peer::MedianFrame(view, 21, [&](int) { StepDown(view.verticalScrollBar(), step); });
    out.tick = qt_peer::MedianFrame(view, 3, [&](int turn) {
        for (int r = 0; r < rows; ++r)
            model.item(r, nameColumn)->setText(QString("device %1 %2").arg(r).arg(turn));
    });
    out.notices = Notices(view, rows, [&](int r) { return model.item(r, 0); });
    return out;
}

}  // namespace

bool Start() { return qt_peer::Start("console_pages_nodes_bench"); }
void Stop() { qt_peer::Stop(); }

ListFrames IconList(int items, int width, int height) {
    const QIcon icon = Square(32, Qt::green);
    const auto start = qt_peer::Clock::now();
    QStandardItemModel model;
    for (int i = 0; i < items; ++i)
        model.appendRow(new QStandardItem(icon, QString("device %1").arg(i)));
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setUniformItemSizes(true);
    view.setGridSize(QSize(79, 79));
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    return Measure(view, model, start, 79, 0);
}

ListFrames Table(int rows, int columns, int width, int height) {
    const QIcon icon = Square(16, Qt::green);
    const auto start = qt_peer::Clock::now();
    QStandardItemModel model;
    QStringList labels;
    for (int c = 0; c < columns; ++c) labels << QString("Column %1").arg(c);
    model.setHorizontalHeaderLabels(labels);
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem*> row;
        row << new QStandardItem(icon, "");
        row << new QStandardItem(QString("device %1").arg(r));
        for (int c = 2; c < columns; ++c)
            row << new QStandardItem("3 monitors (error 1, warning 1, normal 1, disabled 0)");
        model.appendRow(row);
    }
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    return Measure(view, model, start, 1, 1);
}

}  // namespace pages_nodes_peer
