// Qt 5 widgets doing what skin_lists_bench asks of the skinned lists, on the offscreen platform.
// Each frame is the widget painted whole into an image, as the skinned controls paint their
// whole client area into their buffer.
#include "skin_lists_peer.h"

#include "qt_peer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace skin_lists_peer {
namespace {

using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

// Reads the second field of /proc/self/statm, which counts resident pages, and scales it by the
// page size: 25,600 pages of 4,096 bytes give 100 MB. An unopened or unparsable file gives 0.
double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Maps the fraction onto the bar's range and truncates: over a range of 0 to 25,000, 0.5 gives
// 12,500 and 0.5001 gives 12,502. A view without anything to scroll stays at the minimum.
void ScrollTo(QAbstractItemView& view, double fraction) {
    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(bar->minimum() + static_cast<int>((bar->maximum() - bar->minimum()) * fraction));
}

// work(fraction, i) done five times on the view scrolled to the top, the middle and the end,
// each followed by a frame: the median time of each place.
template <class Work>
PlaceTimes AtPlaces(QAbstractItemView& view, Work work) {
    PlaceTimes t;
    const struct {
        double fraction;
        double* figure;
    } places[] = {{0, &t.top}, {0.5, &t.middle}, {1.0, &t.end}};
    // The scroll to the place and its first frame come before MedianFrame, so they stay out of the
    // figure. The view is not scrolled back between the five samples; work starts from wherever
    // the previous one left it.
    for (const auto& place : places) {
        ScrollTo(view, place.fraction);
        Frame(view);
        *place.figure = MedianFrame(view, 5, [&](int i) { work(place.fraction, i); });
    }
    return t;
}

// One line of the vertical bar, down and back up (up first at the end, where down moves nothing).
void LineStep(QAbstractItemView& view, double fraction, int i) {
    // Away from the end, i = 0 steps down and i = 1 steps back up. At fraction 1.0 the comparison
    // flips, so i = 0 steps up and i = 1 down, and both moves really scroll.
    const bool up = (i % 2 == 0) == (fraction >= 1.0);
    view.verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
}

// A left click at a point of the view's viewport.
void Click(QAbstractItemView& view, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    // The last button argument is the state after the event: left held for the press, none for the
    // release. sendEvent delivers synchronously, so events on the stack are enough.
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
}

}  // namespace

bool Start() { return qt_peer::Start("skin_lists_bench"); }

void Stop() { qt_peer::Stop(); }

TableTimes MeasureTable(int rows, int columns, int width, int height, CellText text) {
    TableTimes t;
    QTableWidget table;
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.resize(width, height);
    table.show();
    // The first show and paint happen before the clock starts, which keeps window set-up out of
    // the fill time.
    Frame(table);

    auto start = Clock::now();
    table.setColumnCount(columns);
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The table takes ownership of each item. Sorting by header stays off, as by default,
            // so a row doesn't move while its cells are being set.
            table.setItem(r, c, new QTableWidgetItem(QString::fromStdString(text(r, c))));
        }
    }
    Frame(table);
    t.fill = MillisecondsSince(start);

    // Setting the bar to the value it already has triggers nothing, so update() asks for the
    // repaint explicitly.
    t.frameTop = MedianFrame(table, 5, [&](int) {
        ScrollTo(table, 0);
        table.viewport()->update();
    });
    // Two nearby fractions alternate so that the bar moves on each sample. This needs a long
    // range: over 25,000 the positions are 12,502 and 12,500, but over 1,000 both truncate to 500.
    t.frameMiddle = MedianFrame(table, 5, [&](int i) { ScrollTo(table, i % 2 ? 0.5 : 0.5001); });
    t.frameEnd = MedianFrame(table, 5, [&](int i) { ScrollTo(table, i % 2 ? 1.0 : 0.9999); });
    t.lineStep = AtPlaces(table, [&](double fraction, int i) { LineStep(table, fraction, i); });
    // The click moves the selection between two rows, three rows apart, at the view's middle.
    const int rowHeight = table.verticalHeader()->defaultSectionSize();
    t.toggle = AtPlaces(table, [&](double, int i) {
        // With a viewport 600 high and rows of 30, the clicks land at y = 300 for even i and y =
        // 390 for odd i.
        Click(table, QPoint(40, table.viewport()->height() / 2 + (i % 2) * 3 * rowHeight));
    });

    // The cells hold strings, so the order is that of text, with "10" before "9". The ascending
    // sort starts from the descending result, not from the fill order.
    start = Clock::now();
    table.sortItems(1, Qt::DescendingOrder);
    Frame(table);
    t.sortDescending = MillisecondsSince(start);
    start = Clock::now();
    table.sortItems(1, Qt::AscendingOrder);
    Frame(table);
    t.sortAscending = MillisecondsSince(start);

    start = Clock::now();
    table.setRowCount(0);
    Frame(table);
    t.deleteAll = MillisecondsSince(start);
    return t;
}

TreeTimes MeasureTree(int groups, int children, int branchChildren, int width, int height) {
    TreeTimes t;
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    // Lets the view use one row's height for all rows instead of asking for each; valid here
    // because each item is a single line of text.
    tree.setUniformRowHeights(true);
    tree.resize(width, height);
    tree.show();
    Frame(tree);

    auto start = Clock::now();
    for (int g = 0; g < groups; ++g) {
        auto* group = new QTreeWidgetItem(QStringList(QString("Group %1").arg(g)));
        // The group joins the tree before setExpanded, since expansion is kept by the view and
        // does nothing on an item outside a tree.
        tree.addTopLevelItem(group);
        for (int c = 0; c < children; ++c) {
            group->addChild(
                new QTreeWidgetItem(QStringList(QString("Device %1.%2").arg(g).arg(c))));
        }
        group->setExpanded(true);
    }
    Frame(tree);
    t.build = MillisecondsSince(start);

    t.frameTop = MedianFrame(tree, 5, [&](int) {
        ScrollTo(tree, 0);
        tree.viewport()->update();
    });
    t.frameMiddle = MedianFrame(tree, 5, [&](int i) { ScrollTo(tree, i % 2 ? 0.5 : 0.5001); });
    t.frameEnd = MedianFrame(tree, 5, [&](int i) { ScrollTo(tree, i % 2 ? 1.0 : 0.9999); });
    t.lineStep = AtPlaces(tree, [&](double fraction, int i) { LineStep(tree, fraction, i); });
    // The group under the view's middle, collapsed and expanded again in turn, as a click on
    // its branch mark does.
    QTreeWidgetItem* group = nullptr;
    t.toggle = AtPlaces(tree, [&](double, int i) {
        // The group is looked up once per place, at i = 0, and then kept: collapsing it brings
        // other rows under the same point. A child found there is swapped for its parent, and a
        // point below the last row finds nothing to toggle.
        if (i == 0 || group == nullptr) {
            group = tree.itemAt(QPoint(40, tree.viewport()->height() / 2));
            if (group != nullptr && group->parent() != nullptr) group = group->parent();
        }
        if (group != nullptr) group->setExpanded(!group->isExpanded());
    });
    // Five toggles leave a group that began expanded collapsed, so the one from the last place is
    // opened again before the large branch is timed.
    if (group != nullptr) group->setExpanded(true);

    auto* branch = new QTreeWidgetItem(QStringList("Large group"));
    tree.insertTopLevelItem(0, branch);
    for (int c = 0; c < branchChildren; ++c) {
        branch->addChild(new QTreeWidgetItem(QStringList(QString("Member %1").arg(c))));
    }
    // Expanded and painted untimed, with the branch at the top of the view, so the timed collapse
    // starts from a finished layout.
    branch->setExpanded(true);
    ScrollTo(tree, 0);
    Frame(tree);
    start = Clock::now();
    branch->setExpanded(false);
    Frame(tree);
    t.collapse = MillisecondsSince(start);
    start = Clock::now();
    branch->setExpanded(true);
    Frame(tree);
    t.expand = MillisecondsSince(start);

    tree.setMouseTracking(true);
    constexpr int kMoves = 2000;
    QTreeWidgetItem* last = nullptr;
    start = Clock::now();
    for (int i = 0; i < kMoves; ++i) {
        // Spreads the points over x = 40 to 139 and the whole height: at height 600, i = 100 gives
        // (40, 100). The height must not be zero.
        const QPoint at(40 + i % 100, (i * 7) % height);
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &move);
        last = tree.itemAt(at);
    }
    // Mean per move, covering both the delivery of the mouse event and the explicit itemAt.
    t.hitTest = MillisecondsSince(start) / kMoves;
    (void)last;
    return t;
}

IconListTimes MeasureIconList(int count, int width, int height, int cellWidth, int cellHeight,
                              ItemText label) {
    IconListTimes t;
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    // Icon mode lets items be dragged by default; Static keeps them in place under the clicks.
    list.setMovement(QListView::Static);
    list.setResizeMode(QListView::Adjust);
    list.setUniformItemSizes(true);
    list.setGridSize(QSize(cellWidth, cellHeight));
    list.setIconSize(QSize(48, 48));
    // In this mode a plain click flips one item and leaves the rest of the selection alone.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.resize(width, height);
    list.show();
    Frame(list);

    QPixmap pixmap(48, 48);
    pixmap.fill(QColor(70, 130, 180));
    const QIcon icon(pixmap);
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        list.addItem(new QListWidgetItem(icon, QString::fromStdString(label(i))));
    Frame(list);
    t.fill = MillisecondsSince(start);

    t.frame = AtPlaces(list, [](double, int) {});
    t.lineStep = AtPlaces(list, [&](double fraction, int i) { LineStep(list, fraction, i); });
    // A click on the item under the view's middle toggles its selection.
    t.toggle = AtPlaces(list, [&](double, int) {
        const QPoint middle(list.viewport()->width() / 4, list.viewport()->height() / 2);
        Click(list, list.visualRect(list.indexAt(middle)).center());
    });
    return t;
}

ComboTimes MeasureCombo(int count, int width, int height) {
    ComboTimes t;
    QWidget window;
    window.resize(width, height);
    QComboBox combo(&window);
    combo.setGeometry(10, 10, 240, 24);
    // Must precede the filter phase: a combo that is not editable has neither a line edit nor a
    // completer.
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    window.show();
    Frame(window);

    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        // Three of the five endings contain "ab", and the same three contain "a", so 1,000 items
        // leave 600 matches for either filter text.
        static const char* const kinds[] = {"abc", "xab", "bcd", "cab", "dxy"};
        combo.addItem(QString("Server %1 %2").arg(i).arg(kinds[i % 5]));
    }
    Frame(window);
    t.fill = MillisecondsSince(start);

    start = Clock::now();
    combo.showPopup();
    // The drop-down is a top-level window of its own, so it is painted separately from the window
    // holding the combo.
    QWidget* popup = combo.view()->window();
    Frame(*popup);
    t.open = MillisecondsSince(start);
    combo.hidePopup();
    Frame(window);

    // The filter: a completer matching anywhere in the text shows what still matches.
    QCompleter* completer = combo.completer();
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchContains);
    // setText doesn't count as typing and won't drive the completer, hence the explicit prefix and
    // complete(). Showing the matches for "a" first, untimed, leaves just the second character in
    // the figure.
    combo.lineEdit()->setText("a");
    completer->setCompletionPrefix("a");
    completer->complete();
    Frame(*completer->popup());
    start = Clock::now();
    combo.lineEdit()->setText("ab");
    completer->setCompletionPrefix("ab");
    completer->complete();
    Frame(*completer->popup());
    t.filter = MillisecondsSince(start);
    completer->popup()->hide();
    return t;
}

double MeasureComboMemory(int count, int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    // Forking before Qt starts matters because a child inherits only the calling thread, so a
    // running Qt would not survive intact in it.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double grown = -1;
        if (Start()) {
            QWidget window;
            window.resize(width, height);
            window.show();
            Frame(window);
            // The baseline is taken once Qt is running and the empty window painted, so their
            // memory is not counted as the combo's.
            const double before = ResidentMB();
            QComboBox combo(&window);
            combo.setGeometry(10, 10, 240, 24);
            combo.show();
            for (int i = 0; i < count; ++i) combo.addItem(QString("Server %1 abc").arg(i));
            combo.showPopup();
            Frame(*combo.view()->window());
            grown = ResidentMB() - before;
        }
        const ssize_t written = write(fds[1], &grown, sizeof grown);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which could
        // otherwise print pending output twice.
        _exit(written == sizeof grown ? 0 : 1);
    }
    // The parent must drop its write end before reading; otherwise a child that died without
    // writing would leave read waiting forever.
    close(fds[1]);
    double grown = -1;
    if (pid > 0) {
        if (read(fds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        // A figure counts only if the child also exited normally with status 0. A failed fork
        // skips this block and returns -1 too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) grown = -1;
    }
    close(fds[0]);
    return grown;
}

}  // namespace skin_lists_peer
