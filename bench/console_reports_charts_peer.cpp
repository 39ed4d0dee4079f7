/*
 * Builds a grid of Qt Charts line charts off the given series and times how long they take to
 * redraw. Make must come first: it creates the widgets but leaves the lines empty, keeping the
 * points in the shared state. Draw then hands each line its window of those points, fits the axes
 * and ends with Frame, which renders the whole page into an image. Both return milliseconds.
 */
#include "console_reports_charts_peer.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <chrono>

#include "qt_peer.h"

using namespace QtCharts;

namespace charts_peer {

constexpr int kWindowPoints = 1440;

// The raw pointers are borrowed: each view belongs to `page` through its layout and owns its
// chart, which owns the line and axes. They dangle once `page` is destroyed.
struct ChartsPage::State {
    std::vector<Series> series;
    std::unique_ptr<QWidget> page;
    std::vector<QLineSeries*> lines;
    std::vector<QDateTimeAxis*> timeAxes;
    std::vector<QValueAxis*> valueAxes;
    std::vector<QChartView*> views;
    QImage image;
};

ChartsPage::ChartsPage() : state_(std::make_unique<State>()) {}
ChartsPage::~ChartsPage() = default;

void ChartsPage::Make(const std::vector<Series>& series, int width, int height) {
    qt_peer::Start("console_reports_charts_bench");
    State& s = *state_;
    // A second Make drops the earlier page and its pointers together, so the vectors stay
    // parallel, index i being the same chart in each.
    s = State{};
    s.series = series;
    s.page = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(s.page.get());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (size_t i = 0; i < series.size(); ++i) {
        // As the documentation of Qt Charts recommends for large series: no animation (the
        // default), points handed over at once with replace(), never appended one by one; no
        // antialiasing, as the console's charts draw.
        auto* line = new QLineSeries;
        const unsigned c = series[i].colour;
        // The lowest byte is red: 0x0080FF gives red 255, green 128, blue 0.
        line->setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), 1));
        auto* chart = new QChart;
        chart->addSeries(line);
        chart->setTitle(QString::fromStdString(series[i].title));
        chart->legend()->hide();
        auto* time = new QDateTimeAxis;
        time->setFormat("hh:mm");
        time->setTickCount(5);
        chart->addAxis(time, Qt::AlignBottom);
        line->attachAxis(time);
        auto* value = new QValueAxis;
        chart->addAxis(value, Qt::AlignLeft);
        line->attachAxis(value);
        auto* view = new QChartView(chart);
        view->setRenderHint(QPainter::Antialiasing, false);
        grid->addWidget(view, static_cast<int>(i) / 5, static_cast<int>(i) % 5);
        s.lines.push_back(line);
        s.timeAxes.push_back(time);
        s.valueAxes.push_back(value);
        s.views.push_back(view);
    }
    s.page->resize(width, height);
    s.page->show();
    QApplication::processEvents();
}

double ChartsPage::Frame() {
    State& s = *state_;
    const auto start = qt_peer::Clock::now();
    QApplication::processEvents();
    // The image starts out null, so the first frame allocates it; later frames reuse it until the
    // page changes size.
    if (s.image.size() != s.page->size())
        s.image = QImage(s.page->size(), QImage::Format_ARGB32_Premultiplied);
    s.image.fill(Qt::white);
    QPainter painter(&s.image);
    s.page->render(&painter);
    painter.end();
    return qt_peer::MillisecondsSince(start);
}

double ChartsPage::Draw(int shift) {
    State& s = *state_;
    const auto start = qt_peer::Clock::now();
    for (size_t i = 0; i < s.lines.size(); ++i) {
        const Series& data = s.series[i];
        const int count = static_cast<int>(data.times.size());
        // With 1,504 points a shift of 10 draws points 10 to 1449, and a shift of 100 is held at
        // 64 so the window stays full. A series shorter than the window is drawn whole from 0.
        const int first = std::clamp(shift, 0, std::max(0, count - kWindowPoints));
        const int last = std::min(count, first + kWindowPoints);
        QVector<QPointF> points;
        points.reserve(last - first);
        double high = 0;
        for (int k = first; k < last; ++k) {
            // Times are held in seconds, while the time axis counts milliseconds since the epoch.
            points.append(QPointF(data.times[static_cast<size_t>(k)] * 1000.0,
                                  data.values[static_cast<size_t>(k)]));
            high = std::max(high, data.values[static_cast<size_t>(k)]);
        }
        s.lines[i]->replace(points);
        if (!points.isEmpty()) {
            s.timeAxes[i]->setRange(
                QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points.front().x())),
                QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points.back().x())));
        }
        // As `high` starts at 0, the added 4 keeps the range from collapsing when the points are
        // all zero or there are none.
        s.valueAxes[i]->setRange(0, high + 4);
    }
    // Its own result is dropped because `start` already covers the frame.
    Frame();
    return qt_peer::MillisecondsSince(start);
}

std::pair<int, int> ChartsPage::ChartSize() const {
    const State& s = *state_;
    if (s.views.empty()) return {0, 0};
    return {s.views.front()->width(), s.views.front()->height()};
}

void Stop() { qt_peer::Stop(); }

}  // namespace charts_peer
