// Qt 5 widgets doing what console_frame_right_bench asks of the tool-bar view: a list of the same
// rows, repainted and scrolled, on the offscreen platform.
#include "console_frame_right_peer.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace console_frame_right_peer {
namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<QApplication>& App() {
    static std::unique_ptr<QApplication> app;
    return app;
}

void Frame(QWidget& widget) {
    QApplication::processEvents();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
}

template <class Work>
double MedianFrame(QWidget& widget, int times, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        work(i);
        Frame(widget);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

bool Start() {
    std::unique_ptr<QApplication>& app = App();
    if (app) return true;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "console_frame_right_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    return true;
}

void Stop() { App().reset(); }

FrameTimes Measure(int groups, int rows, int width, int height) {
    FrameTimes t;
    QListWidget list;
    list.resize(width, height);
    list.setUniformItemSizes(true);
    for (int g = 0; g < groups; ++g) {
        list.addItem(QString("Group %1").arg(g));
        for (int r = 0; r < rows; ++r) list.addItem(QString("Row %1.%2").arg(g).arg(r));
    }
    list.show();
    Frame(list);
    QScrollBar* bar = list.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    Frame(list);
    t.repaint = MedianFrame(list, 9, [&](int) { list.viewport()->update(); });
    t.scroll = MedianFrame(list, 9, [&](int i) {
        bar->setValue(bar->value() + ((i % 2) ? -bar->singleStep() : bar->singleStep()));
    });
    return t;
}

}  // namespace console_frame_right_peer
