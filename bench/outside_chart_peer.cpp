/*
 * Draws the same line chart and health dial with Qt Charts, off screen, as the peer that the chart
 * benchmark times against its own renderer. Each entry point builds one view, draws a frame
 * outside the timed loop, then times further frames, with or without a resize before each. The
 * view and its image are locals, so nothing but the Qt session carries over from one benchmark to
 * the next. Stop ends that session and belongs after the last benchmark.
 */
#include "outside_chart_peer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPolarChart>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <memory>

#include "qt_peer.h"

using namespace QtCharts;

namespace outside_chart_peer {
namespace {

// One image of the view's size, kept while the size holds, as a window keeps its back buffer.
class Frames {
public:
    void Render(QChartView& view) {
        // Events still queued, such as those a resize leaves behind, are handled first, so that
        // the frame shows the view's current state and their cost counts in it.
        QApplication::processEvents();
        if (image_.size() != view.size())
            image_ = QImage(view.size(), QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::white);
        QPainter painter(&image_);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image_.constBits()[0]);
    }

private:
    QImage image_;
};

// As Qt's documentation fills a large series: the points handed over at once with replace(),
// never appended one by one; no animation (the default), no antialiasing (the chart's own line
// is not antialiased either).
std::unique_ptr<QChartView> LineView(const std::vector<double>& x, const std::vector<double>& y,
                                     int width, int height) {
    // Qt needs its application object before any widget exists, so this comes first; it runs again
    // for every view built.
    qt_peer::Start("outside_chart_bench");
    auto* series = new QLineSeries;
    QVector<QPointF> points;
    points.reserve(static_cast<int>(x.size()));
    double low = y.empty() ? 0 : y[0], high = low;
    // Reads y at every index of x, so y must be at least as long. As an example, x = 46373 is
    // 20804 days after 1970-01-01, which gives 1797465600000 ms.
    for (size_t i = 0; i < x.size(); ++i) {
        // OLE dates count days from 1899-12-30; Qt's date-time axis takes Unix milliseconds.
        points.append(QPointF((x[i] - 25569.0) * 86400000.0, y[i]));
        low = std::min(low, y[i]);
        high = std::max(high, y[i]);
    }
    series->replace(points);
    series->setPen(QPen(QColor(255, 0, 0), 1));
    auto* chart = new QChart;
    // A series has to be in the chart before an axis can be attached to it, and so does the axis;
    // the chart then owns both, and the view owns the chart.
    chart->addSeries(series);
    chart->setTitle("CPU");
    chart->legend()->hide();
    auto* time_axis = new QDateTimeAxis;
    time_axis->setFormat("dd hh:mm");
    chart->addAxis(time_axis, Qt::AlignBottom);
    series->attachAxis(time_axis);
    auto* value_axis = new QValueAxis;
    value_axis->setRange(low, high);
    chart->addAxis(value_axis, Qt::AlignLeft);
    series->attachAxis(value_axis);
    auto view = std::make_unique<QChartView>(chart);
    view->setRenderHint(QPainter::Antialiasing, false);
    view->resize(width, height);
    view->show();
    return view;
}

QAreaSeries* Band(QPolarChart& chart, double from, double to, const QColor& colour) {
    auto* outer = new QLineSeries;
    auto* inner = new QLineSeries;
    // One point per unit on both edges, so 25 to 100 gives 76 points each; the small tolerance
    // keeps the end point if the steps round slightly above it.
    for (double v = from; v <= to + 1e-9; v += 1) {
        outer->append(v, 0.97);
        inner->append(v, 0.92);
    }
    auto* band = new QAreaSeries(outer, inner);
    band->setPen(Qt::NoPen);
    band->setBrush(colour);
    chart.addSeries(band);
    return band;
}

std::unique_ptr<QChartView> DialView(int size) {
    qt_peer::Start("outside_chart_bench");
    auto* chart = new QPolarChart;
    chart->legend()->hide();
    auto* angle = new QValueAxis;
    // The full circle spans 120 units, 3 degrees each: the scale's 100 ends at 300 degrees and the
    // hand's 62 stands at 186. Thirteen ticks fall every 10 units, the last meeting the first, and
    // four minor ticks between them mark every 2.
    angle->setRange(0, 120);
    angle->setTickCount(13);
    angle->setMinorTickCount(4);
    angle->setLabelFormat("%d");
    chart->addAxis(angle, QPolarChart::PolarOrientationAngular);
    auto* radius = new QValueAxis;
    radius->setRange(0, 1);
    radius->setLabelsVisible(false);
    radius->setGridLineVisible(false);
    chart->addAxis(radius, QPolarChart::PolarOrientationRadial);
    std::vector<QAbstractSeries*> all;
    all.push_back(Band(*chart, 25, 100, QColor(0x53, 0xC4, 0x1B)));
    all.push_back(Band(*chart, 0, 25, QColor(0xD9, 0x4B, 0x4B)));
    auto* hand = new QLineSeries;
    hand->append(62, 0);
    hand->append(62, 0.85);
    hand->setPen(QPen(QColor(255, 0, 0), 1));
    chart->addSeries(hand);
    all.push_back(hand);
    auto* centre = new QScatterSeries;
    centre->append(0, 0);
    centre->setMarkerSize(10);
    centre->setColor(QColor(255, 0, 0));
    chart->addSeries(centre);
    all.push_back(centre);
    for (QAbstractSeries* s : all) {
        s->attachAxis(angle);
        s->attachAxis(radius);
    }
    auto view = std::make_unique<QChartView>(chart);
    view->setRenderHint(QPainter::Antialiasing, false);
    view->resize(size, size);
    view->show();
    return view;
}

}  // namespace

void LineRepaint(benchmark::State& state, const std::vector<double>& x,
                 const std::vector<double>& y, int width, int height) {
    auto view = LineView(x, y, width, height);
    Frames frames;
    // Layout, first paint and the image's allocation happen here, untimed.
    frames.Render(*view);
    for (auto _ : state) frames.Render(*view);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

void LineResize(benchmark::State& state, const std::vector<double>& x, const std::vector<double>& y,
                int width, int height, int small_width, int small_height) {
    auto view = LineView(x, y, width, height);
    Frames frames;
    frames.Render(*view);
    bool small = false;
    for (auto _ : state) {
        // Flips before drawing, so the first timed frame is the small one and, with two different
        // sizes, every frame also pays for a new image.
        small = !small;
        view->resize(small ? small_width : width, small ? small_height : height);
        frames.Render(*view);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

void DialFrames(benchmark::State& state, int size, int resize_to) {
    auto view = DialView(size);
    Frames frames;
    frames.Render(*view);
    bool other = false;
    for (auto _ : state) {
        // Zero means plain repaints at one size; with 240 against 300 the frames alternate 240,
        // 300, 240.
        if (resize_to > 0) {
            other = !other;
            view->resize(other ? resize_to : size, other ? resize_to : size);
        }
        frames.Render(*view);
    }
}

void Stop() { qt_peer::Stop(); }

}  // namespace outside_chart_peer
