// Qt 5 widgets doing what console_frame_right_bench asks of the tool-bar view: a list of the same
// rows, repainted and scrolled, on the offscreen platform.
#include "console_frame_right_peer.h"

#include "qt_peer.h"

#include <QListWidget>
#include <QScrollBar>
#include <QString>

namespace console_frame_right_peer {
using qt_peer::Frame;
using qt_peer::MedianFrame;

bool Start() { return qt_peer::Start("console_frame_right_bench"); }

void Stop() { qt_peer::Stop(); }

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
