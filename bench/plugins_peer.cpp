// The output field's peer: QPlainTextEdit, Qt's widget for large plain texts (its documentation
// recommends it over QTextEdit for logs and long outputs), read-only, the text set with
// setPlainText as one string, one line of scrolling through its vertical bar's single step.
#include "plugins_peer.h"

#include "qt_peer.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>

namespace plugins_peer {

using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MedianFrame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("plugins_bench"); }

void Stop() { qt_peer::Stop(); }

EditTimes MeasurePlainTextEdit(const std::string& text, int width, int height) {
    EditTimes t;
    const QString content = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(width, height);
    edit.show();
    Frame(edit);
    const auto start = Clock::now();
    edit.setPlainText(content);
    Frame(edit);
    t.set = MillisecondsSince(start);
    t.repaint = MedianFrame(edit, 9, [&](int) { edit.viewport()->update(); });
    t.scroll = MedianFrame(edit, 9, [&](int) {
        edit.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    return t;
}

}  // namespace plugins_peer
