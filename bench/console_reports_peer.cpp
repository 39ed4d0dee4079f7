/*
 * Times Qt widgets doing the same work as the report page, for a table and for a bar chart. Start
 * has to come first, since Qt needs its application object before any widget is made, and Stop
 * ends it. Both measurements follow one pattern: build the widget, show it, draw a frame to settle
 * it, then take the median of nine frames, each after a small change. The drawing and the clock
 * come from qt_peer.
 */
#include "console_reports_peer.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QWheelEvent>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include <algorithm>

#include "qt_peer.h"

using namespace QtCharts;

namespace reports_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_reports_bench"); }
void Stop() { qt_peer::Stop(); }

TableTimes MeasureTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<std::string>& headers, int width, int height) {
    // The texts are Qt's before the clock starts, as ours are the page's before its fill.
    QStringList heads;
    for (const std::string& h : headers) heads << QString::fromStdString(h);
    std::vector<std::vector<QString>> texts;
    texts.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<QString> line;
        for (const std::string& cell : row) line.push_back(QString::fromStdString(cell));
        texts.push_back(std::move(line));
    }
    TableTimes t;
    QTableWidget table;
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.verticalHeader()->setDefaultSectionSize(20);
    table.resize(width, height);
    table.show();
    // Draws the empty table once, so that the cost of the first showing stays out of `fill`.
    Frame(table);

    const auto start = Clock::now();
    const int columns = heads.size();
    table.setColumnCount(columns);
    table.setHorizontalHeaderLabels(heads);
    table.setRowCount(static_cast<int>(texts.size()));
    // A row with fewer cells than there are headers leaves the rest empty, and surplus cells are
    // dropped. The table takes ownership of each item.
    for (std::size_t r = 0; r < texts.size(); ++r)
        for (int c = 0; c < columns && c < static_cast<int>(texts[r].size()); ++c)
            table.setItem(static_cast<int>(r), c, new QTableWidgetItem(texts[r][c]));
    Frame(table);
    t.fill = MillisecondsSince(start);

    QScrollBar* bar = table.verticalScrollBar();
    // With a range of 0 to 900 this is 450, so there are rows on both sides to scroll to.
    const int middle = (bar->minimum() + bar->maximum()) / 2;
    bar->setValue(middle);
    Frame(table);
    t.repaint = MedianFrame(table, 9, [&](int) { table.viewport()->update(); });
    // Even steps turn the wheel by -120 and odd ones by 120, so the view stays near the middle.
    t.wheel = MedianFrame(table, 9, [&](int i) {
        const QPoint at(width / 2, height / 2);
        QWheelEvent wheel(at, table.viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, (i % 2) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(table.viewport(), &wheel);
    });
    // Marks the thumb as held, so the moves below are handled as a drag.
    bar->setSliderDown(true);
    // The position switches between the middle and 40 beyond it, so consecutive frames show
    // different rows.
    t.thumb = MedianFrame(table, 9, [&](int i) { bar->setSliderPosition(middle + (i % 2) * 40); });
    bar->setSliderDown(false);
    return t;
}

double BarsRepaint(const std::vector<double>& values, int width, int height) {
    auto* set = new QBarSet("");
    QStringList categories;
    // Starting from 0 keeps the axis from ending below zero, whatever the values are.
    double high = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        *set << values[i];
        categories << QString::number(static_cast<int>(i + 1));
        high = std::max(high, values[i]);
    }
    set->setColor(QColor(0xE2, 0x9C, 0x45));
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    // Series and axes must belong to the chart before attachAxis can join them. Ownership runs
    // upwards: the series owns the set, the chart the series and axes, and the view the chart, so
    // the view's destruction frees them all.
    chart->addSeries(series);
    chart->legend()->hide();
    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    series->attachAxis(categoryAxis);
    auto* valueAxis = new QValueAxis;
    valueAxis->setRange(0, high);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing, false);
    view.resize(width, height);
    view.show();
    Frame(view);
    return MedianFrame(view, 9, [&](int) { view.viewport()->update(); });
}

}  // namespace reports_peer
