// Qt 5 doing what console_netconfig_compare_bench asks of the compare panes. The panes are filled
// as Qt's documentation recommends for a large read-only text: one QTextCursor edit block of
// blocks inserted with their character format, the undo stack off, no wrapping; a scroll moves the
// vertical bars of both panes, as our partner panes follow each other.
#include "console_netconfig_compare_peer.h"

#include <QColor>
#include <QFont>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "qt_peer.h"

namespace netconfig_compare_peer {
using qt_peer::Clock;
using qt_peer::Frame;
using qt_peer::MillisecondsSince;

bool Start() { return qt_peer::Start("console_netconfig_compare_bench"); }
void Stop() { qt_peer::Stop(); }

class Panes {
public:
    std::unique_ptr<QPlainTextEdit> left, right;
};

namespace {

std::unique_ptr<QPlainTextEdit> MakePane(const std::vector<Line>& lines, int width, int height) {
    auto pane = std::make_unique<QPlainTextEdit>();
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setUndoRedoEnabled(false);
    pane->setFont(QFont("DejaVu Sans", 8));
    pane->resize(width, height);
    QTextCursor cursor(pane->document());
    cursor.beginEditBlock();
    QTextCharFormat automatic;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        QTextCharFormat format = automatic;
        if (!line.automatic)
            format.setForeground(
                QColor((line.rgb >> 16) & 0xFF, (line.rgb >> 8) & 0xFF, line.rgb & 0xFF));
        if (i > 0) cursor.insertBlock();
        cursor.insertText(QString::fromStdString(line.text), format);
    }
    cursor.endEditBlock();
    pane->show();
    return pane;
}

void FrameBoth(Panes& panes) {
    Frame(*panes.left);
    Frame(*panes.right);
}

}  // namespace

Panes* MakePanes(const std::vector<Line>& left, const std::vector<Line>& right, int width,
                 int height) {
    auto* panes = new Panes;
    panes->left = MakePane(left, width, height);
    panes->right = MakePane(right, width, height);
    FrameBoth(*panes);
    return panes;
}

void FreePanes(Panes* panes) { delete panes; }

void ScrollTo(Panes& panes, int line) {
    // A plain text edit's vertical bar counts lines.
    panes.left->verticalScrollBar()->setValue(line);
    panes.right->verticalScrollBar()->setValue(line);
}

double Repaint(Panes& panes, int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        panes.left->viewport()->update();
        panes.right->viewport()->update();
        FrameBoth(panes);
        ms.push_back(MillisecondsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
}

double ScrollPages(Panes& panes, int steps) {
    std::vector<double> ms;
    for (int i = 0; i < steps; ++i) {
        const auto start = Clock::now();
        QScrollBar* bar = panes.left->verticalScrollBar();
        const int to = bar->value() + bar->pageStep();
        bar->setValue(to);
        panes.right->verticalScrollBar()->setValue(to);
        FrameBoth(panes);
        ms.push_back(MillisecondsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
}

int FirstVisibleLine(const Panes& panes) { return panes.left->verticalScrollBar()->value(); }

}  // namespace netconfig_compare_peer
