// Qt 5 doing what console_netconfig_detail_bench asks of the detail list. The model is filled as
// Qt's documentation recommends for many rows (the column count set first, each row appended
// whole, the icons made once), on a view with uniform row heights and no root decoration.
#include "console_netconfig_detail_peer.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

#include "qt_peer.h"

namespace netconfig_detail_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_netconfig_detail_bench"); }
void Stop() { qt_peer::Stop(); }

// Three parallel columns: index i in each vector belongs to row i.
class Rows {
public:
    std::vector<QString> names, types, notes;
};

// The caller owns the result and gives it back through FreeRows. The lengths are not compared
// here, and Measure counts rows by names alone, so types and notes must be at least as long.
const Rows* MakeRows(const std::vector<std::string>& names, const std::vector<std::string>& types,
                     const std::vector<std::string>& notes) {
    auto* rows = new Rows;
    for (const auto& text : names) rows->names.push_back(QString::fromStdString(text));
    for (const auto& text : types) rows->types.push_back(QString::fromStdString(text));
    for (const auto& text : notes) rows->notes.push_back(QString::fromStdString(text));
    return rows;
}

void FreeRows(const Rows* rows) { delete rows; }

Times Measure(const Rows& rows, int width, int height, int frames) {
    Times t;
    QPixmap green(16, 16);
    green.fill(Qt::green);
    const QIcon okIcon(green);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setRootIsDecorated(false);
    view.resize(width, height);
    view.show();
    // The empty view is shown and framed before the clock starts, which keeps its first display
    // out of the fill time.
    Frame(view);

    auto start = Clock::now();
    QStandardItemModel model(0, 4);
    model.setHorizontalHeaderLabels({"State", "Name", "Type", "Description"});
    for (std::size_t i = 0; i < rows.names.size(); ++i) {
        QList<QStandardItem*> row;
        // The items are not deleted here: appendRow hands their ownership to the model, which
        // frees them when it is destroyed.
        row.append(new QStandardItem(okIcon, QString()));
        row.append(new QStandardItem(rows.names[i]));
        row.append(new QStandardItem(rows.types[i]));
        row.append(new QStandardItem(rows.notes[i]));
        model.appendRow(row);
    }
    // Attached only once filled, so the view handles one model change instead of a signal for each
    // of the appended rows.
    view.setModel(&model);
    Frame(view);
    t.fill = MillisecondsSince(start);

    std::vector<double> repaints;
    for (int i = 0; i < frames; ++i) {
        start = Clock::now();
        view.viewport()->update();
        Frame(view);
        repaints.push_back(MillisecondsSince(start));
    }
    std::sort(repaints.begin(), repaints.end());
    // With 20 frames this takes index 10, the eleventh smallest time; with no frames it gives 0.
    t.repaint = repaints.empty() ? 0 : repaints[repaints.size() / 2];
    // The model is declared after the view and so destroyed first; the view lets go of it
    // beforehand.
    view.setModel(nullptr);
    return t;
}

}  // namespace netconfig_detail_peer
