// Qt 5 doing what console_maps_lists_bench asks of the three map list pages: a two-column list
// without child rows, with uniform row heights, the rows appended before the next frame.
#include "console_maps_lists_peer.h"

#include <QList>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>

#include "qt_peer.h"

namespace maps_lists_peer {

bool Start() { return qt_peer::Start("console_maps_lists_bench"); }
void Stop() { qt_peer::Stop(); }

ListFrames TwoColumnList(int rows, int width, int height) {
    ListFrames out;
    QStandardItemModel model(0, 2);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    qt_peer::Frame(view);
    auto start = qt_peer::Clock::now();
    for (int r = 0; r < rows; ++r)
        model.appendRow(QList<QStandardItem*>{new QStandardItem(QString("map %1").arg(r)),
                                              new QStandardItem(QString::number(r % 7))});
    qt_peer::Frame(view);
    out.fill = qt_peer::MillisecondsSince(start);
    start = qt_peer::Clock::now();
    view.viewport()->update();
    qt_peer::Frame(view);
    out.repaint = qt_peer::MillisecondsSince(start);
    start = qt_peer::Clock::now();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() +
                                       view.verticalScrollBar()->pageStep());
    qt_peer::Frame(view);
    out.scroll = qt_peer::MillisecondsSince(start);
    return out;
}

}  // namespace maps_lists_peer
