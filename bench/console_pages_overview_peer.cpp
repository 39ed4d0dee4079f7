// Qt 5 doing what console_pages_overview_bench asks of the monitor overview: rows appended in one
// appendRows call per list, uniform row heights, the lists' own scroll bars off (the page scrolls).
#include "console_pages_overview_peer.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

#include "qt_peer.h"

namespace pages_overview_peer {
namespace {

// Builds the overview's shape from Qt widgets and times it. Overview lays out the labelled fields,
// the threshold table and two lists on one page inside a scroll area; Fill loads a list's model
// and AddList wraps that model in a tree view as tall as its rows. Each model is filled before its
// view is made, because the view's height is worked out from the first row. The first frame closes
// the fill time, and repaints and scroll steps are then measured on the same page.
void Fill(QStandardItemModel& model, int rows, const QIcon& icon) {
    model.setHorizontalHeaderLabels({"Time", "Name", "State", "Kind", "Remark"});
    QList<QList<QStandardItem*>> all;
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem*> row;
        row << new QStandardItem("2026-12-19 10:00:00") << new QStandardItem("Ping down")
            << new QStandardItem(icon, "") << new QStandardItem("E-mail")
            << new QStandardItem("Ping error,packet loss 100%");
        all << row;
    }
    for (auto& row : all) model.appendRow(row);
}

// Adds a caption and a view over a model that the caller keeps; the layout's page becomes the
// parent of both widgets. The model must outlive the view.
QTreeView* AddList(QVBoxLayout& layout, QStandardItemModel& model, int rows) {
    auto* view = new QTreeView;
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    view->setModel(&model);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hint needs the model already set and a row to measure; an empty list falls back to 20.
    const int rowHeight = rows > 0 ? view->sizeHintForRow(0) : 20;
    // Full height leaves the scrolling to the page. With a 24-pixel header and 1,000 rows of 18
    // pixels this gives 24 + 18000 + 2 = 18026.
    view->setFixedHeight(view->header()->sizeHint().height() + rows * rowHeight + 2);
    layout.addWidget(new QLabel("Today's list"));
    layout.addWidget(view);
    return view;
}

}  // namespace

bool Start() { return qt_peer::Start("console_pages_overview_bench"); }
void Stop() { qt_peer::Stop(); }

OverviewFrames Overview(int rows, int width, int height) {
    OverviewFrames out;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    auto start = qt_peer::Clock::now();
    // Declared before the scroll area, so the area and its views are destroyed first and no view
    // is left over a dead model.
    QStandardItemModel alerts, events, thresholds;
    QScrollArea area;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        // Four pairs to a line, each label in an even grid row with its field right below: i = 5
        // puts the label at row 2, column 1 and the field at row 3, column 1.
        grid->addWidget(new QLabel(QString("Label %1").arg(i)), (i / 4) * 2, i % 4);
        auto* edit = new QLineEdit(QString("Value %1").arg(i));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
        grid->addWidget(edit, (i / 4) * 2 + 1, i % 4);
    }
    layout->addLayout(grid);
    thresholds.setHorizontalHeaderLabels({"Name", "Current value", "Error", "Warning"});
    for (int r = 0; r < 6; ++r)
        thresholds.appendRow({new QStandardItem("Packet loss(%)"), new QStandardItem("100"),
                              new QStandardItem(">= 100"), new QStandardItem("> 50")});
    auto* table = new QTreeView;
    table->setRootIsDecorated(false);
    table->setModel(&thresholds);
    table->setFixedHeight(24 * 7);
    layout->addWidget(table);
    Fill(alerts, rows, icon);
    Fill(events, rows, icon);
    AddList(*layout, alerts, rows);
    AddList(*layout, events, rows);
    // The scroll area takes ownership of the page, which already has its layout and contents by
    // now.
    area.setWidget(page);
    area.setWidgetResizable(true);
    area.resize(width, height);
    area.show();
    qt_peer::Frame(area);
    out.fill = qt_peer::MillisecondsSince(start);
    out.repaint = qt_peer::MedianFrame(area, 9, [&](int) { area.viewport()->update(); });
    QScrollBar* bar = area.verticalScrollBar();
    out.scroll = qt_peer::MedianFrame(area, 21, [&](int) {
        // Going back to the top before the end is passed keeps the steps at full length: with a
        // maximum of 1000 and the bar at 960, 1008 is too far, so it moves to 0 and then to 48.
        if (bar->value() + 48 > bar->maximum()) bar->setValue(0);
        bar->setValue(bar->value() + 48);
    });
    return out;
}

}  // namespace pages_overview_peer
