// Qt 5 doing what console_controls_trees_bench asks of the object tree and the device pop-up.
// The model is filled as Qt's documentation recommends for many rows: the rows of one parent
// appended in one appendRows call, on a view whose uniform row heights are set.
#include "console_controls_trees_peer.h"

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <vector>

#include "qt_peer.h"

namespace controls_trees_peer {
namespace {

// A lower rank sorts first: state 3 leads, then 2, 1 and 0. Other states, such as 4 and 5, share
// rank 4, so a stable sort leaves them in the order they came in.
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

// Only the work from the placeholder's removal to the painted frame is timed. The result is
// computed before the locals are destroyed, so tearing down the view and model is not counted.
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
    // Shows the collapsed device before the clock starts, which keeps the cost of the first show
    // out of the figure.
    qt_peer::Frame(view);
    const auto start = qt_peer::Clock::now();
    // Deletes the placeholder, so that the new rows start at index 0.
    device->removeRow(0);
    QList<QStandardItem*> rows;
    rows.reserve(children);
    for (int i = 0; i < children; ++i) {
        auto* row = new QStandardItem(icon, QString("Monitor %1").arg(i));
        row->setCheckable(true);
        rows.append(row);
    }
    // The device takes ownership of the items here; until then the list holds bare pointers.
    device->appendRows(rows);
    view.expand(device->index());
    qt_peer::Frame(view);
    return qt_peer::MillisecondsSince(start);
}

// Unlike ExpandChildren, this counts building the model and view as well; only the state pairs and
// the icon are prepared beforehand.
double StateListing(int rows) {
    std::vector<std::pair<int, int>> states;  // state, index
    for (int i = 0; i < rows; ++i) states.emplace_back(i % 6, i);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    const auto start = qt_peer::Clock::now();
    // Stability keeps the index order within a rank. For 12 rows the indexes come out as 3, 9, 2,
    // 8, 1, 7, 0, 6, 4, 5, 10, 11.
    std::stable_sort(states.begin(), states.end(), [](const auto& a, const auto& b) {
        return RankOfState(a.first) < RankOfState(b.first);
    });
    QStandardItemModel model;
    auto* top = new QStandardItem("Objects");
    QList<QStandardItem*> items;
    items.reserve(rows);
    for (const auto& [state, index] : states) {
        auto* item = new QStandardItem(icon, QString("Monitor %1").arg(index));
        // The child makes the row expandable. The row stays collapsed, so the child itself is not
        // laid out.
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

namespace {

// Depth first, the item before its children. A group of 20 devices with 50 monitors each takes 1 +
// 20 + 1000 = 1021 calls. Ancestors are left to the caller.
void CheckWithDescendants(QStandardItem* item) {
    item->setCheckState(Qt::Checked);
    for (int row = 0; row < item->rowCount(); ++row) CheckWithDescendants(item->child(row));
}

}  // namespace

// The four measurements share one view and run in order, each starting from the state the last one
// left. shape.groups must be at least 1, because the group index is taken modulo the number of
// groups.
TreeFrames ComboTree(const Shape& shape) {
    TreeFrames out;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    const QIcon icon(pixmap);
    auto checkable = [&icon](const QString& text) {
        auto* item = new QStandardItem(icon, text);
        item->setCheckable(true);
        return item;
    };
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.resize(shape.width, shape.height);
    QStandardItemModel model;
    std::vector<QStandardItem*> groups;
    const auto start = qt_peer::Clock::now();
    auto* rootItem = checkable("All objects");
    auto* top = checkable("Root");
    QList<QStandardItem*> groupRows;
    for (int g = 0; g < shape.groups; ++g) {
        auto* group = checkable(QString("Group %1").arg(g));
        QList<QStandardItem*> deviceRows;
        for (int d = 0; d < shape.devices; ++d) {
            auto* device = checkable(QString("Device %1.%2").arg(g).arg(d));
            QList<QStandardItem*> monitorRows;
            monitorRows.reserve(shape.monitors);
            for (int m = 0; m < shape.monitors; ++m)
                monitorRows.append(checkable(QString("Monitor %1.%2.%3").arg(g).arg(d).arg(m)));
            device->appendRows(monitorRows);
            deviceRows.append(device);
        }
        group->appendRows(deviceRows);
        groupRows.append(group);
        groups.push_back(group);
    }
    // The tree is joined from the bottom up and reaches the model only when complete, so the model
    // does not signal each insertion.
    top->appendRows(groupRows);
    rootItem->appendRow(top);
    model.appendRow(rootItem);
    view.setModel(&model);
    // Only the top two levels open, so the groups show as collapsed rows and their devices wait
    // for the expand step.
    view.expand(rootItem->index());
    view.expand(top->index());
    view.show();
    qt_peer::Frame(view);
    out.fill = qt_peer::MillisecondsSince(start);
    QScrollBar* bar = view.verticalScrollBar();
    // The scroll bar clamps its value, so steps past the last page leave the view where it is.
    out.scroll = qt_peer::MedianFrame(
        view, 5, [bar](int) { bar->setValue(bar->value() + bar->pageStep()); });
    // Returns to the top and paints outside the measured steps, so the first expand does not pay
    // for the jump.
    bar->setValue(0);
    qt_peer::Frame(view);
    out.expand = qt_peer::MedianFrame(view, 5, [&](int i) {
        view.expand(groups[static_cast<std::size_t>(i) % groups.size()]->index());
    });
    // QStandardItem does not pass check states up or down by itself, so the descendants and both
    // ancestors are set explicitly.
    out.check = qt_peer::MedianFrame(view, 5, [&](int i) {
        CheckWithDescendants(groups[static_cast<std::size_t>(i) % groups.size()]);
        top->setCheckState(Qt::PartiallyChecked);
        rootItem->setCheckState(Qt::PartiallyChecked);
    });
    return out;
}

}  // namespace controls_trees_peer
