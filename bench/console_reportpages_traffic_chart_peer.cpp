/*
 * Draws traffic series as filled areas in a Qt chart view and times two uses of it. Both
 * benchmarks first have AreaView start Qt and build, show and lay out the view, so none of that
 * falls inside the timed loops. AreaRepaint then renders the whole view into one reused image,
 * while AreaHover turns a fixed point of the plot into axis values and searches the series for it.
 * Stop shuts Qt down through the same helper that AreaView started it with.
 */
#include "console_reportpages_traffic_chart_peer.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <memory>

#include "qt_peer.h"

using namespace QtCharts;

namespace traffic_chart_peer {
namespace {

// Day 25569 of the OLE calendar is 1 January 1970, so 25570.25 gives 1.25 days, or 108000000 ms.
double UnixMs(double oleDate) { return (oleDate - 25569.0) * 86400000.0; }

// As Qt's documentation fills large series: the points handed over at once with replace().
std::unique_ptr<QChartView> AreaView(const std::vector<Series>& all, int width, int height) {
    qt_peer::Start("console_reportpages_traffic_chart_bench");
    auto* chart = new QChart;
    chart->setTitle("History traffic report");
    chart->legend()->hide();
    auto* time_axis = new QDateTimeAxis;
    time_axis->setFormat("MM-dd hh:mm");
    chart->addAxis(time_axis, Qt::AlignBottom);
    auto* value_axis = new QValueAxis;
    chart->addAxis(value_axis, Qt::AlignLeft);
    // Both bounds start at zero so that the value axis includes the baseline the areas are filled
    // to, even when every value lies on one side of it.
    double low = 0, high = 0;
    for (const Series& s : all) {
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        QVector<QPointF> points, zeros;
        points.reserve(static_cast<int>(s.x.size()));
        zeros.reserve(static_cast<int>(s.x.size()));
        for (size_t i = 0; i < s.x.size(); ++i) {
            points.append(QPointF(UnixMs(s.x[i]), s.y[i]));
            zeros.append(QPointF(UnixMs(s.x[i]), 0));
            low = std::min(low, s.y[i]);
            high = std::max(high, s.y[i]);
        }
        upper->replace(points);
        lower->replace(zeros);
        auto* area = new QAreaSeries(upper, lower);
        const QColor colour((s.colour >> 16) & 0xFF, (s.colour >> 8) & 0xFF, s.colour & 0xFF);
        area->setBrush(colour);
        area->setPen(QPen(Qt::black, 1));
        chart->addSeries(area);
        // An axis can be attached only once the series belongs to the chart, hence after
        // addSeries.
        area->attachAxis(time_axis);
        area->attachAxis(value_axis);
    }
    value_axis->setRange(low, high);
    // The view takes ownership of the chart, so releasing the view also frees the chart with its
    // axes and area series.
    auto view = std::make_unique<QChartView>(chart);
    view->setRenderHint(QPainter::Antialiasing, false);
    view->resize(width, height);
    view->show();
    // Handles the pending show and layout events, because AreaHover reads the plot area as soon as
    // it gets the view.
    QApplication::processEvents();
    return view;
}

}  // namespace

void AreaRepaint(benchmark::State& state, const std::vector<Series>& series, int width,
                 int height) {
    std::unique_ptr<QChartView> view = AreaView(series, width, height);
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QApplication::processEvents();
        image.fill(Qt::white);
        QPainter painter(&image);
        view->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits()[0]);
    }
}

void AreaHover(benchmark::State& state, const std::vector<Series>& series, int width, int height) {
    std::unique_ptr<QChartView> view = AreaView(series, width, height);
    QChart* chart = view->chart();
    const QList<QAbstractSeries*> all = chart->series();
    const QRectF plot = chart->plotArea();
    const QPointF cursor(plot.center().x(), plot.top() + plot.height() / 4);
    for (auto _ : state) {
        // The series the point falls in is the first whose area holds the cursor's value.
        QString tip;
        for (int s = 0; s < all.size() && tip.isEmpty(); ++s) {
            const QPointF value = chart->mapToValue(cursor, all[s]);
            const auto* area = static_cast<QAreaSeries*>(all[s]);
            const QVector<QPointF> points = area->upperSeries()->pointsVector();
            // Binary search, so the times must ascend. It yields the first point at or after the
            // cursor: with points at 10, 20 and 30, a cursor at 12 takes 20.
            const auto at = std::lower_bound(points.begin(), points.end(), value.x(),
                                             [](const QPointF& p, double x) { return p.x() < x; });
            if (at == points.end()) continue;
            const double y = at->y();
            // The cursor must lie between zero and the point: for y = 5 it accepts 0 to 5, for y =
            // -5 it accepts -5 up to just below 0.
            if ((y >= 0 && value.y() >= 0 && value.y() <= y) ||
                (y < 0 && value.y() < 0 && value.y() >= y))
                tip = QString::asprintf("%0.2f\n", y) +
                      QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(at->x()))
                          .toString("yyyy-MM-dd hh:mm:ss");
        }
        benchmark::DoNotOptimize(tip.size());
    }
}

void Stop() { qt_peer::Stop(); }

}  // namespace traffic_chart_peer
