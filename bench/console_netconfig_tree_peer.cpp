// Qt 5 doing what console_netconfig_tree_bench asks of the network-configuration tree. The model
// is filled as Qt's documentation recommends for many rows: the rows of one parent appended in
// one appendRows call, on a view whose uniform row heights are set; the icons are made once, one
// per state.
#include "console_netconfig_tree_peer.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>

#include "qt_peer.h"

namespace netconfig_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_netconfig_tree_bench"); }
void Stop() { qt_peer::Stop(); }

class Names {
public:
    QString root;
    std::vector<QString> groups;
    std::vector<QString> groupDevices;
    std::vector<QString> devices;
};

const Names* MakeNames(const std::string& root, const std::vector<std::string>& groups,
                       const std::vector<std::string>& groupDevices,
                       const std::vector<std::string>& bigGroupDevices) {
    auto* names = new Names;
    names->root = QString::fromStdString(root);
    for (const std::string& group : groups) names->groups.push_back(QString::fromStdString(group));
    for (const std::string& device : groupDevices)
        names->groupDevices.push_back(QString::fromStdString(device));
    for (const std::string& device : bigGroupDevices)
        names->devices.push_back(QString::fromStdString(device));
    return names;
}

void FreeNames(const Names* names) { delete names; }

Times Measure(const Names& names, int width, int height) {
    Times t;
    QPixmap green(16, 16), red(16, 16), gray(16, 16);
    green.fill(Qt::green);
    red.fill(Qt::red);
    gray.fill(Qt::gray);
    const QIcon groupIcon(gray), okIcon(green), badIcon(red);
    QStandardItemModel model;
    std::vector<QStandardItem*> deviceItems;

    auto start = Clock::now();
    auto* root = new QStandardItem(groupIcon, names.root);
    QList<QStandardItem*> groups;
    groups.reserve(static_cast<int>(names.groups.size()));
    const std::size_t perGroup =
        names.groups.size() > 1 ? names.groupDevices.size() / (names.groups.size() - 1) : 0;
    for (std::size_t g = 0; g < names.groups.size(); ++g) {
        auto* group = new QStandardItem(groupIcon, names.groups[g]);
        QList<QStandardItem*> devices;
        const bool big = g + 1 == names.groups.size();
        const std::size_t count = big ? names.devices.size() : perGroup;
        devices.reserve(static_cast<int>(count));
        for (std::size_t d = 0; d < count; ++d) {
            auto* device = new QStandardItem(
                okIcon, big ? names.devices[d] : names.groupDevices[g * perGroup + d]);
            devices.append(device);
            if (!big) deviceItems.push_back(device);
        }
        group->appendRows(devices);
        groups.append(group);
    }
    root->appendRows(groups);
    model.appendRow(root);
    t.add = MillisecondsSince(start);

    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.resize(width, height);
    view.show();
    Frame(view);
    start = Clock::now();
    view.setModel(&model);
    view.expand(root->index());
    Frame(view);
    t.fill = MillisecondsSince(start);

    QStandardItem* big = groups.isEmpty() ? root : groups.back();
    start = Clock::now();
    view.expand(big->index());
    view.setCurrentIndex(big->index());
    view.scrollTo(big->index(), QAbstractItemView::PositionAtTop);
    Frame(view);
    t.expand = MillisecondsSince(start);

    start = Clock::now();
    for (std::size_t i = 0; i < deviceItems.size(); ++i)
        deviceItems[i]->setIcon(i % 7 == 0 ? badIcon : okIcon);
    Frame(view);
    t.changes = MillisecondsSince(start);
    return t;
}

}  // namespace netconfig_peer
