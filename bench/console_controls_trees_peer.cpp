// Qt 5 doing what console_controls_trees_bench asks of the object tree and the device pop-up.
// The model is filled as Qt's documentation recommends for many rows: the rows of one parent
// appended in one appendRows call, on a view whose uniform row heights are set.
#include "console_controls_trees_peer.h"

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <vector>

#include "qt_peer.h"

namespace controls_trees_peer {
namespace {

int RankOfState(int state) {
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

}  // namespace

bool Start() { return qt_peer::Start("console_controls_trees_bench"); }
void Stop() { qt_peer::Stop(); }

double ExpandChildren(int children, int width, int height) {
    QStandardItemModel model;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    const QIcon icon(pixmap);
    auto* top = new QStandardItem(icon, "All objects");
    auto* device = new QStandardItem(icon, "Windows server");
    device->setCheckable(true);
    device->appendRow(new QStandardItem("loading"));
    top->appendRow(device);
    model.appendRow(top);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(width, height);
    view.expand(top->index());
    view.show();
    qt_peer::Frame(view);
    const auto start = qt_peer::Clock::now();
    device->removeRow(0);
    QList<QStandardItem*> rows;
    rows.reserve(children);
    for (int i = 0; i < children; ++i) {
        auto* row = new QStandardItem(icon, QString("Monitor %1").arg(i));
        row->setCheckable(true);
        rows.append(row);
    }
    device->appendRows(rows);
    view.expand(device->index());
    qt_peer::Frame(view);
    return qt_peer::MillisecondsSince(start);
}

double StateListing(int rows) {
    std::vector<std::pair<int, int>> states;  // state, index
    for (int i = 0; i < rows; ++i) states.emplace_back(i % 6, i);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    const auto start = qt_peer::Clock::now();
    std::stable_sort(states.begin(), states.end(), [](const auto& a, const auto& b) {
        return RankOfState(a.first) < RankOfState(b.first);
    });
    QStandardItemModel model;
    auto* top = new QStandardItem("Objects");
    QList<QStandardItem*> items;
    items.reserve(rows);
    for (const auto& [state, index] : states) {
        auto* item = new QStandardItem(icon, QString("Monitor %1").arg(index));
        item->appendRow(new QStandardItem("Loading"));
        items.append(item);
    }
    top->appendRows(items);
    model.appendRow(top);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(400, 300);
    view.expand(top->index());
    view.show();
    qt_peer::Frame(view);
    return qt_peer::MillisecondsSince(start);
}

}  // namespace controls_trees_peer
