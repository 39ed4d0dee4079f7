// Qt 5 doing what console_navigation_bench asks of the monitor tree. The model is filled as Qt's
// documentation recommends for many rows: the rows of one parent appended in one appendRows
// call, on a view whose uniform row heights are set; the icons are made once, one per state.
#include "console_navigation_peer.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>

#include "qt_peer.h"

namespace navigation_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_navigation_bench"); }
void Stop() { qt_peer::Stop(); }

// Defined only here, so the header can name it without including a Qt header; callers hold just a
// pointer.
class Names {
public:
    QString root;
    std::vector<QString> groups;
    std::vector<QString> devices;
};

const Names* MakeNames(const std::string& root, const std::vector<std::string>& groups,
                       const std::vector<std::string>& bigGroupDevices) {
    auto* names = new Names;
    names->root = QString::fromStdString(root);
    for (const std::string& group : groups) names->groups.push_back(QString::fromStdString(group));
    for (const std::string& device : bigGroupDevices)
        names->devices.push_back(QString::fromStdString(device));
    // The caller owns the result and returns it through FreeNames, because deleting it needs the
    // complete type.
    return names;
}

void FreeNames(const Names* names) { delete names; }

Times Measure(const Names& names, int width, int height) {
    Times t;
    QPixmap green(16, 16), gray(16, 16);
    green.fill(Qt::green);
    gray.fill(Qt::gray);
    const QIcon groupIcon(gray), deviceIcon(green);
    const QString loading("Loading...");
    // Declared before the view, so it is destroyed after it; the model also deletes the items
    // appended to it.
    QStandardItemModel model;
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    // An untimed frame, so the first showing of the empty view stays out of the fill time.
    Frame(view);

    auto start = Clock::now();
    auto* root = new QStandardItem(groupIcon, names.root);
    QList<QStandardItem*> groups;
    groups.reserve(static_cast<int>(names.groups.size()));
    for (const QString& name : names.groups) {
        auto* group = new QStandardItem(groupIcon, name);
        // This placeholder makes the closed group expandable and is the row 0 removed in the
        // expand step.
        group->appendRow(new QStandardItem(loading));
        groups.append(group);
    }
    // The groups join the root before it enters the model, so the view is told of one inserted
    // row, not of each group.
    root->appendRows(groups);
    model.appendRow(root);
    view.expand(root->index());
    Frame(view);
    t.fill = MillisecondsSince(start);

    // With no groups the root stands in: it has no rows then, so removeRow(0) does nothing and the
    // devices go directly under it.
    QStandardItem* big = groups.isEmpty() ? root : groups.back();
    start = Clock::now();
    big->removeRow(0);
    QList<QStandardItem*> devices;
    devices.reserve(static_cast<int>(names.devices.size()));
    for (const QString& name : names.devices) devices.append(new QStandardItem(deviceIcon, name));
    big->appendRows(devices);
    view.expand(big->index());
    view.setCurrentIndex(big->index());
    // Scrolled after expanding, since the device rows below the group give the scroll bar the
    // range to bring it to the top.
    view.scrollTo(big->index(), QAbstractItemView::PositionAtTop);
    Frame(view);
    t.expand = MillisecondsSince(start);

    t.scroll = MedianFrame(view, 9, [&](int) {
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    });
    // Repaints wherever the page steps above left the view; update() only marks the viewport
    // dirty.
    t.repaint = MedianFrame(view, 9, [&](int) { view.viewport()->update(); });
    return t;
}

}  // namespace navigation_peer
