// Qt 5 filling a tree with the labels the topology tree shows, as Qt's documentation recommends
// for many rows: the rows of one parent appended in one appendRows call, on a view whose uniform
// row heights are set; one icon made once.
#include "console_navigation_maps_peer.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QTreeView>

#include "qt_peer.h"

namespace maps_peer {

bool Start() { return qt_peer::Start("console_navigation_objects_bench"); }
void Stop() { qt_peer::Stop(); }

class Labels {
public:
    QString root;
    std::vector<QString> maps;
};

const Labels* MakeLabels(const std::string& root, const std::vector<std::string>& maps) {
    auto* labels = new Labels;
    labels->root = QString::fromStdString(root);
    for (const std::string& map : maps) labels->maps.push_back(QString::fromStdString(map));
    return labels;
}

void FreeLabels(const Labels* labels) { delete labels; }

double MeasureFill(const Labels& labels, int width, int height) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    const QIcon icon(pixmap);
    QStandardItemModel model;
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(width, height);
    view.show();
    qt_peer::Frame(view);
    const auto start = qt_peer::Clock::now();
    auto* root = new QStandardItem(icon, labels.root);
    QList<QStandardItem*> rows;
    rows.reserve(static_cast<int>(labels.maps.size()));
    for (const QString& label : labels.maps) rows.append(new QStandardItem(icon, label));
    root->appendRows(rows);
    model.appendRow(root);
    view.expand(root->index());
    qt_peer::Frame(view);
    return qt_peer::MillisecondsSince(start);
}

}  // namespace maps_peer
