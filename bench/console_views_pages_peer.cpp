// Qt 5 doing what console_views_pages_bench asks of the all-device state page and the monitor
// view page. The models are filled as Qt's documentation recommends for many rows: the rows of
// one parent appended in one appendRows call, the list view with uniform item sizes and batched
// layout, the tree view with uniform row heights.
#include "console_views_pages_peer.h"

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>

#include <vector>

#include "qt_peer.h"

namespace views_pages_peer {
namespace {

// Times Qt's list and tree views over rows shaped like the bench's own tree. Each call builds a
// new model and view, draws one untimed frame while the model is empty, then times its steps in
// order on that same view. Every timed step ends in qt_peer::Frame, so painting is part of the
// figure. Start must have succeeded before either function is called, because pixmaps and widgets
// need a running Qt application.
int StatePlaceOf(int state) {
    switch (state) {
        case 3:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        case 0:
            return 3;
        default:
            return 4;
    }
}

// A plain 32 x 32 square in the state's colour. `state` must not be negative, since the remainder
// is used as an index.
QIcon StateIcon(int state) {
    static const QColor colours[] = {Qt::white, Qt::green, Qt::yellow, Qt::red, Qt::red, Qt::gray};
    QPixmap pixmap(32, 32);
    pixmap.fill(colours[state % 6]);
    return QIcon(pixmap);
}

}  // namespace

bool Start() { return qt_peer::Start("console_views_pages_bench"); }
void Stop() { qt_peer::Stop(); }

IconFrames IconGrid(int devices, int width, int height) {
    IconFrames out;
    QIcon icons[6];
    // Six icons are made before the clock starts and shared by the rows, so drawing pixmaps is not
    // charged to the fill.
    for (int s = 0; s < 6; ++s) icons[s] = StateIcon(s);
    QStandardItemModel model;
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setUniformItemSizes(true);
    view.setLayoutMode(QListView::Batched);
    view.setGridSize(QSize(79, 92));
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    qt_peer::Frame(view);
    auto start = qt_peer::Clock::now();
    // A bucket pass orders the rows in linear time and keeps equal states in number order. Twelve
    // devices come out as 3, 9, 2, 8, 1, 7, 0, 6, 4, 5, 10, 11.
    std::vector<int> places[5];
    for (int i = 0; i < devices; ++i) places[StatePlaceOf(i % 6)].push_back(i);
    QList<QStandardItem*> rows;
    rows.reserve(devices);
    for (const std::vector<int>& place : places)
        for (int i : place)
            rows.append(new QStandardItem(icons[i % 6], QString("device %1").arg(i)));
    // The model takes ownership of the items here and deletes them when it goes out of scope.
    model.invisibleRootItem()->appendRows(rows);
    qt_peer::Frame(view);
    out.fill = qt_peer::MillisecondsSince(start);
    start = qt_peer::Clock::now();
    // update() only schedules a paint; the frame that follows does the work being timed.
    view.viewport()->update();
    qt_peer::Frame(view);
    out.repaint = qt_peer::MillisecondsSince(start);
    start = qt_peer::Clock::now();
    // The same one row in a hundred gets its new state's icon.
    for (int row = 0; row < model.rowCount(); row += 100)
        model.item(row)->setIcon(icons[(row + 1) % 6]);
    qt_peer::Frame(view);
    out.tick = qt_peer::MillisecondsSince(start);
    return out;
}

// `devices` should be a multiple of ten, as groups are counted by devices / 10.
TreeFrames GroupedTree(int devices, int monitors, int width, int height) {
    TreeFrames out;
    QIcon icons[6];
    for (int s = 0; s < 6; ++s) icons[s] = StateIcon(s);
    QStandardItemModel model;
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    qt_peer::Frame(view);
    auto start = qt_peer::Clock::now();
    QList<QStandardItem*> groups;
    for (int g = 0; g < devices / 10; ++g) {
        auto* group = new QStandardItem(QString("group %1").arg(g));
        QList<QStandardItem*> rows;
        for (int d = 0; d < 10; ++d) {
            auto* device = new QStandardItem(icons[1], QString("device %1.%2").arg(g).arg(d));
            QList<QStandardItem*> cells;
            for (int m = 0; m < monitors; ++m) cells.append(new QStandardItem(icons[m % 6], ""));
            device->appendRows(cells);
            rows.append(device);
        }
        group->appendRows(rows);
        groups.append(group);
    }
    // Groups join the model last, with their subtrees complete, so the view is not notified for
    // each device or monitor.
    model.invisibleRootItem()->appendRows(groups);
    // Depth 0 opens the groups but leaves the devices closed: 10,000 devices give 1,000 + 10,000 =
    // 11,000 rows to lay out, while the monitors exist only in the model.
    view.expandToDepth(0);
    qt_peer::Frame(view);
    out.build = qt_peer::MillisecondsSince(start);
    start = qt_peer::Clock::now();
    view.viewport()->update();
    qt_peer::Frame(view);
    out.paint = qt_peer::MillisecondsSince(start);
    start = qt_peer::Clock::now();
    // One page step down from the current position; the scroll bar clamps the value at its
    // maximum.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() +
                                       view.verticalScrollBar()->pageStep());
    qt_peer::Frame(view);
    out.scroll = qt_peer::MillisecondsSince(start);
    return out;
}

}  // namespace views_pages_peer
