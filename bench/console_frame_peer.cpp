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

#include <vector>

namespace console_frame_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_frame_bench"); }

void Stop() { qt_peer::Stop(); }

// The two vectors run in parallel: devices[g] holds the names for groups[g], and Fill indexes both
// with the same g. Indexes start at 0 but the names at 1, so devices[0][1] is "Device 1.2".
class Names {
public:
    std::vector<QString> groups;
    std::vector<std::vector<QString>> devices;
};

// The caller owns the result and returns it through FreeNames, since the header only declares
// Names and its full type is known here.
const Names* MakeNames(int groups, int devices) {
    auto* names = new Names;
    for (int g = 1; g <= groups; ++g) {
        names->groups.push_back(QString("Group %1").arg(g));
        // Added before the inner loop so that back() is this group's own list; with zero devices
        // an empty list remains and the vectors stay aligned.
        names->devices.emplace_back();
        for (int d = 1; d <= devices; ++d)
            names->devices.back().push_back(QString("Device %1.%2").arg(g).arg(d));
    }
    return names;
}

void FreeNames(const Names* names) { delete names; }

namespace {

// The main window of the comparison around `tree`, shown and painted once.
struct PeerWindow {
    QMainWindow window;
    // Owned by window through its dock, so the pointer is good only as long as window lives.
    QTreeWidget* tree = nullptr;
    PeerWindow(int width, int height) {
        window.resize(width, height);
        auto* left = new QDockWidget("Monitors", &window);
        tree = new QTreeWidget(left);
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
        // Paints the still empty window, which keeps this first frame out of the time MeasureBuild
        // takes.
        Frame(window);
    }
    void Fill(const Names& names) {
        for (size_t g = 0; g < names.groups.size(); ++g) {
            auto* group = new QTreeWidgetItem(QStringList(names.groups[g]));
            tree->addTopLevelItem(group);
            for (const QString& device : names.devices[g])
                group->addChild(new QTreeWidgetItem(QStringList(device)));
            // Expansion is state of the tree's view, so it takes effect only because the group was
            // added to the tree above.
            group->setExpanded(true);
        }
    }
};

}  // namespace

BuildTime MeasureBuild(const Names& names, int width, int height) {
    BuildTime t;
    PeerWindow peer(width, height);
    const auto start = Clock::now();
    const double cpuStart = tarvex_bench::ThreadCpuMs();
    peer.Fill(names);
    // Inside the timed region, so layout and painting of the new items count.
    Frame(peer.window);
    t.ms = MillisecondsSince(start);
    t.cpuMs = tarvex_bench::ThreadCpuMs() - cpuStart;
    return t;
}

FrameTimes Measure(int groups, int devices, int width, int height) {
    FrameTimes t;
    const Names* names = MakeNames(groups, devices);
    PeerWindow peer(width, height);
    peer.Fill(*names);
    // The items hold their own QString copies by now, so the names can go.
    FreeNames(names);
    QMainWindow& window = peer.window;
    QTreeWidget* tree = peer.tree;
    Frame(window);

    t.repaint = MedianFrame(window, 7, [&](int) { window.update(); });
    QScrollBar* bar = tree->verticalScrollBar();
    // The bar's range follows from the layout, hence the frame before it.
    bar->setValue(bar->maximum() / 2);
    Frame(window);
    t.scroll = MedianFrame(window, 7, [&](int i) {
        bar->setValue(bar->value() + (i % 2 ? -bar->singleStep() : bar->singleStep()));
    });
    // Even i gives width - 16 and odd i the full width, such as 1904 and 1920, so alternating
    // steps really change the size.
    t.resize =
        MedianFrame(window, 7, [&](int i) { window.resize(width - (i % 2 ? 0 : 16), height); });
    return t;
}

}  // namespace console_frame_peer
