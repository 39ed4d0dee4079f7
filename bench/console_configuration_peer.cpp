// Qt 5 doing what console_configuration_bench asks of the object pickers. The items of one parent
// are added in one addChildren call and the widget has uniform row heights, as Qt's
// documentation recommends for large trees; the parents carry Qt::ItemIsAutoTristate, Qt's own
// way of ticking an item with everything below it.
#include "console_configuration_peer.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "qt_peer.h"

namespace configuration_peer {

bool Start() { return qt_peer::Start("console_configuration_bench"); }
void Stop() { qt_peer::Stop(); }

PickerFrames CheckTree(const Shape& shape) {
    PickerFrames out;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    const QIcon icon(pixmap);
    auto item = [&icon](const QString& text, bool parent) {
        auto* made = new QTreeWidgetItem(QStringList(text));
        made->setIcon(0, icon);
        made->setFlags(made->flags() | Qt::ItemIsUserCheckable |
                       (parent ? Qt::ItemIsAutoTristate : Qt::NoItemFlags));
        made->setCheckState(0, Qt::Unchecked);
        return made;
    };
    QTreeWidget view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.resize(shape.width, shape.height);
    const auto start = qt_peer::Clock::now();
    QTreeWidgetItem* root = item("All objects", true);
    QList<QTreeWidgetItem*> groups;
    for (int g = 0; g < shape.groups; ++g) {
        QTreeWidgetItem* group = item(QString("Group %1").arg(g), true);
        QList<QTreeWidgetItem*> devices;
        for (int d = 0; d < shape.devices; ++d) {
            QTreeWidgetItem* device = item(QString("Device %1.%2").arg(g).arg(d), true);
            QList<QTreeWidgetItem*> monitors;
            monitors.reserve(shape.monitors);
            for (int m = 0; m < shape.monitors; ++m)
                monitors.append(item(QString("Monitor %1.%2.%3").arg(g).arg(d).arg(m), false));
            device->addChildren(monitors);
            devices.append(device);
        }
        group->addChildren(devices);
        groups.append(group);
    }
    root->addChildren(groups);
    view.addTopLevelItem(root);
    root->setExpanded(true);
    view.show();
    qt_peer::Frame(view);
    out.fill = qt_peer::MillisecondsSince(start);
    for (QTreeWidgetItem* group : groups) group->setExpanded(true);  // rows to scroll through
    qt_peer::Frame(view);
    QScrollBar* bar = view.verticalScrollBar();
    out.scroll = qt_peer::MedianFrame(
        view, 5, [bar](int) { bar->setValue(bar->value() + bar->pageStep()); });
    out.tick = qt_peer::MedianFrame(view, 5, [root](int i) {
        root->setCheckState(0, i % 2 == 0 ? Qt::Checked : Qt::Unchecked);
    });
    return out;
}

}  // namespace configuration_peer
