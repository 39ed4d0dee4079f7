// Qt 5 doing what console_netconfig_files_bench asks of the file tree. The model is filled as
// Qt's documentation recommends for many items: the rows appended to their parents before the
// model is given to the view, one icon made once and shared, a view with uniform row heights.
#include "console_netconfig_files_peer.h"

#include <QIcon>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>

#include "qt_peer.h"

namespace netconfig_files_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_netconfig_files_bench"); }
void Stop() { qt_peer::Stop(); }

class Items {
public:
    QString root;
    std::vector<QString> texts;
    std::vector<int> parents;
};

const Items* MakeItems(const std::string& root, const std::vector<Item>& items) {
    auto* made = new Items;
    made->root = QString::fromStdString(root);
    for (const Item& item : items) {
        made->texts.push_back(QString::fromStdString(item.text));
        made->parents.push_back(item.parent);
    }
    return made;
}

void FreeItems(const Items* items) { delete items; }

double Fill(const Items& items, int width, int height) {
    QPixmap yellow(16, 16);
    yellow.fill(Qt::yellow);
    const QIcon icon(yellow);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.resize(width, height);
    view.show();
    Frame(view);

    const auto start = Clock::now();
    QStandardItemModel model;
    auto* root = new QStandardItem(icon, items.root);
    std::vector<QStandardItem*> made(items.texts.size(), nullptr);
    for (std::size_t i = 0; i < items.texts.size(); ++i) {
        made[i] = new QStandardItem(icon, items.texts[i]);
        const int parent = items.parents[i];
        (parent < 0 ? root : made[static_cast<std::size_t>(parent)])->appendRow(made[i]);
    }
    model.appendRow(root);
    view.setModel(&model);
    view.expand(model.index(0, 0));
    Frame(view);
    const double ms = MillisecondsSince(start);
    view.setModel(nullptr);
    return ms;
}

}  // namespace netconfig_files_peer
