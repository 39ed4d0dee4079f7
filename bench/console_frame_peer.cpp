// Qt 5 widgets doing what console_frame_bench asks of the console's main window, on the offscreen
// platform: a QMainWindow with a tree dock and a tool dock around a central page.
#include "console_frame_peer.h"

#include "bench_timing.h"
#include "qt_peer.h"

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QStringList>
#include <QTreeWidget>

namespace console_frame_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_frame_bench"); }

void Stop() { qt_peer::Stop(); }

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
    const double cpuStart = tarvex_bench::ThreadCpuMs();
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
    t.buildCpu = tarvex_bench::ThreadCpuMs() - cpuStart;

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
