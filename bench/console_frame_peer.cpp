// Qt 5 widgets doing what console_frame_bench asks of the console's main window, on the offscreen
// platform: a QMainWindow with a tree dock and a tool dock around a central page.
#include "console_frame_peer.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QStringList>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace console_frame_peer {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::unique_ptr<QApplication>& App() {
    static std::unique_ptr<QApplication> app;
    return app;
}

// Lays out what changed and paints the window whole into an image of its size.
void Frame(QWidget& window) {
    QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
}

template <class Work>
double MedianFrame(QWidget& window, int times, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        work(i);
        Frame(window);
        ms.push_back(MillisecondsSince(start));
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
    static char name[] = "console_frame_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    return true;
}

void Stop() { App().reset(); }

FrameTimes Measure(int groups, int devices, int width, int height) {
    FrameTimes t;
    QMainWindow window;
    window.resize(width, height);
    auto* left = new QDockWidget("Monitors", &window);
    auto* tree = new QTreeWidget(left);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    left->setWidget(tree);
    window.addDockWidget(Qt::LeftDockWidgetArea, left);
    auto* right = new QDockWidget("Tools", &window);
    auto* tools = new QListWidget(right);
    for (int i = 0; i < 20; ++i) tools->addItem(QString("Tool %1").arg(i));
    right->setWidget(tools);
    window.addDockWidget(Qt::RightDockWidgetArea, right);
    window.setCentralWidget(new QLabel("Overview"));
    window.show();
    Frame(window);

    auto start = Clock::now();
    for (int g = 0; g < groups; ++g) {
        auto* group = new QTreeWidgetItem(QStringList(QString("Group %1").arg(g)));
        tree->addTopLevelItem(group);
        for (int d = 0; d < devices; ++d)
            group->addChild(
                new QTreeWidgetItem(QStringList(QString("Device %1.%2").arg(g).arg(d))));
        group->setExpanded(true);
    }
    Frame(window);
    t.build = MillisecondsSince(start);

    t.repaint = MedianFrame(window, 7, [&](int) { window.update(); });
    QScrollBar* bar = tree->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    Frame(window);
    t.scroll = MedianFrame(window, 7, [&](int i) {
        bar->setValue(bar->value() + (i % 2 ? -bar->singleStep() : bar->singleStep()));
    });
    t.resize =
        MedianFrame(window, 7, [&](int i) { window.resize(width - (i % 2 ? 0 : 16), height); });
    return t;
}

}  // namespace console_frame_peer
